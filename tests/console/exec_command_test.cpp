// "exec": script files run line by line as if typed, and every way a file
// can be refused.

#include <gtest/gtest.h>

#include <string>

#include "console/command.h"
#include "console/cvar.h"
#include "console/exec_command.h"
#include "console/script_text.h"
#include "tests/harness/console_capture.h"
#include "tests/harness/small_filesystem.h"
#include "tests/harness/test_folder.h"

namespace {

// Lines the scripts run: each "tick" counts, so a test sees exactly which
// lines ran.
int ticks = 0;
void Tick(int, const char* const*) {
    ++ticks;
}

Bytes Text(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

class ExecTest : public ::testing::Test {
  protected:
    void SetUp() override {
        cmdInit();
        RegisterExecCommand();
        ticks = 0;
    }
    void TearDown() override { cvarRemove(cvarFind("exec")); }

    // Runs "exec <relative path in the folder>" and returns what it printed.
    std::string Exec(const std::string& relative) {
        return capture.Run(("exec " + folder.Path(relative)).c_str());
    }
    std::string Write(const std::string& relative, const std::string& text) {
        return folder.Write(relative, Text(text));
    }

    TestFolder folder;
    ConsoleCapture capture;
    // Registered for this test only, so other tests see the registry as is.
    Cvar tickCommand{"tick", Tick};
};

TEST_F(ExecTest, RunsEachLineAsTypedSkippingBlankAndCommentLines) {
    const std::string path = Write("a.cfg",
                                   "// a comment\n"
                                   "tick\r\n"
                                   "\n"
                                   "   \t\n"
                                   "  // an indented comment\n"
                                   "tick extra words\n"
                                   "nosuchcommand\n"
                                   "tick");  // no line break at the end
    EXPECT_EQ(Exec("a.cfg"), "]tick\n"
                             "]tick extra words\n"
                             "]nosuchcommand\n"
                             "unknown cvar \"nosuchcommand\"\n"
                             "]tick\n"
                             "exec: ran 4 lines of " + path + "\n");
    EXPECT_EQ(ticks, 3);
}

TEST_F(ExecTest, AnEmptyFileRunsNothingAndSaysSo) {
    const std::string path = Write("empty.cfg", "");
    EXPECT_EQ(Exec("empty.cfg"), "exec: ran 0 lines of " + path + "\n");
}

TEST_F(ExecTest, ScriptsRunScriptsAndCarryOnAfterThem) {
    const std::string inner = Write("inner.cfg", "tick\n");
    const std::string outer = Write("outer.cfg", "tick\nexec " + inner + "\ntick\n");
    const std::string text = Exec("outer.cfg");
    EXPECT_EQ(ticks, 3);
    EXPECT_NE(text.find("exec: ran 1 line of " + inner + "\n]tick\n"), std::string::npos) << text;
    EXPECT_NE(text.find("exec: ran 3 lines of " + outer), std::string::npos) << text;
}

TEST_F(ExecTest, AnOverlongLineIsRefusedWithItsNumberAndTheOthersRun) {
    const std::string longest(kScriptMaxLineLength - 5, 'x');
    const std::string path =
        Write("long.cfg", "tick\ntick " + longest + "\ntick " + longest + "y\ntick\n");
    const std::string text = Exec("long.cfg");
    EXPECT_EQ(ticks, 3);
    EXPECT_NE(text.find("exec: " + path + " line 3 is longer than 255 characters; not run\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("exec: ran 3 lines of"), std::string::npos) << text;
}

// Each refusal prints one message and not a single line of the file runs.
TEST_F(ExecTest, FilesThatMustNotRunAreRefusedWithOneMessage) {
    std::string tooLarge;
    while (tooLarge.size() <= kScriptMaxBytes) tooLarge += "tick\n";
    Write("large.cfg", tooLarge);
    Write("nul.cfg", std::string("tick\ntick\0\ntick\n", 15));
    folder.Path("folder.cfg/inside");
    // Neither may hold the read: a FIFO nobody writes to, a device that never ends.
    ASSERT_TRUE(PutOddFile(OddFile::Fifo, folder.Path("fifo.cfg")));
    ASSERT_TRUE(PutOddFile(OddFile::Device, folder.Path("device.cfg")));
    struct Case {
        const char* file;
        const char* reason;
    };
    const Case cases[] = {
        {"missing.cfg", "no such file"},
        {"folder.cfg", "it is a folder"},
        {"fifo.cfg", "it is a FIFO, not a regular file"},
        {"device.cfg", "it is a device, not a regular file"},
        {"nul.cfg", "it holds a NUL byte (at byte 9); not a text file"},
        {"large.cfg", "larger than 65536 bytes"},
    };
    for (const Case& c : cases) {
        ticks = 0;
        const std::string expected =
            "exec: cannot run " + folder.Path(c.file) + ": " + c.reason + "; nothing ran\n";
        EXPECT_EQ(Exec(c.file), expected) << c.file;
        EXPECT_EQ(ticks, 0) << c.file;
    }
    EXPECT_EQ(capture.Run("exec"), "usage: exec <file>\n");
}

TEST_F(ExecTest, NestingPastTheLimitStopsEveryRunningScriptWithOneMessage) {
    // level1.cfg execs level2.cfg and so on up to level9.cfg, which execs
    // nothing: one level more than the limit.
    for (int level = 1; level <= kExecMaxDepth; ++level) {
        const std::string next = folder.Path("level" + std::to_string(level + 1) + ".cfg");
        Write("level" + std::to_string(level) + ".cfg", "tick\nexec " + next + "\ntick\n");
    }
    Write("level" + std::to_string(kExecMaxDepth + 1) + ".cfg", "tick\ntick\n");
    const std::string text = Exec("level1.cfg");
    EXPECT_EQ(ticks, kExecMaxDepth) << text;  // only the lines before each exec
    const std::string message = "scripts nested deeper than 8";
    const size_t at = text.find(message);
    ASSERT_NE(at, std::string::npos) << text;
    EXPECT_EQ(text.find(message, at + 1), std::string::npos) << text;
    EXPECT_EQ(text.find("exec: ran"), std::string::npos) << text;

    // Counted afresh for the next exec: level2.cfg nests exactly to the
    // limit, so every level runs in full.
    ticks = 0;
    const std::string full = Exec("level2.cfg");
    EXPECT_EQ(ticks, 2 * kExecMaxDepth) << full;
    EXPECT_EQ(full.find(message), std::string::npos) << full;
}

TEST_F(ExecTest, AFileThatExecsItselfEndsAtTheLimit) {
    const std::string path = folder.Path("loop.cfg");
    Write("loop.cfg", "tick\nexec " + path + "\n");
    const std::string text = Exec("loop.cfg");
    EXPECT_EQ(ticks, kExecMaxDepth);
    EXPECT_NE(text.find("exec: " + path + " not run: scripts nested deeper than 8"),
              std::string::npos)
        << text;
}

}  // namespace
