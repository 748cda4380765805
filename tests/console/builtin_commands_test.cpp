// The built-in commands' texts and calls, with a fake display and CD player,
// and the "bind" and "Console" commands through the interpreter.

#include <string>
#include <vector>

#include "console/builtin_commands.h"
#include "console/console_cvars.h"
#include "console/cvar_text.h"
#include "platform/cd/cd_audio.h"
#include "platform/display.h"
#include "platform/error_box.h"
#include "platform/key_state.h"
#include "tests/console/ui_test_support.h"

namespace {

// Runs `handler` with the words of `line` as the interpreter splits them.
template <typename Handler>
void RunWords(Handler handler, const char* line) {
    // The words go into the tokenizer's shared storage and the handler is called directly, without
    // the command lookup. That lets a test hand the handler a fake device in place of the global
    // one.
    cmdTokenize(line);
    handler(cmdArgc(), cmdArgv());
}

// Records each mode change as text, such as "full 800x600x32;", and answers with `succeed`. An
// empty record therefore means that the request was refused before it reached the display.
class FakeDisplay : public DisplayModeSwitch {
  public:
    bool SetMode(bool fullScreen, int width, int height, int bitsPerPixel) override {
        calls += std::string(fullScreen ? "full " : "window ") + std::to_string(width) + "x" +
                 std::to_string(height) + "x" + std::to_string(bitsPerPixel) + ";";
        return succeed;
    }
    // The fake display's modes have 16 or 32 bits per pixel.
    bool OffersDepth(int bitsPerPixel) override { return bitsPerPixel == 16 || bitsPerPixel == 32; }
    bool succeed = true;
    std::string calls;
};

// Logs each call in order, ending it with a semicolon. Tracks 1 to 5 can be played; other numbers
// are logged as well but fail, so a test sees both the number passed on and the reaction to the
// failure.
class FakeCdAudio : public CdAudioControl {
  public:
    bool Init() override { return Log("init", initResult); }
    void Shutdown() override { Log("shutdown", true); }
    void Stop() override { Log("stop", true); }
    void Pause() override { Log("pause", true); }
    void Eject() override { Log("eject", true); }
    void CloseDoor() override { Log("close", true); }
    bool Play(int track) override {
        return Log("play " + std::to_string(track), track >= 1 && track <= 5);
    }
    void SetPlayThrough(bool on) override { Log(on ? "playthru on" : "playthru off", true); }

    bool initResult = true;
    std::string calls;

