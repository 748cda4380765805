#pragma once

#include <string>

class XWindowProbe;

// Types into the real program's window the way a fast typist does: real key
// events through XTEST, on the layout the X server has, with no pause
// between keys. What reached the program is read back from its console log
// (the program started with "+log" in a test folder): the console echoes
// every entered line as "]line". Waiting is for the program's own progress
// with a generous deadline, never a fixed sleep.
class Typist {
  public:
    // Types through `probe`'s window; the program logs to `logPath`.
    Typist(XWindowProbe* probe, std::string logPath);

    // A quick press and release of the key left of 1 (the console's key).
    void ToggleConsole();
    // A quick press and release of the key that types `keysym`, with the
    // shift levels it needs. False when no key of the layout types it.
    bool Tap(unsigned long keysym);
    // Types `text` (printable ASCII). False when a character has no key.
    bool Type(const std::string& text);
    // Types `line` and Enter, then waits up to `seconds` for its echo in
    // the log after the previous echo waited for. False (with the reason in
    // Failure) when a character has no key or the echo does not come.
    bool TypeLine(const std::string& line, double seconds = kEchoSeconds);
    // Waits up to `seconds` for `text` in the log, from the end of the
    // previous match on. True once it is there.
    bool WaitForLog(const std::string& text, double seconds = kEchoSeconds);

    // The log as it is now.
    std::string Log() const;
    // Why the last call returned false, with the log's end.
    const std::string& Failure() const { return failure_; }

    // Enough for a heavy scene under the sanitizers on a loaded machine.
    static constexpr double kEchoSeconds = 120.0;

  private:
    void Press(int keycode, int level, bool down);

    XWindowProbe* probe_;
    std::string logPath_;
    size_t searchFrom_ = 0;
    std::string failure_;
};
