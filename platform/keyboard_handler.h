#pragma once

#include "platform/key_codes.h"
#include "platform/key_state.h"

// Per-frame key states, a short queue of key-down events and the key
// bindings. The object is a plain fixed-size value that owns nothing: the
// console copies it as a whole, clears the live one and writes the copy back
// later in the same frame, so every field (bindings included) lives inside.
class KeyboardHandler {
  public:
    // Slots of the key-down ring. One slot always stays free to tell a full
    // ring from an empty one, so at most kQueueSize - 1 events wait unconsumed;
    // a key-down arriving at a full ring is dropped (its down flag still set).
    static constexpr int kQueueSize = 32;
    // Bytes of one binding text, its terminating zero included: longer
    // commands are cut to kBindingLength - 1 characters.
    static constexpr int kBindingLength = 32;

    // Runs a binding's command text.
    using BindingCallback = void (*)(const char* command);

    // Starts cleared (see Clear).
    KeyboardHandler();

    // Every field becomes zero: states, queue and both indices, down flags,
    // the binding callback and all bindings.
    void Clear();

    // A key went down (auto-repeats included): queues the code and marks the
    // key down. Codes outside 0..255 are ignored.
    void OnKeyDown(int vk);
    // A key came up: marks it up. Key-ups are not queued. Codes outside
    // 0..255 are ignored.
    void OnKeyUp(int vk);

    // Once per frame, before the application frame: computes every code's
    // state from its down flag now and at the previous Update, in ascending
    // code order, and runs the binding for that state through the callback
    // (at once, before the next code). Then remembers the down flags.
    void Update();

    // Once per frame after the frame was presented: every queued key-down
    // counts as consumed.
    void EndFrame();

    // Stores command (cut to kBindingLength - 1 characters; empty clears the
    // slot) for the key that types `key` on the current layout, shift ignored,
    // and the given state (taken modulo 4). A character no key types binds
    // code 255.
    void SetBinding(char key, int state, const char* command);

    // Sets the function that runs binding texts; null runs none.
    void SetBindingCallback(BindingCallback callback);

    // Read directly by the console and the free-fly keys.
    unsigned char state[kKeyCodeCount];     // KeyState of every code, from Update
    int queue[kQueueSize];                  // key-down codes in arrival order
    int readIndex;                          // first event not yet consumed
    int writeIndex;                         // slot for the next event
    unsigned char down[kKeyCodeCount];      // 1 while a key is down
    unsigned char prevDown[kKeyCodeCount];  // down as of the previous Update
    BindingCallback bindingCallback;
    char bindings[kKeyCodeCount][kKeyStateCount][kBindingLength];
};

// The process-wide keyboard; null until start-up creates it.
extern KeyboardHandler* keyboard;
