#include "camera/free_fly.h"

#include "camera/camera.h"
#include "console/console_cvars.h"
#include "platform/key_codes.h"
#include "platform/keyboard_handler.h"

namespace {

// The character that each FreeFlyKey types, in FreeFlyKey order.
const char kFreeFlyChars[kFreeFlyKeyCount] = {'e', 'd', 's', 'f', 'r', 'v',
                                              'o', 'u', 'i', 'k', 'j', 'l'};

// Low byte of a translated key: the key code without the shift flag.
constexpr int kKeyCodeMask = 0xFF;

// The sum of `amount` for the plus key and `-amount` for the minus key.
float Axis(const FreeFlyKeys& keys, FreeFlyKey plus, FreeFlyKey minus, float amount) {
    float v = 0.0f;
    if (keys.active[plus]) v += amount;
    if (keys.active[minus]) v -= amount;
    return v;
}

// orientation = orientation * rotation(axis, degrees), unless degrees is 0.
void TurnLocal(Quat* orientation, float x, float y, float z, float degrees) {
    if (degrees == 0.0f) return;
    Quat turn;
    QuatFromAxisAngle(x, y, z, degrees, &turn);
    QuatMul(orientation, &turn, orientation);
}

}  // namespace

FreeFlyKeys ReadFreeFlyKeys(const KeyboardHandler& keys) {
    FreeFlyKeys result;
    for (int k = 0; k < kFreeFlyKeyCount; ++k) {
        int scan = KeyScanChar(kFreeFlyChars[k]);
        result.active[k] = scan != kKeyScanNone && keys.state[scan & kKeyCodeMask] != KeyUp;
    }
    return result;
}

void ApplyFreeFlyStep(Camera* cam, const FreeFlyKeys& keys, float speed, float degrees) {
    Vec3 move;
    Vec3Set(&move, Axis(keys, kFlyForward, kFlyBack, speed), Axis(keys, kFlyLeft, kFlyRight, speed),
            Axis(keys, kFlyUp, kFlyDown, speed));
    QuatRotateVec3(&move, &cam->orientation, &move);
    Vec3Add(&cam->position, &move, &cam->position);

    // A pair held together cancels exactly.
    const float roll = Axis(keys, kFlyRollPlus, kFlyRollMinus, degrees);
    const float pitch = Axis(keys, kFlyPitchPlus, kFlyPitchMinus, degrees);
    const float yaw = Axis(keys, kFlyYawLeft, kFlyYawRight, degrees);
    if (roll == 0.0f && pitch == 0.0f && yaw == 0.0f) return;

    TurnLocal(&cam->orientation, 1, 0, 0, roll);
    TurnLocal(&cam->orientation, 0, 1, 0, pitch);
    TurnLocal(&cam->orientation, 0, 0, 1, yaw);
    Vec4Normalize(&cam->orientation, &cam->orientation);
}

void StepFreeFlyCamera() {
    if (cameraKeys == 0 || !camera || !keyboard) return;
    ApplyFreeFlyStep(camera, ReadFreeFlyKeys(*keyboard), camSpeed, camRot);
}
