// Construction and destruction of the console, and the process-wide pointer.

#include <cstring>

#include "console/console.h"

Console* console = nullptr;

Console::FontDeleter Console::fontDeleter = nullptr;

Console::Console()
    : historyCursor(0),
      inputLength(0),
      font(nullptr),
      open(false),
      idleVisible(false),
      width(0),
      height(0),
      idleDrop(0),
      dropTime(0.0),
      dropType(0),
      dropStart(kConsoleDropStartLongPast),
      dropFraction(0.0f),
      cursor(0),
      scrollRows(0),
      editLineFirst(0),
      editLineFullShown(false) {
    std::memset(lines, 0, sizeof lines);
    std::memset(text, 0, sizeof text);
}

Console::~Console() {
    // Whatever owns the process-wide console, printing must never reach a
    // destroyed one (the log's destructor prints at process exit).
    if (console == this) console = nullptr;
    if (font != nullptr && fontDeleter != nullptr) {
        fontDeleter(font);
    }
    font = nullptr;
}
