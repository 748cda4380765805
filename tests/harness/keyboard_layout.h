#pragma once

#include <string>

// Loads a keyboard layout into the X server for the lifetime of the object
// and puts the one it found back afterwards. The layout is server-wide: a
// test that uses this holds the uz_screen resource lock, like every test
// that shows a window or types into one. The object keeps a connection to
// the server open all along: a server resets (and forgets the layout) when
// its last client leaves, and refuses connections while it does.
class KeyboardLayout {
  public:
    // Connects to $DISPLAY, then loads `layout` (an XKB layout name such as
    // "us" or "de") with setxkbmap. Loaded() tells whether both worked.
    explicit KeyboardLayout(const std::string& layout);
    ~KeyboardLayout();
    KeyboardLayout(const KeyboardLayout&) = delete;
    KeyboardLayout& operator=(const KeyboardLayout&) = delete;

    bool Loaded() const { return loaded_; }

    // The layout the X server has now ("us", "de,us"...); empty when it
    // cannot be asked.
    static std::string Current();

    // The printable ASCII character that X key `keycode` types at shift level
    // `level` (0 plain, 1 shift) in the first group of the current layout; 0
    // for any other symbol or without a display.
    int CharacterOfKey(int keycode, int level) const;

  private:
    void* connection_ = nullptr;
    std::string previous_;
    bool loaded_ = false;
};
