#pragma once
// Splits the console text into the rows the overlay shows, walking from the
// end of the text towards its start: the first row returned is the one drawn
// directly above the prompt line, each further row sits one row higher.
//
// A row is a run of printable characters (codes 32 to 127) of at most
// `width` characters. Line breaks and other control bytes end a row and are
// never part of one; a long line wraps onto several rows, its earlier part
// higher up. A line wraps at spaces: the rows are filled from the line's
// end, each with as many whole words as fit, and the spaces at a wrap are
// drawn in neither row, nor are the spaces at the end of such a line; only
// a word longer than a row is split, where the row is full. When the text
// ends with a control byte (a line break), the lowest row is empty; runs of
// consecutive control bytes inside the text produce no empty rows.

// One row of the console text: `length` characters starting at `start`.
struct ConsoleTextRow {
    int start;
    int length;
};

// Walks the rows of one text. The text is not copied: it must stay unchanged
// while the walker is used. A width below 1 yields no rows (no row could hold
// a character, so the walk would never advance).
class ConsoleRowWalker {
  public:
    // `text` holds `length` bytes (no terminator needed); `width` is the number
    // of columns of the character grid.
    ConsoleRowWalker(const char* text, int length, int width);

    // Stores the next row (bottom-up) in *row and returns true; returns false
    // once the start of the text has been passed.
    bool Next(ConsoleTextRow* row);

  private:
    bool IsPrintable(int index) const;
    bool IsSpace(int index) const;
    // The first position before a row that ends at the current position
    // and takes as many characters as it can: the row is what lies between.
    int RowStop() const;

    const char* text_;
    int width_;
    int current_;  // index of the next row's last character; below 0 when done
};
