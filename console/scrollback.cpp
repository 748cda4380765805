/*
 * Works out scroll distances from row counts alone and keeps no state, so the caller holds the
 * distance and passes it in again.
 */
#include "console/scrollback.h"

#include "console/console_draw_rows.h"

int CountTextRows(const char* text, int length, int width) {
    ConsoleRowWalker rows(text, length, width);
    ConsoleTextRow row;
    int count = 0;
    while (rows.Next(&row)) ++count;
    return count;
}

int MaxScroll(int totalRows, int visibleRows) {
    if (visibleRows < 0) visibleRows = 0;
    return totalRows > visibleRows ? totalRows - visibleRows : 0;
}

int ClampScroll(int scroll, int totalRows, int visibleRows) {
    const int most = MaxScroll(totalRows, visibleRows);
    if (scroll > most) return most;
    return scroll < 0 ? 0 : scroll;
}

int ScrollAfterText(int scroll, int rowsBefore, int rowsAfter, int visibleRows) {
    if (scroll <= 0) return 0;
    // With 20 visible rows, distance 5 and growth from 100 to 103 rows give 8, well below the
    // maximum of 83.
    return ClampScroll(scroll + (rowsAfter - rowsBefore), rowsAfter, visibleRows);
}
