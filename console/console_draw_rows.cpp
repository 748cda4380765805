#include "console/console_draw_rows.h"

ConsoleRowWalker::ConsoleRowWalker(const char* text, int length, int width)
    : text_(text), width_(width), current_(length - 1) {
    if (text == nullptr || width < 1) current_ = -1;
}

bool ConsoleRowWalker::IsPrintable(int index) const {
    const unsigned char c = static_cast<unsigned char>(text_[index]);
    return c >= 32 && c <= 127;
}

bool ConsoleRowWalker::Next(ConsoleTextRow* row) {
    if (current_ < 0) return false;
    // Take printable characters backward until the row is full, a control
    // byte is met or the start of the text is passed.
    int stop = current_;
    int taken = 0;
    while (stop >= 0 && taken < width_ && IsPrintable(stop)) {
        --stop;
        ++taken;
    }
    row->start = stop + 1;
    row->length = taken;
    // The next row ends at the first printable character at or before the
    // stop point; the control bytes in between are skipped.
    while (stop >= 0 && !IsPrintable(stop)) --stop;
    current_ = stop;
    return true;
}
