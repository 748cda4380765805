#pragma once
// The console's edit line: text in a fixed buffer with a cursor, and the
// editing operations a user of a shell or an engine console expects. The
// line is a view on storage owned by someone else (the console's line 0),
// so the console keeps its plain fields and this class keeps the rules.

#include <cstdint>

// Bytes of the edit line's buffer, terminating NUL included: at most
// kEditLineCapacity - 1 characters; characters that would go beyond are
// ignored.
constexpr int kEditLineCapacity = 256;

class EditLine {
  public:
    // `buffer` holds kEditLineCapacity bytes; `length` and `cursor` are the
    // fields that go with it. Out-of-range values are brought back into range
    // (length to the buffer's NUL-terminated text, cursor into 0..length)
    // before any operation, so a line left inconsistent by someone else
    // never leads to a write outside the buffer.
    EditLine(char* buffer, int32_t* length, int32_t* cursor);

    // Inserts `c` at the cursor and moves the cursor past it; nothing, and
    // false, when the line is full (or `c` is the NUL).
    bool Insert(char c);
    // Inserts the characters of `text` one by one, as typed; false when the
    // line was full before all of them went in.
    bool InsertText(const char* text);
    // Removes the character before the cursor (Backspace) or under it
    // (Delete); nothing at the start or end of the line respectively.
    void Backspace();
    void Delete();
    // Cursor moves; none goes past either end.
    void Left();
    void Right();
    void Home();
    void End();
    // Moves to the start of the word before the cursor, or past the end of
    // the word after it. Words are runs of characters other than spaces.
    void WordLeft();
    void WordRight();
    // Removes everything before the cursor (Ctrl+U) or from it to the end
    // (Ctrl+K).
    void ClearBeforeCursor();
    void ClearAfterCursor();
    // Replaces the whole line by `text` (cut to the capacity), cursor at its
    // end: what history recall and completion use.
    void Set(const char* text);
    // Replaces the characters from `from` up to the cursor by `text` and puts
    // the cursor after it; what follows the cursor stays. Cut at the capacity.
    void ReplaceBeforeCursor(int from, const char* text);
    // Empties the line.
    void Clear();

    const char* Text() const { return buffer_; }
    int Length() const { return *length_; }
    int Cursor() const { return *cursor_; }

  private:
    void Normalise();
    void RemoveRange(int from, int to);

    char* buffer_;
    int32_t* length_;
    int32_t* cursor_;
};

// The part of an edit line the prompt line shows when the line is longer
// than the prompt line's columns: a window that always holds the cursor.
// The window moves only as far as the cursor needs, so moving the cursor
// back through a long line does not shift the text. A mark in the window's
// first column (over the character there) says the line goes on to the
// left, one in its last column that it goes on to the right; the cursor
// never sits on a mark.
struct EditLineWindow {
    int first;        // index of the character in the window's first column
    int count;        // characters from `first` that fall inside the window
    bool moreBefore;  // the first column shows the mark kEditLineMoreBefore
    bool moreAfter;   // the last column shows the mark kEditLineMoreAfter
};

// Marks drawn at the ends of a window over a longer line.
constexpr char kEditLineMoreBefore = '<';
constexpr char kEditLineMoreAfter = '>';

// The window over a line of `length` characters with its cursor at
// `cursor` (0..length, the cell after the last character when at the end),
// `columns` columns wide, given the first character the last frame showed
// (`previousFirst`). A line that fits, the cursor cell at its end included,
// shows from its start with no marks. Below three columns there is no room
// for marks: the window only follows the cursor. No columns show nothing.
EditLineWindow WindowOverEditLine(int previousFirst, int length, int cursor, int columns);
