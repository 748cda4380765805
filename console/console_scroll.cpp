// The console's scrollback moves.

#include <cstring>

#include "console/console.h"
#include "console/scrollback.h"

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
