#pragma once
// The arithmetic of the console's scrollback: how far the text rows may move
// down from their resting place, and how that distance follows new text so
// that a user reading old rows keeps them in view.
//
// The scroll distance counts rows of the console text as the overlay splits
// them (ConsoleRowWalker): 0 shows the newest row directly above the prompt
// line; s > 0 moves every row s rows down, the rows that fall below the text
// area are not shown, and a marker row replaces the lowest row shown.

// Rows of `text` (`length` bytes) in a grid of `width` columns, as the
// overlay draws them; 0 for an empty text or a width below 1.
int CountTextRows(const char* text, int length, int width);

// The largest distance for a text of `totalRows` rows when `visibleRows`
// rows show above the prompt: the oldest row then sits in the top row. Never
// below 0.
int MaxScroll(int totalRows, int visibleRows);

// `scroll` limited to 0..MaxScroll(totalRows, visibleRows).
int ClampScroll(int scroll, int totalRows, int visibleRows);

// The distance after text arrived that changed the row count from
// `rowsBefore` to `rowsAfter`: a view at the bottom stays at the bottom, a
// scrolled view moves with its rows (so new rows below do not push it), then
// the result is clamped as above.
int ScrollAfterText(int scroll, int rowsBefore, int rowsAfter, int visibleRows);
