// Fuzz target for the key input: a byte stream is decoded into key-downs,
// key-ups, text input (UTF-8, as the platform delivers it), bindings and
// frame ends, and fed through the real KeyboardHandler and the console's
// input step, frame by frame as the program runs them. Besides crashes,
// out-of-bounds accesses and undefined behaviour, a broken invariant of the
// edit line or the history cursor is a finding (abort).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "console/command.h"
#include "console/console.h"
#include "console/cvar.h"
#include "console/key_bindings.h"
#include "platform/keyboard_handler.h"
#include "platform/utf8_decode.h"

namespace {

// Inputs above this many bytes are skipped: a few hundred frames of events
// cover the queue's limits; longer ones only slow the search down.
constexpr size_t kMaxFuzzInputBytes = 1 << 16;
// Bytes of one text event at most, as SDL's text event holds them.
constexpr size_t kMaxTextBytes = 32;
// Longest binding text tried: beyond the stored length, to test the cut.
constexpr size_t kMaxBindingBytes = 40;

// What one step of the stream does, from its first byte.
enum Step {
    kStepKeyDown,
    kStepKeyDownAgain,  // key-downs are the most common event
    kStepKeyUp,
    kStepText,
    kStepFrame,
    kStepBinding,
    kStepCount,
};

// Reads the stream byte by byte; past the end every byte reads as 0.
class Reader {
  public:
    Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool AtEnd() const { return at_ >= size_; }
    uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
    // Up to `wanted` bytes from the stream; how many there were.
    size_t Bytes(char* out, size_t wanted) {
        size_t n = 0;
        while (n < wanted && !AtEnd()) out[n++] = static_cast<char>(Byte());
        return n;
    }

  private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

void Check(bool condition) {
    if (!condition) std::abort();
}

// The console's edit line and history cursor stay within their bounds and
// hold only what the font draws.
void CheckConsole(const Console& c) {
    Check(c.inputLength >= 0 && c.inputLength < kConsoleLineSize);
    Check(std::strlen(c.lines[0]) == static_cast<size_t>(c.inputLength));
    for (int i = 0; i < c.inputLength; ++i) {
        Check(c.lines[0][i] >= 32 && c.lines[0][i] <= 126);
    }
    Check(c.historyCursor >= 0 && c.historyCursor < kConsoleLineCount);
}

// One frame as the program runs it: key states and bindings, the console's
// input step, its restore, the end of the frame.
void RunFrame(KeyboardHandler* keys) {
    keys->Update();
    console->ProcessKeys();
    console->RestoreKeys();
    keys->EndFrame();
    CheckConsole(*console);
}

void ResetConsole(Console* c) {
    c->open = false;
    c->historyCursor = 0;
    c->inputLength = 0;
    std::memset(c->lines, 0, sizeof c->lines);
    std::memset(c->text, 0, sizeof c->text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > kMaxFuzzInputBytes) return 0;
    // Both are never destroyed, so prints made while the process exits still
    // find the console. No command is registered: typed and bound lines reach
    // the interpreter, which only reports them unknown, and nothing writes
    // files.
    static Console* const sink = new Console;
    static KeyboardHandler* const keys = new KeyboardHandler;
    static const bool registryEmptied = (cvarRemoveAll(), true);
    (void)registryEmptied;
    console = sink;
    keyboard = keys;
    ResetConsole(sink);
    keys->Clear();
    keys->SetBindingCallback(cmdExecLine);
    keys->SetBindingFilter(ConsoleClaimsKey);

    Reader in(data, size);
    while (!in.AtEnd()) {
        switch (in.Byte() % kStepCount) {
            case kStepKeyDown:
            case kStepKeyDownAgain: {
                const int code = in.Byte();
                const int modifiers = in.Byte();
                keys->OnKeyDown(code, modifiers, in.Byte());
                break;
            }
            case kStepKeyUp:
                keys->OnKeyUp(in.Byte());
                break;
            case kStepText: {
                char text[kMaxTextBytes];
                const size_t length = in.Bytes(text, in.Byte() % (kMaxTextBytes + 1));
                size_t at = 0;
                while (at < length) {
                    uint32_t character = 0;
                    at += DecodeUtf8(text + at, length - at, &character);
                    keys->OnText(character, 0);
                }
                break;
            }
            case kStepFrame:
                RunFrame(keys);
                break;
            case kStepBinding: {
                const char key = static_cast<char>(in.Byte());
                const int state = in.Byte();
                char command[kMaxBindingBytes + 1] = {};
                in.Bytes(command, in.Byte() % (kMaxBindingBytes + 1));
                keys->SetBinding(key, state, command);
                break;
            }
            default:
                break;
        }
    }
    RunFrame(keys);
    RunFrame(keys);
    return 0;
}
