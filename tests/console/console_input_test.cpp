// The console's key handling: toggle, edit line, history, shift, limits, and
// the keyboard snapshot that hides held keys from the rest of the frame.

#include <string>
#include <vector>

#include "platform/key_state.h"
#include "tests/console/ui_test_support.h"

namespace {

constexpr int kToggle = kKeyBackquote;
// Marks a step of a key sequence that holds shift down from then on.
constexpr int kHoldShift = -1;

struct KeySequenceCase {
    const char* name;
    std::vector<int> keys;  // key codes pressed in order, console closed at start
    bool open;              // expected state afterwards
    const char* editLine;   // expected edit line
    int historyCursor;      // expected cursor
    const char* printed;    // expected console text
};

std::vector<int> Keys(const char* characters) {
    std::vector<int> codes;
    for (const char* c = characters; *c != '\0'; ++c) {
        codes.push_back(*c == ' ' ? kKeySpace : (KeyScanChar(*c) & 0xFF));
    }
    return codes;
}

std::vector<int> operator+(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const std::vector<int> kOpen = {kToggle};
const std::vector<int> kEnter = {kKeyEnter};
const std::vector<int> kUp = {kKeyUpArrow};
const std::vector<int> kDown = {kKeyDownArrow};

std::vector<KeySequenceCase> Cases() {
    return {
        {"ToggleTwiceStaysClosed", {kToggle, kToggle}, false, "", 0, ""},
        {"ClosedConsoleIgnoresTyping", Keys("abc") + kEnter, false, "", 0, ""},
        {"TypingFillsEditLine", kOpen + Keys("ab c"), true, "ab c", 0, ""},
        {"EnterEchoesAndRuns", kOpen + Keys("foo") + kEnter, true, "", 0,
         "]foo\nunknown cvar \"foo\"\n"},
        {"EmptyLineRunsEmptyWord", kOpen + kEnter, true, "", 0, "]\nunknown cvar \"\"\n"},
        {"BackspaceRemovesLast", kOpen + Keys("ab") + std::vector<int>{kKeyBackspace}, true, "a", 0,
         ""},
        {"BackspaceOnEmptyLine", kOpen + std::vector<int>{kKeyBackspace}, true, "", 0, ""},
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
        {"ShiftSelectsShiftedCharacter",
         kOpen + Keys("a") + std::vector<int>{kHoldShift} + Keys("a1"), true, "aA!", 0, ""},
        {"KeysThatTypeNothingAreIgnored",
         kOpen + std::vector<int>{kKeyF1, kKeyEscape, kKeyLeft, kKeyShift} + Keys("z"), true, "z",
         0, ""},
        {"ReopeningClearsEditLine", kOpen + Keys("abc") + kOpen + kOpen, true, "", 0, ""},
    };
}

class ConsoleKeySequence : public ConsoleUiTest,
                           public ::testing::WithParamInterface<KeySequenceCase> {};

TEST_P(ConsoleKeySequence, EndsInExpectedState) {
    const KeySequenceCase& c = GetParam();
    for (int key : c.keys) {
        if (key == kHoldShift) {
            keyboard->OnKeyDown(kKeyShift);
            keyboard->Update();
            continue;
        }
        console->KeyPress(key);
    }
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
        console->KeyPress(kToggle);
        EXPECT_EQ(console->dropType, c.afterOpening) << c.dropType;
        EXPECT_DOUBLE_EQ(console->dropStart, 2.5);
    }
    // Toggled twice in one frame: closed again, but the opening still counted.
    console->open = false;
    std::strcpy(console->lines[0], "left over");
    console->inputLength = 9;
    SetClock(4.0);
    console->KeyPress(kToggle);
    console->KeyPress(kToggle);
    EXPECT_FALSE(console->open);
    EXPECT_DOUBLE_EQ(console->dropStart, 4.0);
    EXPECT_STREQ(console->lines[0], "");
}

TEST_F(ConsoleUiTest, EditLineStopsAt255Characters) {
    console->KeyPress(kToggle);
    for (int i = 0; i < 300; ++i) console->KeyPress(KeyOf('a'));
    EXPECT_EQ(console->inputLength, 255);
    EXPECT_EQ(std::string(console->lines[0]), std::string(255, 'a'));
    console->KeyPress(kKeyEnter);
    EXPECT_EQ(std::string(console->lines[1]), std::string(255, 'a'));
}

TEST_F(ConsoleUiTest, HistoryKeepsThe31NewestLines) {
    console->KeyPress(kToggle);
    for (int i = 0; i < 40; ++i) Submit(("l" + std::to_string(i)).c_str());
    EXPECT_STREQ(console->lines[1], "l39");
    EXPECT_STREQ(console->lines[31], "l9");
    for (int i = 0; i < 35; ++i) console->KeyPress(kKeyUpArrow);
    EXPECT_EQ(console->historyCursor, 31);
    EXPECT_STREQ(console->lines[0], "l9");
}

TEST_F(ConsoleUiTest, ProcessKeysReadsTheQueueWithoutConsumingIt) {
    keyboard->OnKeyDown(kToggle);
    for (char c : std::string("hi")) keyboard->OnKeyDown(KeyOf(c));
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

TEST_F(ConsoleUiTest, OpenConsoleHidesHeldKeysWhileBindingsFire) {
    const int e = KeyOf('e');
    cmdExecLine("bind eD currentFPS");
    TakeText();

    keyboard->OnKeyDown(kToggle);
    keyboard->OnKeyUp(kToggle);
    RunFrame(console, e);
    ASSERT_TRUE(console->open);

    keyboard->OnKeyDown(e);  // also types "e" into the edit line
    FrameView first = RunFrame(console, e);
    EXPECT_EQ(first.heldState, KeyUp);
    EXPECT_FALSE(first.callbackSet);
    EXPECT_EQ(keyboard->state[e], KeyPressed);  // restored for the rest of the frame
    EXPECT_EQ(TakeText(), "");                  // the held binding starts next frame

    FrameView second = RunFrame(console, e);
    EXPECT_EQ(second.heldState, KeyUp);
    EXPECT_EQ(TakeText(), "currentFPS := 0.000000\n");
    EXPECT_STREQ(console->lines[0], "e");

    // Closed: nothing is hidden.
    console->open = false;
    FrameView closed = RunFrame(console, e);
    EXPECT_EQ(closed.heldState, KeyDown);
    EXPECT_TRUE(closed.callbackSet);
}

}  // namespace
