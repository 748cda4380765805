#pragma once

#include <string>
#include <vector>

// A small X client for looking at the program's window from outside, the way
// a window manager and a screenshot tool would.
class XWindowProbe {
  public:
    // Connects to $DISPLAY; Connected() tells whether that worked.
    XWindowProbe();
    ~XWindowProbe();
    bool Connected() const { return connection != nullptr; }

    // Waits up to `seconds` for a mapped window titled `title` that belongs
    // to process `pid` (other programs and tests may show the same title).
    bool WaitForWindow(const std::string& title, long pid, double seconds);
    // The window's pixels (RGB), and its size. Empty when it cannot be read.
    std::vector<unsigned char> Capture(int* width, int* height);
    // The window's client area as the X server has it: its top-left corner
    // on the root window and its size. False when it cannot be read.
    bool Geometry(int* x, int* y, int* width, int* height);
    // Sends the close request of the window-manager protocol.
    void RequestClose();

    // Input as the user gives it (through the XTEST extension): raises the
    // window and gives it the keyboard focus; presses or releases the key that
    // types `keysym`; moves the pointer to (x, y) in the window; presses or
    // releases a pointer button (4 and 5 are the wheel). False from Focus when
    // the extension is missing.
    bool Focus();
    // Whether the window (or a window inside it) has the keyboard focus.
    bool HasFocus();
    void Key(unsigned long keysym, bool down);
    // Presses or releases the physical key with X key code `keycode`.
    void PressKeycode(int keycode, bool down);
    // Finds the key that types `keysym` on the X server's current layout
    // (first group) and its shift level: 0 plain, 1 shift, 2 the third-level
    // shift (AltGr), 3 both. False when no key types it.
    bool FindKey(unsigned long keysym, int* keycode, int* level);
    // The key code of the first key that carries `keysym` at any level; 0
    // when none does.
    int KeycodeOf(unsigned long keysym);
    void MovePointer(int x, int y);
    void Button(unsigned int button, bool down);

  private:
    unsigned long FindWindow(unsigned long root, const std::string& title, long pid);
    long WindowPid(unsigned long candidate);

    void* connection = nullptr;
    unsigned long window = 0;
};
