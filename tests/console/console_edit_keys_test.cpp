// The open console's editing, completion, paste and scrollback keys, pressed
// as key codes with the modifier states the keyboard reports.

#include <string>

#include "console/console_edit_keys.h"
#include "platform/mouse_handler.h"
#include "tests/console/ui_test_support.h"

namespace {

// Drives an open console through synthetic key events and checks the edit line, the cursor, the
// scroll position and the printed text. SetUp opens the console and discards what has been printed
// so far, so each test starts from an empty capture. TakeText hands over only what was printed
// since its last call, which is why some tests call it just to drop output they don't check.
class ConsoleEditKeys : public ConsoleUiTest {
  protected:
    void SetUp() override {
        ConsoleUiTest::SetUp();
        console->Toggle();
        TakeText();
    }

    void Press(int key, int modifiers = 0) { console->HandleKeyEvent(KeyDownEvent(key, modifiers)); }
    // The modifier's own key-down arrives first, as from a keyboard, so a lone Control press must
    // leave line and cursor alone.
    void Control(int key) {
        Press(kKeyControl, kModControl);
        Press(key, kModControl);
    }
    // Shows the cursor as a bar in the edit line: "ab" with cursor 1 gives "a|b".
    std::string Marked() const {
        const std::string line = console->lines[0];
        return line.substr(0, console->cursor) + "|" + line.substr(console->cursor);
    }
    void Fill(int lines) {
        for (int i = 0; i < lines; ++i) Printf("line %d\n", i);
    }
};

TEST_F(ConsoleEditKeys, CursorKeysEditInsideTheLine) {
    Type("bind q quit");
    Press(kKeyHome);
    Type("x");
    EXPECT_EQ(Marked(), "x|bind q quit");
    Press(kKeyDelete);
    Press(kKeyEnd);
    Press(kKeyLeft);
    // End then Left puts the cursor before the "t" of "xind q quit", so Backspace takes the "i".
    Press(kKeyBackspace);
    EXPECT_EQ(Marked(), "xind q qu|t");
    Control(kKeyLeft);
    EXPECT_EQ(Marked(), "xind q |qut");
    Control('K');
    EXPECT_EQ(Marked(), "xind q |");
    Control(kKeyLeft);
    Control('U');
    EXPECT_EQ(Marked(), "|q ");
    Control(kKeyRight);
    EXPECT_EQ(Marked(), "q| ");
    // Control with a letter is a shortcut, never a typed letter.
    Control('V');
    Control('J');
    EXPECT_EQ(Marked(), "q| ");
}

TEST_F(ConsoleEditKeys, HistoryRecallPutsTheCursorAtTheEnd) {
    Submit("listcmds quit");
    TakeText();
    Type("abc");
    Press(kKeyLeft);
    Press(kKeyUpArrow);
    EXPECT_EQ(Marked(), "listcmds quit|");
    Press(kKeyLeft);
    Type("x");
    EXPECT_EQ(Marked(), "listcmds quix|t");
    // Enter submits the whole line, including the "t" behind the cursor.
    Press(kKeyEnter);
    EXPECT_EQ(TakeText(), "]listcmds quixt\n");
    EXPECT_EQ(Marked(), "|");
}

TEST_F(ConsoleEditKeys, TabCompletesAndListsCandidatesOnce) {
    Type("listc");
    Press(kKeyTab);
    EXPECT_EQ(Marked(), "listcmds |");
    EXPECT_EQ(TakeText(), "");
    Press(kKeyEnter);
    TakeText();

    // "cullFace" and "currentFPS" share no more than "cu", so Tab can only list them; adding "l"
    // later leaves one match.
    Type("cu");
    Press(kKeyTab);
    EXPECT_EQ(TakeText(), "  cullFace\n  currentFPS\n");
    Press(kKeyTab);
    EXPECT_EQ(TakeText(), "");
    // After another key a Tab lists them again.
    Press(kKeyEnd);
    Press(kKeyTab);
    EXPECT_EQ(TakeText(), "  cullFace\n  currentFPS\n");
    Type("l");
    Press(kKeyTab);
    EXPECT_EQ(Marked(), "cullFace |");
}

TEST_F(ConsoleEditKeys, PasteRunsEachFinishedLineAndKeepsTheLast) {
    Type("listcmds ");
    // The two bytes of the accented letter and the tab are dropped, leaving "quit", and "\r\n"
    // ends one line, not two.
    PasteIntoConsole(console, "qu\xc3\xa9i\tt\r\nlistcmds exit\npart");
    EXPECT_EQ(TakeText(), "]listcmds quit\nquit\n]listcmds exit\nexit\n");
    EXPECT_EQ(Marked(), "part|");

    std::string many;
    for (int i = 0; i < kMaxPastedLines + 10; ++i) many += "x\n";
    // The first "x" joins the waiting "part", hence "]partx".
    PasteIntoConsole(console, many.c_str());
    const std::string printed = TakeText();
    EXPECT_NE(printed.find("]partx\n"), std::string::npos);
    EXPECT_NE(printed.find("paste: only the first 64 lines were entered\n"), std::string::npos);
    size_t echoes = 0;
    // Each entered line is echoed behind one "]", so counting them counts the lines run.
    for (size_t at = printed.find("]"); at != std::string::npos; at = printed.find("]", at + 1)) {
        ++echoes;
    }
    EXPECT_EQ(echoes, static_cast<size_t>(kMaxPastedLines));
}

TEST_F(ConsoleEditKeys, ScrollKeysMoveTheViewAndTypingReturnsToTheBottom) {
    Fill(100);
    Press(kKeyPageUp);
    Press(kKeyPageUp);
    EXPECT_EQ(console->scrollRows, 2 * kScrollStepRows);
    Press(kKeyPageDown);
    EXPECT_EQ(console->scrollRows, kScrollStepRows);
    Press(kKeyShift, kModShift);  // a modifier alone changes nothing
    EXPECT_EQ(console->scrollRows, kScrollStepRows);
    Type("a");
    EXPECT_EQ(console->scrollRows, 0);

    Control(kKeyHome);
    // The view stops 52 rows up.
    EXPECT_EQ(console->scrollRows, 101 - 49);
    Control(kKeyEnd);
    EXPECT_EQ(console->scrollRows, 0);
    Press(kKeyPageUp);
    Press(kKeyEnter);
    EXPECT_EQ(console->scrollRows, 0);
    // Paging down at the bottom must not go below zero.
    Press(kKeyPageDown);
    EXPECT_EQ(console->scrollRows, 0);
}

TEST_F(ConsoleEditKeys, WheelScrollsTheOpenConsole) {
    Fill(100);
    MouseHandler wheel;
    mouse = &wheel;
    wheel.wheel = 2 * 120;  // two notches away from the user
    console->ProcessKeys();
    console->RestoreKeys();
    EXPECT_EQ(console->scrollRows, 2 * kScrollStepRows);
    // The position accumulates: two steps up, one back, leaves one.
    wheel.wheel = -120;
    console->ProcessKeys();
    console->RestoreKeys();
    EXPECT_EQ(console->scrollRows, kScrollStepRows);
    // The global must not outlive the local handler it points to.
    mouse = nullptr;
}

}  // namespace
