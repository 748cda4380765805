// The console object's part in the console library: construction and
// destruction, the process-wide pointer, Printf with its append-text back
// end, and the scrollback moves. The drawing and the input step are the UI
// library's (see console.h).

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "console/console.h"
#include "console/console_log.h"
#include "console/scrollback.h"

Console* console = nullptr;

Console::FontDeleter Console::fontDeleter = nullptr;

Console::Console()
    : historyCursor(0),
      inputLength(0),
      font(nullptr),
      open(false),
      idleVisible(false),
      width(0),
      height(0),
      idleDrop(0),
      dropTime(0.0),
      dropType(0),
      dropStart(kConsoleDropStartLongPast),
      dropFraction(0.0f),
      cursor(0),
      scrollRows(0),
      editLineFirst(0),
      editLineFullShown(false) {
    std::memset(lines, 0, sizeof lines);
    std::memset(text, 0, sizeof text);
}

Console::~Console() {
    // Whatever owns the process-wide console, printing must never reach a
    // destroyed one (the log's destructor prints at process exit).
    if (console == this) console = nullptr;
    if (font != nullptr && fontDeleter != nullptr) {
        fontDeleter(font);
    }
    font = nullptr;
}

// Printf and the append-text back end.

void Console::AppendText(const char* newText) {
    if (newText == nullptr) {
        return;
    }
    CritSecLock hold(&lock);
    consoleLog.Write(newText);

    size_t added = std::strlen(newText);
    if (added == 0) {
        return;
    }
    const size_t capacity = kConsoleTextSize - 1;
    if (added > capacity) {
        newText += added - capacity;
        added = capacity;
    }
    size_t length = std::strlen(text);
    // Only a scrolled-back view needs the row counts, so printing at the
    // bottom stays a plain append.
    const int rowsBefore =
        scrollRows > 0 ? CountTextRows(text, static_cast<int>(length), width) : 0;
    if (length + added > capacity) {
        // Drop as many of the oldest characters as arrive, so a full buffer
        // keeps its length instead of growing to the capacity.
        const size_t dropped = added < length ? added : length;
        std::memmove(text, text + dropped, length - dropped);
        length -= dropped;
    }
    std::memcpy(text + length, newText, added);
    text[length + added] = '\0';
    if (scrollRows > 0) {
        const int rowsAfter = CountTextRows(text, static_cast<int>(length + added), width);
        scrollRows = ScrollAfterText(scrollRows, rowsBefore, rowsAfter, ScrollbackVisibleRows());
    }
}

void PrintAndStandardError(const std::string& text) {
    std::fputs(text.c_str(), stderr);
    std::fflush(stderr);
    Printf("%s", text.c_str());
}

void Printf(const char* format, ...) {
    Console* target = console;
    if (target == nullptr) {
        return;
    }
    char formatted[kPrintBufferSize];
    va_list args;
    va_start(args, format);
    const int written = std::vsnprintf(formatted, sizeof formatted, format, args);
    va_end(args);
    if (written < 0) {
        // After an encoding error the buffer holds nothing usable: print nothing.
        formatted[0] = '\0';
    }
    target->AppendText(formatted);
}

// The scrollback moves.

namespace {

int TextRows(const Console& c) {
    return CountTextRows(c.text, static_cast<int>(strnlen(c.text, kConsoleTextSize)), c.width);
}

}  // namespace

int Console::ScrollbackVisibleRows() const {
    // The open console's prompt sits in the last row; every row above it
    // shows text.
    return height > 1 ? height - 1 : 0;
}

void Console::ScrollBy(int rows) {
    scrollRows = ClampScroll(scrollRows + rows, TextRows(*this), ScrollbackVisibleRows());
}

void Console::ScrollToOldest() {
    scrollRows = MaxScroll(TextRows(*this), ScrollbackVisibleRows());
}

void Console::ScrollToNewest() {
    scrollRows = 0;
}
