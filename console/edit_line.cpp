/*
 * Edits a NUL-terminated line in place through pointers to a caller's buffer, length and cursor,
 * and works out which part of a long line to show. The constructor brings the three into
 * agreement, and the editing steps rely on that: cursor within 0..length, and a NUL at the length.
 * Insertions go through Insert and partial removals through RemoveRange, which both carry the NUL
 * along. The window calculation shares no state with the class; its caller hands back the previous
 * window's start.
 */
#include "console/edit_line.h"

#include <cstring>

namespace {

constexpr int kMaxCharacters = kEditLineCapacity - 1;

}  // namespace

EditLine::EditLine(char* buffer, int32_t* length, int32_t* cursor)
    : buffer_(buffer), length_(length), cursor_(cursor) {
    Normalise();
}

void EditLine::Normalise() {
    // Ending the buffer first keeps strlen inside it, whatever the bytes held before.
    buffer_[kMaxCharacters] = '\0';
    *length_ = static_cast<int32_t>(std::strlen(buffer_));
    if (*cursor_ < 0) *cursor_ = 0;
    if (*cursor_ > *length_) *cursor_ = *length_;
}

bool EditLine::Insert(char c) {
    if (c == '\0' || *length_ >= kMaxCharacters) return false;
    // The extra 1 moves the NUL too: in "abc" with the cursor at 1, three bytes shift from index 1
    // to 2.
    std::memmove(buffer_ + *cursor_ + 1, buffer_ + *cursor_, *length_ - *cursor_ + 1);
    buffer_[*cursor_] = c;
    ++*length_;
    ++*cursor_;
    return true;
}

bool EditLine::InsertText(const char* text) {
    for (; *text != '\0'; ++text) {
        // Characters inserted before the line filled up stay in it.
        if (!Insert(*text)) return false;
    }
    return true;
}

void EditLine::RemoveRange(int from, int to) {
    if (from >= to) return;
    std::memmove(buffer_ + from, buffer_ + to, *length_ - to + 1);
    *length_ -= to - from;
    // A cursor behind the gap shifts with its text, one inside falls to the gap's start: removing
    // 2..5 takes cursor 7 to 4 and cursor 3 to 2.
    if (*cursor_ >= to) {
        *cursor_ -= to - from;
    } else if (*cursor_ > from) {
        *cursor_ = from;
    }
}

void EditLine::Backspace() {
    if (*cursor_ > 0) RemoveRange(*cursor_ - 1, *cursor_);
}

void EditLine::Delete() {
    if (*cursor_ < *length_) RemoveRange(*cursor_, *cursor_ + 1);
}

void EditLine::Left() {
    if (*cursor_ > 0) --*cursor_;
}

void EditLine::Right() {
    if (*cursor_ < *length_) ++*cursor_;
}

void EditLine::Home() {
    *cursor_ = 0;
}

void EditLine::End() {
    *cursor_ = *length_;
}

void EditLine::WordLeft() {
    int i = *cursor_;
    while (i > 0 && buffer_[i - 1] == ' ') --i;
    while (i > 0 && buffer_[i - 1] != ' ') --i;
    *cursor_ = i;
}

void EditLine::WordRight() {
    int i = *cursor_;
    while (i < *length_ && buffer_[i] == ' ') ++i;
    while (i < *length_ && buffer_[i] != ' ') ++i;
    *cursor_ = i;
}

void EditLine::ClearBeforeCursor() {
    RemoveRange(0, *cursor_);
}

void EditLine::ClearAfterCursor() {
    RemoveRange(*cursor_, *length_);
}

void EditLine::Set(const char* text) {
    // `text` must not point into this buffer, which is wiped before the copy. The zero fill also
    // ends a text cut at 255 characters.
    std::memset(buffer_, 0, kEditLineCapacity);
    std::strncpy(buffer_, text, kMaxCharacters);
    *cursor_ = kEditLineCapacity;  // Normalise puts it at the end
    Normalise();
}

void EditLine::ReplaceBeforeCursor(int from, const char* text) {
    if (from < 0) from = 0;
    if (from > *cursor_) from = *cursor_;
    // This leaves the cursor at `from`, where the insertion then starts.
    RemoveRange(from, *cursor_);
    InsertText(text);
}

void EditLine::Clear() {
    std::memset(buffer_, 0, kEditLineCapacity);
    *length_ = 0;
    *cursor_ = 0;
}

namespace {

// Columns a window needs for a mark at each end and the cursor between.
constexpr int kColumnsForMarks = 3;

int Clamped(int value, int low, int high) {
    if (value < low) return low;
    return value > high ? high : value;
}

}  // namespace

EditLineWindow WindowOverEditLine(int previousFirst, int length, int cursor, int columns) {
    if (length < 0) length = 0;
    cursor = Clamped(cursor, 0, length);
    EditLineWindow window = {0, 0, false, false};
    if (columns <= 0) return window;
    // Strictly less, because the cursor cell after the text needs a column: ten columns fit nine
    // characters.
    if (length < columns) {
        window.count = length;
        return window;
    }
    int first = 0;
    if (columns < kColumnsForMarks) {
        const int earliest = cursor - (columns - 1);
        first = Clamped(previousFirst, earliest > 0 ? earliest : 0, cursor);
    } else {
        // At the latest start the cursor after the last character sits in
        // the last column.
        first = Clamped(previousFirst, 0, length - columns + 1);
        // The columns the cursor may take: not the marks'.
        const auto lowest = [](int from) { return from > 0 ? 1 : 0; };
        const auto highest = [&](int from) {
            return length - from > columns ? columns - 2 : columns - 1;
        };
        // Scrolls just far enough to free the cursor from a mark. With length 20, 10 columns and
        // first 0, cursor 9 passes the highest column 8, so first becomes 1.
        if (cursor - first < lowest(first)) {
            first = cursor > 0 ? cursor - 1 : 0;
        } else if (cursor - first > highest(first)) {
            // With the cursor on or after the last character nothing follows
            // the window, so the cursor can have the last column.
            first = length - cursor <= 1 ? cursor - (columns - 1) : cursor - (columns - 2);
        }
        window.moreBefore = first > 0;
        window.moreAfter = length - first > columns;
    }
    window.first = first;
    window.count = length - first < columns ? length - first : columns;
    return window;
}
