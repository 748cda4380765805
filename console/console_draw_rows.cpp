#include "console/console_draw_rows.h"

ConsoleRowWalker::ConsoleRowWalker(const char* text, int length, int width)
    : text_(text), width_(width), current_(length - 1) {
    if (text == nullptr || width < 1) current_ = -1;
}

bool ConsoleRowWalker::IsPrintable(int index) const {
    const unsigned char c = static_cast<unsigned char>(text_[index]);
    return c >= 32 && c <= 127;
}

bool ConsoleRowWalker::IsSpace(int index) const {
    return text_[index] == ' ';
}

int ConsoleRowWalker::RowStop() const {
    // Printable characters are taken backward until the row is full, a
    // control byte is met or the start of the text is passed.
    int stop = current_;
    while (stop >= 0 && current_ - stop < width_ && IsPrintable(stop)) --stop;
    return stop;
}

bool ConsoleRowWalker::Next(ConsoleTextRow* row) {
    if (current_ < 0) return false;
    int stop = RowStop();
    // The row is full and more of its line comes before it: it wraps.
    bool wraps = stop >= 0 && IsPrintable(stop);
    if (wraps && IsSpace(current_)) {
        // The spaces that end a line too long for a row are drawn in no row,
        // so that they do not take the room of the words before them.
        int end = current_;
        while (end >= 0 && IsSpace(end)) --end;
        if (end < 0 || !IsPrintable(end)) {
            // A line of nothing but spaces: one empty row.
            row->start = end + 1;
            row->length = 0;
            while (end >= 0 && !IsPrintable(end)) --end;
            current_ = end;
            return true;
        }
        current_ = end;
        stop = RowStop();
        wraps = stop >= 0 && IsPrintable(stop);
    }
    int first = stop + 1;
    if (wraps) {
        // A row that would begin inside a word, or right after one, begins
        // after its first run of spaces instead, and the word goes to the
        // row above. A word with no space in the row (one longer than a
        // row) is split where the row is full.
        if (!IsSpace(stop)) {
            int space = first;
            while (space < current_ && !IsSpace(space)) ++space;
            if (space < current_) first = space;
        }
        while (first < current_ && IsSpace(first)) ++first;
        // The spaces a line wraps at are drawn in neither row.
        stop = first - 1;
        while (stop >= 0 && IsSpace(stop)) --stop;
    }
    row->start = first;
    row->length = current_ - first + 1;
    // The next row ends at the first printable character at or before the
    // stop point; the control bytes in between are skipped.
    while (stop >= 0 && !IsPrintable(stop)) --stop;
    current_ = stop;
    return true;
}
