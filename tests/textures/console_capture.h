// A console for tests that read back what the code printed.
#pragma once

#include <cstring>
#include <string>

#include "console/console.h"

class ConsoleCapture {
 public:
  ConsoleCapture() { console = &console_; }
  ~ConsoleCapture() { console = nullptr; }
  std::string Text() const { return console_.text; }
  void Clear() { std::memset(console_.text, 0, sizeof console_.text); }

 private:
  Console console_;
};
