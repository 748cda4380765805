#include <cmath>
#include <limits>

#include "console/console.h"
#include "surface/objects/surf_obj.h"
#include "surface/objects/surf_obj_edit.h"
#include "surface/objects/surf_obj_selection.h"
#include "surface/objects/surf_obj_shape.h"
#include "surface/objects/surface_settings.h"

Box3 worldBounds = {
    {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(),
     std::numeric_limits<float>::infinity()},
    {-std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
     -std::numeric_limits<float>::infinity()},
};

namespace {

// Centres closer than this (squared: 0.5^2) push each other apart.
constexpr float kPushDistanceSq = 0.25f;
// Pairs whose centres are farther apart than this (squared) are passed
// over before PushPair's own test: most pairs are far apart, and the test
// written out here costs a fraction of PushPair's calls. The margin over
// kPushDistanceSq is far above any difference in rounding between the two
// ways of working the distance out, so no pair PushPair would push is
// passed over; a distance that is not a number goes on to PushPair too.
constexpr float kFarPairDistanceSq = kPushDistanceSq * 1.001f;

constexpr float Vec3::*kAxes[3] = {&Vec3::x, &Vec3::y, &Vec3::z};

// Keeps a velocity component within the speed cap.
float CappedSpeed(float v) {
    if (v > kMaxSurfObjSpeed) return kMaxSurfObjSpeed;
    if (v < -kMaxSurfObjSpeed) return -kMaxSurfObjSpeed;
    return v;
}

// Moves one object along one axis and reflects it off the walls at +-W.
// `radius` is the object's reach, the half width of its bounds.
void MoveAlongAxis(SurfObj* obj, float Vec3::*axis, float W, float R, float h, float radius) {
    float& position = obj->position.*axis;
    float& velocity = obj->velocity.*axis;
    position = position + h * velocity;
    if (position > W) {
        velocity = CappedSpeed(-velocity * R);
        position = W;
    }
    if (position < -W) {
        velocity = CappedSpeed(-velocity * R);
        position = -W;
    }
    velocity = CappedSpeed(velocity + h * (obj->force.*axis));
    obj->bounds.min.*axis = position - radius;
    obj->bounds.max.*axis = position + radius;
}

// Exchanges the two objects' velocity components along the line between
// their centres when those are closer than 0.5 (and not equal).
void PushPair(SurfObj* a, SurfObj* b) {
    Vec3 d;
    Vec3Sub(&a->position, &b->position, &d);
    const float distanceSq = Vec3LengthSq(&d);
    if (!(distanceSq < kPushDistanceSq) || distanceSq == 0.0f) return;
    Vec3 dv;
    Vec3Sub(&a->velocity, &b->velocity, &dv);
    const float s = -Vec3Dot(&dv, &d) / distanceSq;
    Vec3 change;
    Vec3Scale(&d, s, &change);
    Vec3Add(&a->velocity, &change, &a->velocity);
    Vec3Sub(&b->velocity, &change, &b->velocity);
    for (float Vec3::*axis : kAxes) {
        a->velocity.*axis = CappedSpeed(a->velocity.*axis);
        b->velocity.*axis = CappedSpeed(b->velocity.*axis);
    }
}

bool Finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// True when every object's position and velocity are finite numbers.
bool AllFinite() {
    for (int i = 0; i < surfObjArrayCount; ++i) {
        if (!Finite(surfObjs[i].position) || !Finite(surfObjs[i].velocity)) return false;
    }
    return true;
}

void GrowWorldBounds() {
    Box3SetEmpty(&worldBounds);
    for (int i = 0; i < surfObjArrayCount; ++i) Box3Union(&worldBounds, &surfObjs[i].bounds);
}

}  // namespace

void StepSurfObjs() {
    Box3SetEmpty(&worldBounds);
    if (surfObjs == nullptr) return;
    const float W = WorldSize;
    const float R = BounceRestitution;
    const float h = VelScalar;
    // The selected SurfObj stays where the user holds it: it does not move
    // and is not pushed, and keeps its velocity for when it is let go.
    const int held = SelectedSurfObj();
    for (int i = 0; i < surfObjArrayCount; ++i) {
        SurfObj* obj = &surfObjs[i];
        if (i == held) {
            // Kept inside a world that shrank meanwhile, as the walls keep
            // the others.
            for (float Vec3::*axis : kAxes) {
                float& position = obj->position.*axis;
                if (position > W) position = W;
                if (position < -W) position = -W;
            }
            RefreshSurfObjBounds(i);
            Box3Union(&worldBounds, &obj->bounds);
            continue;
        }
        const float radius = surfObjShapes[i].radius;
        for (float Vec3::*axis : kAxes) MoveAlongAxis(obj, axis, W, R, h, radius);
        Box3Union(&worldBounds, &obj->bounds);
    }
    // Pushes change only velocities, so the centres stay as they are for
    // the whole loop.
    for (int i = 0; i < surfObjArrayCount; ++i) {
        const Vec3 a = surfObjs[i].position;
        for (int j = i + 1; j < surfObjArrayCount; ++j) {
            const Vec3& b = surfObjs[j].position;
            const float dx = a.x - b.x;
            const float dy = a.y - b.y;
            const float dz = a.z - b.z;
            if (dx * dx + dy * dy + dz * dz > kFarPairDistanceSq) continue;
            if (i == held || j == held) continue;
            PushPair(&surfObjs[i], &surfObjs[j]);
        }
    }
    if (!AllFinite()) {
        // Only values set around the cvars' ranges can get here; the
        // surface would be lost for good, so start the world afresh.
        Printf("StepSurfObjs: a SurfObj left the finite numbers; the SurfObjs are created anew\n");
        CreateSurfObjs();
        GrowWorldBounds();
    }
}
