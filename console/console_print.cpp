// Printf and the console's append-text back end.

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "console/console.h"
#include "console/console_log.h"
#include "console/scrollback.h"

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
