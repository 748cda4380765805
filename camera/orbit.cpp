#include "camera/orbit.h"

#include <cmath>

namespace {

// Below this distance the camera counts as sitting on the centre: there is
// no direction from the centre to move along.
constexpr float kOnCentreDistance = 1e-6f;

// position = centre + turn (position - centre); orientation = turn orientation.
void TurnAbout(const Vec3* centre, const Quat* turn, Vec3* position, Quat* orientation) {
    Vec3 offset;
    Vec3Sub(position, centre, &offset);
    QuatRotateVec3(&offset, turn, &offset);
    Vec3Add(centre, &offset, position);
    QuatMul(turn, orientation, orientation);
}

}  // namespace

void OrbitTurn(const Vec3* centre, float dx, float dy, Vec3* position, Quat* orientation) {
    if (dx != 0.0f) {
        Quat yaw;
        QuatFromAxisAngle(0.0f, 0.0f, 1.0f, -dx * kOrbitDegreesPerPixel, &yaw);
        TurnAbout(centre, &yaw, position, orientation);
    }
    if (dy != 0.0f) {
        Vec3 left;
        QuatAxisY(orientation, &left);
        Vec3Normalize(&left, &left);
        Quat pitch;
        QuatFromAxisAngle(left.x, left.y, left.z, -dy * kOrbitDegreesPerPixel, &pitch);
        TurnAbout(centre, &pitch, position, orientation);
    }
    Vec4Normalize(orientation, orientation);
}

void OrbitZoom(const Vec3* centre, float notches, const Quat* orientation, Vec3* position) {
    Vec3 offset;
    Vec3Sub(position, centre, &offset);
    const float distance = Vec3Length(&offset);
    Vec3 direction;
    if (distance < kOnCentreDistance) {
        QuatAxisX(orientation, &direction);
        Vec3Scale(&direction, -1.0f, &direction);
        Vec3Normalize(&direction, &direction);
    } else {
        Vec3Scale(&offset, 1.0f / distance, &direction);
    }
    float wanted = distance * std::pow(kOrbitZoomPerNotch, notches);
    if (wanted < kOrbitMinDistance) wanted = kOrbitMinDistance;
    if (wanted > kOrbitMaxDistance) wanted = kOrbitMaxDistance;
    // Closer than the minimum already: only moving away is allowed.
    if (notches > 0.0f && wanted > distance && distance >= kOnCentreDistance) return;
    Vec3MulAdd(centre, &direction, wanted, position);
}

void OrbitPan(float dx, float dy, float unitsPerPixel, const Quat* orientation, Vec3* position,
              Vec3* centre) {
    Vec3 left;
    Vec3 up;
    QuatAxisY(orientation, &left);
    QuatAxisZ(orientation, &up);
    // The scene follows the pointer: a drag to the right moves the camera
    // to its left, a drag upward moves it down.
    Vec3 move;
    Vec3Scale(&left, dx * unitsPerPixel, &move);
    Vec3MulAdd(&move, &up, -dy * unitsPerPixel, &move);
    Vec3Add(position, &move, position);
    Vec3Add(centre, &move, centre);
}

float OrbitUnitsPerPixel(float distance, float halfWidth, int widthPixels) {
    if (widthPixels <= 0) return 0.0f;
    return 2.0f * std::fabs(halfWidth) * distance / static_cast<float>(widthPixels);
}
