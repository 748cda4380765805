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

  // Waits up to `seconds` for a mapped top-level window titled `title`.
  bool WaitForWindow(const std::string& title, double seconds);
  // The window's pixels (RGB), and its size. Empty when it cannot be read.
  std::vector<unsigned char> Capture(int* width, int* height);
  // Sends the close request of the window-manager protocol.
  void RequestClose();

 private:
  unsigned long FindWindow(unsigned long root, const std::string& title);

  void* connection = nullptr;
  unsigned long window = 0;
};
