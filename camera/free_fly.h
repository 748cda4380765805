#pragma once
// Free-fly camera keys: once per frame, moves and turns the camera from the
// letter keys that are held, in the camera's own frame (X forward, Y left,
// Z up), like a vehicle. Switched on by the cvar "cameraKeys"; "camSpeed" is
// the distance and "camRot" the angle in degrees per frame and per axis.
// Speeds are per frame, not per second.

class Camera;
class KeyboardHandler;

// The twelve keys, named by the character that they type.
enum FreeFlyKey {
    kFlyForward,     // "e": +X
    kFlyBack,        // "d": -X
    kFlyLeft,        // "s": +Y
    kFlyRight,       // "f": -Y
    kFlyUp,          // "r": +Z
    kFlyDown,        // "v": -Z
    kFlyRollPlus,    // "o": roll +camRot about X
    kFlyRollMinus,   // "u": roll -camRot
    kFlyPitchPlus,   // "i": pitch +camRot about Y (forward tips down)
    kFlyPitchMinus,  // "k": pitch -camRot (forward tips up)
    kFlyYawLeft,     // "j": yaw +camRot about Z
    kFlyYawRight,    // "l": yaw -camRot
    kFreeFlyKeyCount
};

// Which of the twelve keys are active in this frame, indexed by FreeFlyKey.
struct FreeFlyKeys {
    bool active[kFreeFlyKeyCount];
};

// Reads the keys from the keyboard's per-frame states, translating each
// character to its key on the current layout. A key is active in every state
// but KeyUp (held, pressed this frame or released this frame); a character
// that no key types is inactive.
FreeFlyKeys ReadFreeFlyKeys(const KeyboardHandler& keys);

// One step: moves the camera by the movement keys (opposite keys cancel),
// rotated by the orientation as it was before this frame's turn; then, if
// any turn angle is non-zero, applies roll, pitch and yaw in that order in
// the camera's own frame and normalises the orientation. A frame without a
// turn leaves the orientation exactly as it was (not normalised).
void ApplyFreeFlyStep(Camera* cam, const FreeFlyKeys& keys, float speed, float degrees);

// The frame's step on the process-wide camera and keyboard with the three
// cvars. Does nothing while "cameraKeys" is 0 or when either object is
// missing.
void StepFreeFlyCamera();
