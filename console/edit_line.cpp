/*
 * Edits a NUL-terminated line in place through pointers to the caller's buffer, length and cursor,
 * so the owner sees each change at once. Insertions and removals shift the tail of the text, while
 * Set and Clear rewrite the whole buffer. Between operations the length matches the text and the
 * cursor stays within 0..length.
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
    // Must come before strlen, which would otherwise run past a buffer without a terminator.
    buffer_[kMaxCharacters] = '\0';
    *length_ = static_cast<int32_t>(std::strlen(buffer_));
    if (*cursor_ < 0) *cursor_ = 0;
    if (*cursor_ > *length_) *cursor_ = *length_;
}

void EditLine::Insert(char c) {
    if (c == '\0' || *length_ >= kMaxCharacters) return;
    // The + 1 takes the NUL along: at cursor 2 of "abcd", 3 bytes move.
    std::memmove(buffer_ + *cursor_ + 1, buffer_ + *cursor_, *length_ - *cursor_ + 1);
    buffer_[*cursor_] = c;
    ++*length_;
    ++*cursor_;
}

void EditLine::InsertText(const char* text) {
    for (; *text != '\0'; ++text) Insert(*text);
}

void EditLine::RemoveRange(int from, int to) {
    if (from >= to) return;
    std::memmove(buffer_ + from, buffer_ + to, *length_ - to + 1);
    *length_ -= to - from;
    // With from 2 and to 5, a cursor at 7 becomes 4 and one at 3 becomes 2.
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
    std::memset(buffer_, 0, kEditLineCapacity);
    // strncpy adds no NUL when the text fills the count; the zeroed last byte ends it.
    std::strncpy(buffer_, text, kMaxCharacters);
    *cursor_ = kEditLineCapacity;  // Normalise puts it at the end
    Normalise();
}

void EditLine::ReplaceBeforeCursor(int from, const char* text) {
    if (from < 0) from = 0;
    if (from > *cursor_) from = *cursor_;
    // Removing first makes room for the text and leaves the cursor at from, where the insertion
    // starts.
    RemoveRange(from, *cursor_);
    InsertText(text);
}

void EditLine::Clear() {
    std::memset(buffer_, 0, kEditLineCapacity);
    *length_ = 0;
    *cursor_ = 0;
}
