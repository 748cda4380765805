// The console's key handling: toggle, edit line, history, shift, limits, and
// the keyboard snapshot that hides held keys from the rest of the frame.

#include <string>
#include <vector>

#include "console/console_edit_keys.h"
#include "platform/error_box.h"
#include "platform/key_state.h"
#include "tests/console/ui_test_support.h"

namespace {

using Events = std::vector<KeyEvent>;

Events operator+(Events a, const Events& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

KeyEvent Down(int code, int modifiers = 0) {
    return KeyDownEvent(code, modifiers);
}
KeyEvent Text(uint32_t character, int modifiers = 0) {
    return TextEvent(character, modifiers);
}

// The key-down and the character of every character in `characters`, as a
// US keyboard delivers them; shift held for upper case.
Events Keys(const char* characters) {
    Events events;
    for (const char* c = characters; *c != '\0'; ++c) {
        const int scan = KeyScanChar(*c);
        const int modifiers = (scan & kKeyShiftFlag) != 0 ? kModShift : 0;
        events.push_back(Down(*c == ' ' ? kKeySpace : scan & 0xFF, modifiers));
        events.push_back(Text(static_cast<unsigned char>(*c), modifiers));
    }
    return events;
}

// The toggle as US keys give it: its key-down, then the backquote it types.
const Events kOpen = {Down(kKeyBackquote), Text('`')};
const Events kEnter = {Down(kKeyEnter)};
const Events kUp = {Down(kKeyUpArrow)};
const Events kDown = {Down(kKeyDownArrow)};

// The key left of 1 on a German layout: a dead caret, with a code of its
// own but the toggle's position.
KeyEvent GermanToggle(int modifiers) {
    KeyEvent e = Down(kKeyExtra102, modifiers);
    e.position = kKeyBackquote;
    return e;
}

struct KeySequenceCase {
    const char* name;
    Events events;         // handled in order, console closed at start
    bool open;             // expected state afterwards
    const char* editLine;  // expected edit line
    int historyCursor;     // expected cursor
    const char* printed;   // expected console text
};

std::vector<KeySequenceCase> Cases() {
    return {
        {"ToggleTwiceStaysClosed", kOpen + kOpen, false, "", 0, ""},
        {"ClosedConsoleIgnoresTyping", Keys("abc") + kEnter, false, "", 0, ""},
        {"TypingFillsEditLine", kOpen + Keys("ab c"), true, "ab c", 0, ""},
        {"TextKeepsCaseAndSymbols", kOpen + Keys("UseBlend s0.02 #\\<"), true,
         "UseBlend s0.02 #\\<", 0, ""},
        {"EnterEchoesAndRuns", kOpen + Keys("foo") + kEnter, true, "", 0,
         "]foo\nunknown cvar \"foo\"\n"},
        {"EmptyLineRunsEmptyWord", kOpen + kEnter, true, "", 0, "]\nunknown cvar \"\"\n"},
        {"BackspaceRemovesLast", kOpen + Keys("ab") + Events{Down(kKeyBackspace)}, true, "a", 0,
         ""},
        {"BackspaceOnEmptyLine", kOpen + Events{Down(kKeyBackspace)}, true, "", 0, ""},
        {"UpWithEmptyHistory", kOpen + Keys("x") + kUp, true, "", 1, ""},
        {"UpUpRecallsSecondNewest", kOpen + Keys("a") + kEnter + Keys("b") + kEnter + kUp + kUp,
         true, "a", 2, "]a\nunknown cvar \"a\"\n]b\nunknown cvar \"b\"\n"},
        {"DownAfterUpUp", kOpen + Keys("a") + kEnter + Keys("b") + kEnter + kUp + kUp + kDown, true,
         "b", 1, "]a\nunknown cvar \"a\"\n]b\nunknown cvar \"b\"\n"},
        {"DownToCursorZeroKeepsText",
         kOpen + Keys("a") + kEnter + Keys("b") + kEnter + kUp + kDown + kDown, true, "b", 0,
         "]a\nunknown cvar \"a\"\n]b\nunknown cvar \"b\"\n"},
        {"TypingAfterRecallResetsCursor",
         kOpen + Keys("a") + kEnter + Keys("b") + kEnter + kUp + kUp + Keys("x") + kUp, true, "b",
         1, "]a\nunknown cvar \"a\"\n]b\nunknown cvar \"b\"\n"},
        {"KeysThatTypeNothingAreIgnored",
         kOpen + Events{Down(kKeyF1), Down(kKeyLeft), Down(kKeyShift, kModShift)} + Keys("z"), true,
         "z", 0, ""},
        {"OnlyPrintableAsciiIsTyped",
         kOpen + Keys("j") + Events{Text(0xE9), Text(0x7F), Text('\t'), Text(0x20AC), Text('k')},
         true, "jk", 0, ""},
        // A line half typed when the console closed waits for the next opening.
        {"ReopeningKeepsTheHalfTypedLine", kOpen + Keys("abc") + kOpen + kOpen + Keys("d"), true,
         "abcd", 0, ""},
        {"EscapeKeepsTheHalfTypedLine",
         kOpen + Keys("ab") + Events{Down(kKeyEscape)} + kOpen + Keys("c"), true, "abc", 0, ""},
        // The toggle works with any modifier and never types.
        {"ShiftedToggleOpensWithoutTyping",
         Events{Down(kKeyShift, kModShift), Down(kKeyBackquote, kModShift), Text('~', kModShift)},
         true, "", 0, ""},
        {"ToggleGoesByPosition", Events{GermanToggle(0)} + Keys("a"), true, "a", 0, ""},
        {"ControlToggleClosesAgain",
         kOpen + Keys("x") + Events{GermanToggle(kModControl), Text('^', kModControl)}, false, "x",
         0, ""},
        // A backquote typed on another key is an ordinary character.
        {"BackquoteElsewhereIsTyped", kOpen + Events{Down(kKeyEquals, kModShift), Text('`')}, true,
         "`", 0, ""},
        {"EscapeClosesTheConsole", kOpen + Keys("ab") + Events{Down(kKeyEscape)}, false, "ab", 0,
         ""},
        {"EscapeWhileClosedDoesNotOpen", Events{Down(kKeyEscape)}, false, "", 0, ""},
    };
}

class ConsoleKeySequence : public ConsoleUiTest,
                           public ::testing::WithParamInterface<KeySequenceCase> {};

TEST_P(ConsoleKeySequence, EndsInExpectedState) {
    const KeySequenceCase& c = GetParam();
    for (const KeyEvent& event : c.events) console->HandleKeyEvent(event);
    EXPECT_EQ(console->open, c.open);
    EXPECT_STREQ(console->lines[0], c.editLine);
    EXPECT_EQ(console->inputLength, static_cast<int>(std::strlen(c.editLine)));
    EXPECT_EQ(console->historyCursor, c.historyCursor);
    EXPECT_EQ(TakeText(), c.printed);
}

INSTANTIATE_TEST_SUITE_P(Keys, ConsoleKeySequence, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<KeySequenceCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(ConsoleUiTest, OpeningRecordsDropStartAndFoldsDropType) {
    struct {
        int dropType;
        int afterOpening;
    } cases[] = {{3, 3}, {5, 1}, {4, 0}, {-5, -1}};
    for (const auto& c : cases) {
        console->open = false;
        console->dropType = c.dropType;
        SetClock(2.5);
        console->Toggle();
        EXPECT_EQ(console->dropType, c.afterOpening) << c.dropType;
        EXPECT_DOUBLE_EQ(console->dropStart, 2.5);
    }
    // Toggled twice in one frame: closed again, but the opening still
    // counted; the line being typed stays.
    console->open = false;
    std::strcpy(console->lines[0], "left over");
    console->inputLength = 9;
    SetClock(4.0);
    console->Toggle();
    console->Toggle();
    EXPECT_FALSE(console->open);
    EXPECT_DOUBLE_EQ(console->dropStart, 4.0);
    EXPECT_STREQ(console->lines[0], "left over");
}

TEST_F(ConsoleUiTest, EditLineStopsAt255CharactersAndSaysSo) {
    const std::string full =
        "the edit line is full: it holds 255 characters, the rest was not typed\n";
    console->Toggle();
    for (int i = 0; i < 300; ++i) console->TypeCharacter('a');
    EXPECT_EQ(console->inputLength, 255);
    EXPECT_EQ(std::string(console->lines[0]), std::string(255, 'a'));
    // Once for the 45 characters a held key sent past the limit.
    EXPECT_EQ(TakeText(), full);
    // Room made and filled again: the next refusal is told again, and so is
    // the end of a paste that did not fit.
    console->KeyPress(kKeyBackspace);
    console->TypeCharacter('b');
    EXPECT_EQ(TakeText(), "");
    console->TypeCharacter('c');
    EXPECT_EQ(TakeText(), full);
    console->KeyPress(kKeyBackspace);
    PasteIntoConsole(console, "xyz");
    EXPECT_EQ(std::string(console->lines[0]), std::string(254, 'a') + "x");
    EXPECT_EQ(TakeText(), full);
    console->KeyPress(kKeyEnter);
    EXPECT_EQ(std::string(console->lines[1]), std::string(254, 'a') + "x");
    TakeText();
    // A completion the line cannot hold is cut, and told as well.
    PasteIntoConsole(console, ("listcm" + std::string(249, 'x')).c_str());
    console->KeyPress(kKeyHome);
    for (int i = 0; i < 6; ++i) console->KeyPress(kKeyRight);
    console->KeyPress(kKeyTab);
    EXPECT_EQ(std::string(console->lines[0]), "listcmds " + std::string(246, 'x'));
    EXPECT_EQ(TakeText(), full);
}

TEST_F(ConsoleUiTest, HistoryKeepsThe31NewestLines) {
    console->Toggle();
    for (int i = 0; i < 40; ++i) Submit(("l" + std::to_string(i)).c_str());
    EXPECT_STREQ(console->lines[1], "l39");
    EXPECT_STREQ(console->lines[31], "l9");
    for (int i = 0; i < 35; ++i) console->KeyPress(kKeyUpArrow);
    EXPECT_EQ(console->historyCursor, 31);
    EXPECT_STREQ(console->lines[0], "l9");
}

// Feeds the keyboard as the window routing does: key-down, then its text.
void PressToggle(int modifiers = 0) {
    keyboard->OnKeyDown(kKeyBackquote, modifiers, kKeyBackquote);
    keyboard->OnText('`', modifiers);
}
void TypeKey(char c) {
    const int code = KeyOf(c);
    keyboard->OnKeyDown(code, 0, code);
    keyboard->OnText(static_cast<unsigned char>(c));
}

TEST_F(ConsoleUiTest, ProcessKeysReadsTheQueueWithoutConsumingIt) {
    PressToggle();
    for (char c : std::string("hi")) TypeKey(c);
    keyboard->Update();
    console->ProcessKeys();
    EXPECT_TRUE(console->open);
    EXPECT_STREQ(console->lines[0], "hi");
    console->RestoreKeys();
    EXPECT_NE(keyboard->readIndex, keyboard->writeIndex);  // EndFrame consumes them
    keyboard->EndFrame();
    keyboard->Update();
    console->ProcessKeys();  // nothing new queued
    EXPECT_STREQ(console->lines[0], "hi");
    console->RestoreKeys();
}

TEST_F(ConsoleUiTest, DroppedEventsAreReportedOncePerFrame) {
    for (int i = 0; i < KeyboardHandler::kQueueSize + 9; ++i) keyboard->OnText('x');
    keyboard->Update();
    console->ProcessKeys();
    console->RestoreKeys();
    EXPECT_EQ(TakeText(),
              "KeyboardHandler: 10 key events dropped this frame, the queue holds 511\n");
    keyboard->EndFrame();
    keyboard->Update();
    console->ProcessKeys();
    console->RestoreKeys();
    EXPECT_EQ(TakeText(), "");
}

// One frame as the application runs it, with the free-fly step's view of a
// key recorded between the console's two steps.
struct FrameView {
    int heldState;
    bool callbackSet;
};

FrameView RunFrame(Console* c, int key) {
    keyboard->Update();
    c->ProcessKeys();
    const FrameView view = {keyboard->state[key], keyboard->bindingCallback != nullptr};
    c->RestoreKeys();
    keyboard->EndFrame();
    return view;
}

// While the console is open it hides held keys from the rest of the frame;
// the keys it uses fire no bindings, function keys still do.
TEST_F(ConsoleUiTest, OpenConsoleHidesHeldKeysAndKeepsFunctionKeyBindings) {
    const int e = KeyOf('e');
    cmdExecLine("bind eD camSpeed");
    std::strcpy(keyboard->bindings[kKeyF1][KeyDown], "currentFPS");
    TakeText();

    PressToggle();
    keyboard->OnKeyUp(kKeyBackquote);
    RunFrame(console, e);
    ASSERT_TRUE(console->open);

    TypeKey('e');
    keyboard->OnKeyDown(kKeyF1);
    FrameView first = RunFrame(console, e);
    EXPECT_EQ(first.heldState, KeyUp);
    EXPECT_FALSE(first.callbackSet);
    EXPECT_EQ(keyboard->state[e], KeyPressed);  // restored for the rest of the frame
    EXPECT_EQ(TakeText(), "");                  // held bindings start next frame

    FrameView second = RunFrame(console, e);
    EXPECT_EQ(second.heldState, KeyUp);
    EXPECT_EQ(TakeText(), "currentFPS := 0.000000\n");
    EXPECT_STREQ(console->lines[0], "e");

    // Closed: nothing is hidden and every binding runs.
    console->open = false;
    FrameView closed = RunFrame(console, e);
    EXPECT_EQ(closed.heldState, KeyDown);
    EXPECT_TRUE(closed.callbackSet);
    EXPECT_EQ(TakeText(), "camSpeed := 0.500000\ncurrentFPS := 0.000000\n");
}

// 'bind q quit' and a q that goes down in the same frame as toggles and
// Escapes: it quits exactly when the console is closed at that moment.
TEST_F(ConsoleUiTest, BoundKeyFiresOnlyWhenTheConsoleIsClosedAtItsPress) {
    enum Step { kToggleKey, kEscape, kQ };
    struct Case {
        const char* name;
        bool openBefore;
        std::vector<Step> steps;
        bool quits;
    };
    const Case cases[] = {
        {"closed", false, {kQ}, true},
        {"open", true, {kQ}, false},
        {"opened before q", false, {kToggleKey, kQ}, false},
        {"opened after q", false, {kQ, kToggleKey}, true},
        {"closed before q", true, {kToggleKey, kQ}, true},
        {"escaped before q", true, {kEscape, kQ}, true},
        {"escape while closed", false, {kEscape, kQ}, true},
    };
    cmdExecLine("bind q quit");
    for (const Case& c : cases) {
        console->open = c.openBefore;
        for (Step step : c.steps) {
            if (step == kToggleKey) PressToggle();
            if (step == kEscape) keyboard->OnKeyDown(kKeyEscape, 0, kKeyEscape);
            if (step == kQ) TypeKey('q');
        }
        keyboard->OnKeyUp(KeyOf('q'));
        keyboard->OnKeyUp(kKeyBackquote);
        keyboard->OnKeyUp(kKeyEscape);
        QuitRequested = 0;
        RunFrame(console, 0);
        EXPECT_EQ(QuitRequested, c.quits ? 1 : 0) << c.name;
        QuitRequested = 0;
        RunFrame(console, 0);  // the release
        EXPECT_EQ(QuitRequested, 0) << c.name;
    }
}

}  // namespace
