// The camera's twelve cvars. They are static and unbound: they register by
// name before the program starts and are pointed at the one camera's fields
// by Camera::BindCvars. Defined here, in the order "listcmds" shows them.

#include <string>

#include "camera/camera.h"
#include "console/console.h"
#include "console/cvar.h"

namespace {

// Smallest squared length of an orientation quaternion: a shorter one has
// no direction to normalise to, and the view it gives draws nothing.
constexpr double kMinQuaternionLengthSquared = 1.0e-12;

// A clipping distance that must stay on its side of the other one: with the
// near plane at or beyond the far plane the projection has no depth range
// and nothing is drawn. A value that would cross the other is refused and
// the old one stays.
class ClipDistanceCvar : public CvarFloat {
  public:
    ClipDistanceCvar(const char* name, const char* description, CvarRange range, bool isNear)
        : CvarFloat(name, description, range), isNear_(isNear) {}

    // The other distance; null leaves this one unchecked.
    void SetOther(const float* other, const char* otherName) {
        other_ = other;
        otherName_ = otherName;
    }

    bool Set(int argc, const char* const* argv) override {
        float* value = Variable();
        const float old = value != nullptr ? *value : 0.0f;
        if (!CvarFloat::Set(argc, argv)) return false;
        if (value == nullptr || other_ == nullptr) return true;
        const bool ordered = isNear_ ? *value < *other_ : *other_ < *value;
        if (ordered) return true;
        *value = old;
        Printf("%s %s refused: it must stay %s %s (%g); %s stays %s\n", name, argv[1],
               isNear_ ? "below" : "above", otherName_, static_cast<double>(*other_), name,
               ValueText().c_str());
        return false;
    }

  private:
    bool isNear_;
    const float* other_ = nullptr;
    const char* otherName_ = "";
};

// A rotation as a quaternion x y z w: a value of (almost) zero length is
// refused, since it names no rotation, and the old one stays.
class RotationCvar : public CvarVec4 {
  public:
    RotationCvar(const char* name, const char* description, CvarRange range)
        : CvarVec4(name, description, range) {}

    bool Set(int argc, const char* const* argv) override {
        float* q = Variable();
        float old[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        if (q != nullptr) {
            for (int i = 0; i < 4; ++i) old[i] = q[i];
        }
        if (!CvarVec4::Set(argc, argv)) return false;
        if (q == nullptr) return true;
        double lengthSquared = 0.0;
        for (int i = 0; i < 4; ++i) lengthSquared += static_cast<double>(q[i]) * q[i];
        if (lengthSquared >= kMinQuaternionLengthSquared) return true;
        for (int i = 0; i < 4; ++i) q[i] = old[i];
        Printf("%s refused: a rotation needs a quaternion of non-zero length; %s stays %s\n",
               name, name, ValueText().c_str());
        return false;
    }
};

// Positions and offsets, world units: far beyond any world the surface
// fills, yet every distance computed from them stays finite.
constexpr CvarRange kPositionRange = {-1.0e6, 1.0e6};
// Quaternion components; the camera normalises what it turns.
constexpr CvarRange kQuaternionRange = {-1.0e6, 1.0e6};
// Fractions of the remaining way covered per tracking step.
constexpr CvarRange kFractionRange = {0.0, 1.0};
// Clipping distances: above 0, with room for a depth buffer between them.
constexpr CvarRange kZNearRange = {1.0e-5, 1.0e5};
constexpr CvarRange kZFarRange = {1.0e-4, 1.0e7};
// Half extents of the view window at distance 1 (tangents of the half
// angles): above 0, up to almost 180 degrees of view.
constexpr CvarRange kHalfExtentRange = {1.0e-4, 1.0e4};
// The tracking methods (none, snap, follow) and the window-shape modes
// (neither, height follows, width follows).
constexpr CvarRange kTrackMethodRange = {0.0, 2.0};
constexpr CvarRange kAdjustRatioRange = {0.0, 2.0};

CvarVec3 camPosCvar("CamPos", "camera position", kPositionRange);
RotationCvar camAngleCvar("CamAngle", "camera orientation as a quaternion x y z w",
                          kQuaternionRange);
CvarInt camTrackMethodCvar("CamTrackMethod", "tracking: 0 none, 1 snap, 2 follow",
                           kTrackMethodRange);
CvarFloat camTrackLerpCCvar("CamTrackLerpC", "fraction of the distance tracked per step",
                            kFractionRange);
CvarFloat camTrackSlerpCCvar("CamTrackSlerpC", "fraction of the rotation tracked per step",
                             kFractionRange);
CvarVec3 camOffsetPosCvar("CamOffsetPos", "tracking offset in the target's frame",
                          kPositionRange);
RotationCvar camOffsetAngleCvar("CamOffsetAngle", "tracking rotation offset, quaternion x y z w",
                                kQuaternionRange);
ClipDistanceCvar camZNearCvar("CamZNear", "near clipping distance, below CamZFar", kZNearRange,
                              true);
ClipDistanceCvar camZFarCvar("CamZFar", "far clipping distance, above CamZNear", kZFarRange,
                             false);
CvarInt camAdjustRatioCvar("CamAdjustRatio",
                           "1 the height follows the window's shape, 2 the width, 0 neither",
                           kAdjustRatioRange);
CvarFloat camHalfWidthCvar("CamHalfWidth", "half width of the view at distance 1",
                           kHalfExtentRange);
CvarFloat camHalfHeightCvar("CamHalfHeight", "half height of the view at distance 1",
                            kHalfExtentRange);

}  // namespace

void Camera::BindCvars() {
    // The cvars register themselves before the program starts; a registry
    // freed since then (cvarRemoveAll) no longer holds them.
    Cvar* const cameraCvars[] = {
        &camPosCvar,         &camAngleCvar,       &camTrackMethodCvar, &camTrackLerpCCvar,
        &camTrackSlerpCCvar, &camOffsetPosCvar,   &camOffsetAngleCvar, &camZNearCvar,
        &camZFarCvar,        &camAdjustRatioCvar, &camHalfWidthCvar,   &camHalfHeightCvar,
    };
    for (Cvar* cvar : cameraCvars) {
        if (cvarFind(cvar->Name()) != cvar) cvarAddNew(cvar);
    }
    camPosCvar.Bind(&position.x);
    camAngleCvar.Bind(&orientation.x);
    camTrackMethodCvar.Bind(&trackMethod);
    camTrackLerpCCvar.Bind(&trackLerpC);
    camTrackSlerpCCvar.Bind(&trackSlerpC);
    camOffsetPosCvar.Bind(&offsetPos.x);
    camOffsetAngleCvar.Bind(&offsetAngle.x);
    camZNearCvar.Bind(&zNear);
    camZFarCvar.Bind(&zFar);
    camZNearCvar.SetOther(&zFar, "CamZFar");
    camZFarCvar.SetOther(&zNear, "CamZNear");
    camAdjustRatioCvar.Bind(&adjustRatio);
    camHalfWidthCvar.Bind(&halfWidth);
    camHalfHeightCvar.Bind(&halfHeight);
}
