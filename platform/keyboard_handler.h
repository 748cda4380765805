#pragma once

#include <cstdint>

#include "platform/key_codes.h"
#include "platform/key_state.h"

// Modifier bits carried by every queued event: the modifier keys held when
// the event happened (not when a frame looks at it).
constexpr uint8_t kModShift = 0x01;    // either shift key
constexpr uint8_t kModControl = 0x02;  // either control key
constexpr uint8_t kModAlt = 0x04;      // left alt (AltGr is kModAltGr)
constexpr uint8_t kModAltGr = 0x08;    // right alt or the layout's third-level shift
constexpr uint8_t kModSuper = 0x10;    // either super (windows) key

// What one queued event is.
enum class KeyEventType : uint8_t {
    // A key went down (auto-repeats included): `code`, `position` and
    // `modifiers` are set, `character` is 0.
    KeyDown = 1,
    // The platform's text input produced one character (layout-aware, dead
    // keys and compositions resolved): `character` is its Unicode code point,
    // `modifiers` the modifiers of the latest key event, `code` and
    // `position` are 0. It follows the key-down that typed it.
    Text = 2,
};

// One entry of the keyboard's event queue.
struct KeyEvent {
    KeyEventType type;
    uint8_t modifiers;   // kMod* bits held when it happened
    uint8_t code;        // key code (platform/key_codes.h) of a key-down
    uint8_t position;    // key code of the US key at the same physical place
    uint32_t character;  // code point of a text event
};

// Per-frame key states, a queue of the frame's key-down and text events, and
// the key bindings. The object is a plain fixed-size value that owns
// nothing: the console copies it as a whole, clears the live one and writes
// the copy back later in the same frame, so every field (bindings included)
// lives inside.
//
// The event model, for everyone reading the queue:
// - The window routing calls OnKeyDown / OnKeyUp for key events and OnText
//   for every character of the platform's text input, in the order the
//   events happened. Key-downs and text characters are queued in that order,
//   each with the modifiers held at that moment; key-ups are not queued.
// - Between Update and EndFrame a reader walks the queue from readIndex up
//   to writeIndex (stepping modulo kQueueSize, see ForEachEvent); EndFrame
//   counts everything as consumed. Readers never move readIndex.
// - Characters for text come from Text events only; KeyDown events say
//   which key (code: by the layout's character where it has one; position:
//   by physical place, so the key left of 1 is always kKeyBackquote there)
//   and are for editing and command keys (Enter, arrows, Ctrl+letter...).
// - No edge is lost: a key that goes down and up between two Updates is
//   KeyPressed at the first and KeyReleased at the next, so bindings on press
//   fire once. Each Update reports at most one change per key; further
//   changes of the same frame follow in the next frames.
// - The queue holds kQueueSize - 1 events per frame; events beyond that are
//   dropped (key-downs still mark their key down) and counted in
//   droppedEvents, which the console reports once per such frame.
class KeyboardHandler {
  public:
    // Slots of the event ring. One slot always stays free to tell a full
    // ring from an empty one, so at most kQueueSize - 1 events wait
    // unconsumed; further ones are dropped and counted.
    static constexpr int kQueueSize = 512;
    // Bytes of one binding text, its terminating zero included: longer
    // commands are cut to kBindingLength - 1 characters.
    static constexpr int kBindingLength = 32;
    // Changes of one key not yet reported by Update. A key flipping more
    // often than this within a few frames loses the excess pairs of press
    // and release, never the final state.
    static constexpr int kMaxPendingChanges = 16;

    // Runs a binding's command text.
    using BindingCallback = void (*)(const char* command);
    // Says whether a key belongs to someone else this frame (the open
    // console), so that Update runs none of its bindings.
    using BindingFilter = bool (*)(int code);

    // Starts cleared (see Clear).
    KeyboardHandler();

    // Every field becomes zero: states, queue, both indices and the drop
    // count, down flags, pending changes, the binding callback and filter,
    // and all bindings.
    void Clear();

    // A key went down (auto-repeats included) with `modifiers` (kMod* bits)
    // held: queues a KeyDown event and marks the key down. `position` is the
    // key code of the US key at the same place (0 when unknown). Codes
    // outside 0..255 are ignored.
    void OnKeyDown(int vk, int modifiers = 0, int position = 0);
    // A key came up: marks it up. Key-ups are not queued. Codes outside
    // 0..255 are ignored.
    void OnKeyUp(int vk);
    // The text input typed `character` (a Unicode code point) with
    // `modifiers` held: queues a Text event. 0 is ignored.
    void OnText(uint32_t character, int modifiers = 0);

    // Once per frame, before the application frame: computes every code's
    // state in ascending code order and runs the binding for that state
    // through the callback (at once, before the next code) unless the
    // filter claims the code. A key with changes pending since the previous
    // Update reports the first of them (KeyPressed or KeyReleased); otherwise
    // it is KeyDown or KeyUp.
    void Update();

    // Once per frame after the frame was presented: every queued event
    // counts as consumed and the drop count starts again at 0.
    void EndFrame();

    // Calls visit(event) for every event queued since the previous EndFrame,
    // oldest first.
    template <typename Visit>
    void ForEachEvent(Visit visit) const {
        for (int i = readIndex % kQueueSize; i != writeIndex % kQueueSize;
             i = (i + 1) % kQueueSize) {
            visit(queue[i]);
        }
    }

    // Stores command (cut to kBindingLength - 1 characters; empty clears the
    // slot) for the key that types `key` on the current layout, shift ignored,
    // and the given state (taken modulo 4). A character no key types binds
    // code 255.
    void SetBinding(char key, int state, const char* command);

    // Sets the function that runs binding texts; null runs none.
    void SetBindingCallback(BindingCallback callback);
    // Sets the function that holds back bindings of claimed keys; null
    // holds back none.
    void SetBindingFilter(BindingFilter filter);

    // Read directly by the console and the free-fly keys.
    unsigned char state[kKeyCodeCount];     // KeyState of every code, from Update
    KeyEvent queue[kQueueSize];             // events in arrival order (a ring)
    int readIndex;                          // first event not yet consumed
    int writeIndex;                         // slot for the next event
    int droppedEvents;                      // events lost to a full ring this frame
    unsigned char down[kKeyCodeCount];      // 1 while a key is down
    unsigned char prevDown[kKeyCodeCount];  // down as the previous Update reported it
    unsigned char pendingChanges[kKeyCodeCount];  // flips of down not yet reported
    BindingCallback bindingCallback;
    BindingFilter bindingFilter;
    char bindings[kKeyCodeCount][kKeyStateCount][kBindingLength];

  private:
    void Queue(const KeyEvent& event);
    void NoteChange(int vk);
};

// The process-wide keyboard; null until start-up creates it.
extern KeyboardHandler* keyboard;
