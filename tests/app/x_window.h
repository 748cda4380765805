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
  // Sends the close request of the window-manager protocol.
  void RequestClose();

 private:
  unsigned long FindWindow(unsigned long root, const std::string& title, long pid);
  long WindowPid(unsigned long candidate);

  void* connection = nullptr;
  unsigned long window = 0;
};