  private:
    // Appends the call before giving back the result, so failed calls are in the log too.
    bool Log(const std::string& call, bool result) {
        calls += call + ";";
        return result;
    }
};

// `succeed` is the answer the fake display gives, and `calls` is what must have reached it, empty
// for a request refused earlier.
struct SetModeCase {
    const char* line;
    bool succeed;
    const char* calls;
    const char* printed;
};

TEST_F(ConsoleUiTest, SetModeTexts) {
    // Sizes and depth left out are passed as 0, and with no words at all the mode is windowed. A
    // typed 0 is treated differently: as a width or height it is refused, as a depth it is
    // accepted. The refusal text shows a missing height as "current".
    const SetModeCase cases[] = {
        {"setMode", true, "window 0x0x0;", "SetMode: sucessfully set to windows mode\n"},
        {"setMode 800 600 32", true, "full 800x600x32;",
         "SetMode: sucessfully set to 800x600x32\n"},
        {"setMode 800", true, "full 800x0x0;", "SetMode: sucessfully set to 800x0x0\n"},
        {"setMode 1024 768 16", false, "full 1024x768x16;", "SetMode: failed\n"},
        {"setMode", false, "window 0x0x0;", "SetMode: failed\n"},
        // Sizes and depths that cannot be are refused before any change.
        {"setMode 0 0 0", true, "",
         "SetMode: width and height must be 1 to 16384 (got 0 x 0)\nSetMode: failed\n"},
        {"setMode abc 600", true, "",
         "SetMode: width and height must be 1 to 16384 (got abc x 600)\nSetMode: failed\n"},
        {"setMode 800 -600", true, "",
         "SetMode: width and height must be 1 to 16384 (got 800 x -600)\nSetMode: failed\n"},
        {"setMode 20000", true, "",
         "SetMode: width and height must be 1 to 16384 (got 20000 x current)\nSetMode: failed\n"},
        {"setMode 800 600 24", true, "",
         "SetMode: the display offers no mode with 24 bits per pixel\nSetMode: failed\n"},
        {"setMode 800 600 -8", true, "",
         "SetMode: the display offers no mode with -8 bits per pixel\nSetMode: failed\n"},
        {"setMode 800 600 0", true, "full 800x600x0;", "SetMode: sucessfully set to 800x600x0\n"},
    };
    for (const SetModeCase& c : cases) {
        // A new fake for every case keeps the calls of one line out of the next comparison.
        FakeDisplay fake;
        fake.succeed = c.succeed;
        RunWords([&](int argc, const char* const* argv) { RunSetMode(&fake, argc, argv); }, c.line);
        EXPECT_EQ(fake.calls, c.calls) << c.line;
        EXPECT_EQ(TakeText(), c.printed) << c.line;
    }
}

// One command line, the calls it must make on the drive, and the exact text it must print.
struct CdCase {
    const char* line;
    const char* calls;
    const char* printed;
};

TEST_F(ConsoleUiTest, CdAudioSubcommands) {
    // Subcommand names match in any case. A track that is not a number is played as 0, yet the
    // message repeats the typed word. An unknown subcommand, or "play" without a track, does
    // nothing and prints nothing.
    const CdCase cases[] = {
        {"cdAudio", "", ""},
        {"cdAudio init", "init;", "CD Audio Init() sucessful\n"},
        {"cdAudio INIT", "init;", "CD Audio Init() sucessful\n"},
        {"cdAudio shutdown", "shutdown;", ""},
        {"cdAudio Stop", "stop;", ""},
        {"cdAudio pause", "pause;", ""},
        {"cdAudio eject", "eject;", ""},
        {"cdAudio close", "close;", ""},
        {"cdAudio play 3", "play 3;", "CD Audio : Playing Track 3\n"},
        {"cdAudio play 9", "play 9;", "CD Audio : Unable To Play Track 9\n"},
        {"cdAudio play x", "play 0;", "CD Audio : Unable To Play Track x\n"},
        {"cdAudio play", "", ""},
        {"cdAudio playthru 1", "playthru on;", ""},
        {"cdAudio playthru 0", "playthru off;", ""},
        {"cdAudio rewind 2", "", ""},
    };
    for (const CdCase& c : cases) {
        FakeCdAudio fake;
        RunWords([&](int argc, const char* const* argv) { RunCdAudio(&fake, argc, argv); }, c.line);
        EXPECT_EQ(fake.calls, c.calls) << c.line;
        EXPECT_EQ(TakeText(), c.printed) << c.line;
    }
    // The table's fakes all start up successfully, so the failure text of init needs a drive of
    // its own.
    FakeCdAudio failing;
    failing.initResult = false;
    RunWords([&](int argc, const char* const* argv) { RunCdAudio(&failing, argc, argv); },
             "cdAudio init");
    EXPECT_EQ(TakeText(), "CD Audio Init() failed\n");
}

TEST_F(ConsoleUiTest, MissingDisplayAndCdReportFailure) {
    // The lines below go through the interpreter to the global devices, so the test means
    // something only while both are null.
    ASSERT_EQ(display, nullptr);
    ASSERT_EQ(cdAudio, nullptr);
    cmdExecLine("setMode 800 600");
    EXPECT_EQ(TakeText(), "SetMode: failed\n");
    // Without a drive only init and play print a failure; the other subcommands stay silent.
    const CdCase cases[] = {
        {"cdAudio init", "", "CD Audio Init() failed\n"},
        {"cdAudio play 3", "", "CD Audio : Unable To Play Track 3\n"},
        {"cdAudio stop", "", ""},
        {"cdAudio eject", "", ""},
        {"cdAudio playthru 1", "", ""},
    };
    for (const CdCase& c : cases) {
        cmdExecLine(c.line);
        EXPECT_EQ(TakeText(), c.printed) << c.line;
    }
}

TEST_F(ConsoleUiTest, QuitAndExitRaiseTheQuitFlag) {
    for (const char* line : {"quit", "exit", "quit extra", "quit "}) {
        // Lowered before each line, so a line that does nothing cannot pass on the flag raised by
        // the one before.
        QuitRequested = 0;
        cmdExecLine(line);
        EXPECT_EQ(QuitRequested, 1) << line;
    }
    // The flag is global, so it is put back for whatever runs next.
    QuitRequested = 0;
}

// The capture callback is a lambda that captures nothing, so it reaches the list through this
// function. The list is static and outlives a test, which is why its user clears it first.
std::vector<std::string>& CapturedErrors() {
    static std::vector<std::string> errors;
    return errors;
}

TEST_F(ConsoleUiTest, ErrorShowsOnlyTheFirstWord) {
    CapturedErrors().clear();
    SetErrorCapture([](const char* text) { CapturedErrors().push_back(text); });
    cmdExecLine("error hello world");
    cmdExecLine("error");
    // The percent signs must arrive unchanged, which shows that the word is treated as text and
    // not as a format. The bare "error" above adds no entry, so three lines leave two.
    cmdExecLine("error %s%n");
    SetErrorCapture(nullptr);
    EXPECT_EQ(CapturedErrors(), (std::vector<std::string>{"hello", "%s%n"}));
    EXPECT_EQ(TakeText(), "");
}

// `key` and `state` pick the binding slot to look at, and `stored` is the text it must hold.
struct BindCase {
    const char* line;
    char key;
    int state;
    const char* stored;
};

TEST_F(ConsoleUiTest, BindStoresTheRestOfTheLinePerKeyAndState) {
    // The first word is the key, in either case, and an optional state character. D or 1 means
    // down, U or 0 up, R or 3 released; P, nothing, or an unknown character such as the x in "wx"
    // means pressed. Unquoted text loses its outer spaces but keeps inner ones. One enclosing pair
    // of quotes is removed and the spaces inside it stay, while a single quote on its own is kept.
    const BindCase cases[] = {
        {"bind q quit", 'q', KeyPressed, "quit"},
        {"bind Q quit", 'q', KeyPressed, "quit"},
        {"bind qD listcmds", 'q', KeyDown, "listcmds"},
        {"bind qd listcmds", 'q', KeyDown, "listcmds"},
        {"bind q1 quit now", 'q', KeyDown, "quit now"},
        {"bind x SurfObjCount 20", 'x', KeyPressed, "SurfObjCount 20"},
        {"bind xP \"SurfObjCount 20\"", 'x', KeyPressed, "SurfObjCount 20"},
        {"bind x   clearColor 1  0   ", 'x', KeyPressed, "clearColor 1  0"},
        {"bind x \" camSpeed 0.5 \"", 'x', KeyPressed, " camSpeed 0.5 "},
        {"bind x \"\"a b\"\"", 'x', KeyPressed, "\"a b\""},
        {"bind x \"", 'x', KeyPressed, "\""},
        // More words than a line keeps, in exactly as many characters as a
        // binding holds.
        {"bind x a b c d e f g h i j k l m n o p", 'x', KeyPressed,
         "a b c d e f g h i j k l m n o p"},
        {"bind wU currentFPS", 'w', KeyUp, "currentFPS"},
        {"bind w0 currentFPS", 'w', KeyUp, "currentFPS"},
        {"bind wr camSpeed", 'w', KeyReleased, "camSpeed"},
        {"bind w3 camSpeed", 'w', KeyReleased, "camSpeed"},
        {"bind wp camRot", 'w', KeyPressed, "camRot"},
        {"bind wx camRot", 'w', KeyPressed, "camRot"},
    };
    for (const BindCase& c : cases) {
        keyboard->Clear();
        cmdExecLine(c.line);
        // Bindings are indexed by key code and then by state; the low byte of KeyScanChar is the
        // code.
        const int code = KeyScanChar(c.key) & 0xFF;
        EXPECT_STREQ(keyboard->bindings[code][c.state], c.stored) << c.line;
        EXPECT_EQ(TakeText(), "") << c.line;
    }
    // Nothing but spaces, or an empty quoted line, removes the binding.
    for (const char* line : {"bind 5 ", "bind 5    ", "bind 5 \"\""}) {
        // Bound anew each time, so an empty slot proves a removal and not a key that never had a
        // binding.
        cmdExecLine("bind 5 quit");
        cmdExecLine(line);
        EXPECT_STREQ(keyboard->bindings[KeyScanChar('5') & 0xFF][KeyPressed], "") << line;
    }
}

// A line longer than a binding holds is refused whole, not cut, and the
// key keeps what it had.
TEST_F(ConsoleUiTest, BindRefusesALineLongerThanABindingHolds) {
    cmdExecLine("bind 5 quit");
    // The lengths are 40, 32 and 300 characters; the quoted one is just one over the limit of 31.
    for (const std::string& line : {std::string("bind 5 0123456789012345678901234567890123456789"),
                                    std::string("bind 5 \"") + std::string(32, 'a') + "\"",
                                    std::string("bind 5 ") + std::string(300, 'b')}) {
        TakeText();
        cmdExecLine(line.c_str());
        // "bind 5 " takes 7 characters, and enclosing quotes do not count. The second line has 41
        // characters, so 41 - 7 - 2 = 32 are reported.
        const size_t length = line.size() - 7 - (line[7] == '"' ? 2 : 0);
        EXPECT_EQ(TakeText(), "bind 5 refused: the line has " + std::to_string(length) +
                                  " characters and a binding holds at most 31; nothing changed\n");
        EXPECT_STREQ(keyboard->bindings[KeyScanChar('5') & 0xFF][KeyPressed], "quit");
    }
}

TEST_F(ConsoleUiTest, BindWithTooFewWordsPrintsUsage) {
    // "bind q" with no space after the key is a usage error, whereas "bind 5 " with one removes
    // the binding.
    for (const char* line : {"bind", "bind q"}) {
        cmdExecLine(line);
        EXPECT_EQ(TakeText(), "usage: Bind <key><state> <func>\n") << line;
    }
}

TEST_F(ConsoleUiTest, BoundKeyRunsItsCommandLine) {
    cmdExecLine("bind q quit");
    QuitRequested = 0;
    keyboard->OnKeyDown(KeyOf('q'));
    keyboard->Update();
    EXPECT_EQ(QuitRequested, 1);
    // Lowered between the two updates, so a second run of the binding would show.
    QuitRequested = 0;
    keyboard->Update();  // held: the pressed binding does not run again
    EXPECT_EQ(QuitRequested, 0);

    // A bound line with a value sets it.
    const float savedSpeed = camSpeed;
    cmdExecLine("bind w camSpeed 0.25");
    keyboard->OnKeyDown(KeyOf('w'));
    keyboard->Update();
    EXPECT_EQ(camSpeed, 0.25f);
    // camSpeed is a global that other tests read, so the old value is restored by hand.
    camSpeed = savedSpeed;
}

// What an untouched console prints. The comparisons are exact, so the column padding and the six
// decimals of DropTime count as well.
const char kDefaultSettings[] =
    "  Width:   80\n  Height:  50\n  DropTime:0.500000\n  DropType:3\n  IdleVis: true\n"
    "  IdleDrop:4\n";

TEST_F(ConsoleUiTest, ConsoleCommandPrintsAndChangesSettings) {
    cmdExecLine("Console");
    EXPECT_EQ(TakeText(), kDefaultSettings);
    // An unknown setting name is not reported; the command prints the settings as if it had been
    // given none.
    cmdExecLine("Console bogus 7");
    EXPECT_EQ(TakeText(), kDefaultSettings);
    cmdExecLine("Console DropType");  // no value: nothing changes
    EXPECT_EQ(TakeText(), kDefaultSettings);

    // The names match in any case. Each of these lines prints the settings too, so that output is
    // discarded before the final listing is checked.
    for (const char* line : {"Console DropType 2", "Console WIDTH 40", "Console height 25",
                             "Console droptime 0.25", "Console Idlevis 0", "Console idledrop 9"}) {
        cmdExecLine(line);
    }
    TakeText();
    cmdExecLine("Console");
    const std::string changed =
        "  Width:   40\n  Height:  25\n  DropTime:0.250000\n  DropType:2\n  IdleVis: false\n"
        "  IdleDrop:9\n";
    EXPECT_EQ(TakeText(), changed);

    // Words that are no value of the setting change nothing.
    const struct {
        // A value that cannot be read as the setting's type is quoted in the refusal. A droptype
        // that is a whole number but out of range is shown without quotes, together with the
        // range.
        const char* line;
        const char* refusal;
    } refused[] = {
        {"Console width abc",
         "Console width \"abc\" refused: it takes a whole number from 1 to "
         "4096; it stays 40\n"},
        {"Console height 2.5",
         "Console height \"2.5\" refused: it takes a whole number from 1 to "
         "4096; it stays 25\n"},
        {"Console droptype 4", "Console droptype 4 refused: the range is 0 to 3; it stays 2\n"},
        {"Console droptype -1", "Console droptype -1 refused: the range is 0 to 3; it stays 2\n"},
        {"Console droptime nan",
         "Console droptime \"nan\" refused: it takes a number from 0 to "
         "3600; it stays 0.250000\n"},
        {"Console idlevis 2",
         "Console idlevis \"2\" refused: it takes 0 or 1 (or false or true); "
         "it stays false\n"},
        {"Console idledrop 9x",
         "Console idledrop \"9x\" refused: it takes a whole number from 0 "
         "to 4096; it stays 9\n"},
    };
    for (const auto& c : refused) {
        cmdExecLine(c.line);
        // The settings are printed after a refusal as well, so one comparison checks both the
        // message and that all six values stayed.
        EXPECT_EQ(TakeText(), c.refusal + changed) << c.line;
    }
    // "Idlevis 0" switched this off earlier, so reading true here shows that the word form is
    // accepted in capitals.
    cmdExecLine("Console idlevis TRUE");
    EXPECT_TRUE(console->idleVisible);
}

}  // namespace
