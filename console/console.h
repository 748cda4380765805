#pragma once
// The console: the system's only text output and its command line. One
// instance exists, created by the application start-up and reached through
// the process-wide pointer `console`.
//
// The class is declared here alone; its definitions are split by library so
// that the text and print logic builds and tests without a display:
//   console/console.cpp        (uz_console) construction, destruction, the
//                              pointer, Printf and AppendText, scrollback
//   console/console_draw.cpp   (uz_console_ui) Init and Draw
//   console/console_input.cpp  (uz_console_ui) the input step: ProcessKeys,
//                              RestoreKeys, HandleKeyEvent, Toggle, KeyPress,
//                              TypeCharacter
// A caller may rely on: Printf and PrintAndStandardError are safe at any
// time, also before the console exists and after it is gone; Printf
// allocates nothing; the member fields are plain state the UI library reads
// and writes on the main thread, with only the text guarded by `lock`.

#include <cstdint>
#include <string>

#include "support/crit_sec.h"

class Texture;
struct KeyEvent;

// Lines of the input area: line 0 is the edit line, lines 1 to 31 the
// command history, most recent first. Submitting a line when all are used
// drops the oldest history line.
constexpr int kConsoleLineCount = 32;
// Bytes of one input line, terminating NUL included: at most 255 characters;
// further typed characters are ignored.
constexpr int kConsoleLineSize = 256;
// Bytes of the console text, terminating NUL included: it keeps the last
// 8191 characters printed; older characters are dropped to make room.
constexpr int kConsoleTextSize = 8192;
// Bytes of one formatted print, terminating NUL included: longer output is
// cut to its first 1023 characters.
constexpr int kPrintBufferSize = 1024;

class Console {
  public:
    // Creates the lock and leaves an empty, closed console: history cursor 0,
    // input length 0, every line and the text empty, no font, the grid and
    // drop settings zero, the drop start long past. Init sets the real
    // geometry.
    Console();
    // Clears `console` when it points at this object, so that Printf never
    // reaches a destroyed console; then deletes the font (through
    // `fontDeleter`, see below) and destroys the lock.
    ~Console();
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    // Sets the grid size and the drop settings, clears the input lines and
    // creates and loads the font. False only when the font object cannot be
    // created. Defined by the console UI library.
    bool Init(int width, int height);
    // Draws the console over the scene. Defined by the console UI library.
    void Draw();
    // The input step of one frame: reports events the full queue dropped,
    // handles the queued key events in order and hides the keyboard from the
    // rest of the frame while the console is open. Defined by the console UI
    // library.
    void ProcessKeys();
    // Gives the keyboard back after the frame's world step. Defined by the
    // console UI library.
    void RestoreKeys();
    // Handles one queued keyboard event (platform/keyboard_handler.h): the
    // toggle's key-down (the key left of 1, by position, any modifiers)
    // opens or closes the console and the text it types is dropped; Escape
    // closes an open console; other key-downs go to KeyPress, text to
    // TypeCharacter. Defined by the console UI library.
    void HandleKeyEvent(const KeyEvent& event);
    // Opens the console (starting the drop) or closes it. The edit line
    // stays as it is, so a half-typed line waits for the next opening.
    // Defined by the console UI library.
    void Toggle();
    // Handles one editing or command key-down (key code, kMod* bits held)
    // while the console is open: Enter, Up, Down, and the editing, scrolling,
    // completion and paste keys of console_edit_keys.h; any key but Up and
    // Down leaves the history, any but the scrolling and modifier keys
    // returns the view to the newest text. Defined by the console UI library.
    void KeyPress(int key, int modifiers = 0);
    // Appends a typed character (a Unicode code point) to the edit line
    // while the console is open; only printable ASCII is kept. Defined by
    // the console UI library.
    void TypeCharacter(uint32_t character);

    // Scrollback (see scrollback.h). Rows of text shown above the prompt
    // line of the open console.
    int ScrollbackVisibleRows() const;
    // Moves the view `rows` rows toward older text (negative: toward newer),
    // within the bounds of the text.
    void ScrollBy(int rows);
    // Shows the oldest text in the top row, or the newest above the prompt.
    void ScrollToOldest();
    void ScrollToNewest();

    // The back end of Printf: under the lock, hands `text` to the console log,
    // then appends it to the console text. An empty text changes nothing. A
    // scrolled-back view keeps showing the same rows (see ScrollAfterText).
    // When the stored text and the new one together exceed 8191 characters,
    // as many of the oldest characters are dropped as the new text has (at
    // most all of them); a text longer than 8191 characters keeps only its
    // last 8191. Allocates nothing.
    void AppendText(const char* newText);

    // Deletes a font Texture. The font is created by Init in the console UI
    // library, which installs this deleter there, so that this library needs
    // no GL. While it is null the destructor leaves a non-null font alone.
    typedef void (*FontDeleter)(Texture* font);
    static FontDeleter fontDeleter;

    int32_t historyCursor;                            // recalled history line, 0 for none
    int32_t inputLength;                              // characters in the edit line, 0..255
    char lines[kConsoleLineCount][kConsoleLineSize];  // edit line, then history
    char text[kConsoleTextSize];                      // everything printed, oldest first
    CritSec lock;                                     // held while text is printed
    Texture* font;                                    // owned character image, or null
    bool open;                                        // dropped down
    bool idleVisible;                                 // closed console shows its last rows
    int32_t width;                                    // columns of the character grid
    int32_t height;                                   // rows of the character grid
    int32_t idleDrop;                                 // prompt row while closed and idle visible
    double dropTime;                                  // seconds the opening animation lasts
    int32_t dropType;                                 // opening animation, 0 to 3
    double dropStart;                                 // timer time of the last opening
    float dropFraction;                               // progress of the opening, 0..1
    int32_t cursor;                                   // edit-line cursor, 0..inputLength
    int32_t scrollRows;                               // scrollback distance, 0 at the newest text
    int32_t editLineFirst;   // first edit-line character the prompt line shows
    bool editLineFullShown;  // the full edit line's message was printed since the last insert
};

// Drop start of a console that was never opened: far enough in the past that
// the opening animation counts as complete.
constexpr double kConsoleDropStartLongPast = -1.0e9;

// The process-wide console; null before the application creates it and
// after it destroys it.
extern Console* console;

// Formats as printf does into a 1024-byte buffer (output cut to 1023
// characters) and appends the result to the console text, copying it to the
// log file when logging is on. Prints nothing while `console` is null.
// Allocates nothing.
void Printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Prints `text` to the console as Printf does and writes it whole to
// standard error (flushed), also while `console` is null: for a failure the
// user must see when nobody looks at the console, or once its window is
// gone (at exit).
void PrintAndStandardError(const std::string& text);
