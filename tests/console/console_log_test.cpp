// The log file, with real files in a private temporary folder.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/harness/file_text.h"
#include "tests/harness/small_filesystem.h"
#include "tests/console/console_test_fixture.h"

namespace fs = std::filesystem;

namespace {

// Every test drives the log with typed lines and Printf, then compares two records of the same
// output: the file on disk and the captured console text. SetUp makes a new temporary directory
// the working directory of the process, so a bare name such as console.txt lands there, and
// TearDown leaves that directory and deletes it. The command "log" switches logging on or off, and
// "log" with a name changes the file as well. File contents are mostly checked after a second
// "log", because only then is the stream closed.
class ConsoleLogTest : public ConsoleTest {
  protected:
    void SetUp() override {
        // The base class saves the current log file name here, so it has to run before the name is
        // set to console.txt below.
        ConsoleTest::SetUp();
        startDir = fs::current_path();
        std::string pattern = (fs::temp_directory_path() / "uz_console_log_XXXXXX").string();
        // mkdtemp replaces the six X's in place, so it needs the writable buffer of pattern.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        fs::current_path(dir);
        consoleLogSetFileName("console.txt");
    }

    void TearDown() override {
        // The base class switches off a log that a test left on, which has to happen while the
        // folder still exists. The working directory is then moved out before the folder is
        // removed.
        ConsoleTest::TearDown();
        fs::current_path(startDir);
        fs::remove_all(dir);
    }

    // What the file holds (the log stream must be closed to be sure).
    std::string FileText(const std::string& name) const {
        // The leading :: picks the harness function. Without it the call would find this member
        // and recurse without end.
        return ::FileText((dir / name).string());
    }

    // Runs a typed line the way the console does: echo, then the line.
    static void Type(const char* line) {
        Printf("]%s\n", line);
        cmdExecLine(line);
    }

    fs::path startDir;
    fs::path dir;
};

TEST_F(ConsoleLogTest, LogCopiesTheConsoleOutputWhileOn) {
    Printf("before logging\n");
    Type("log");
    EXPECT_TRUE(consoleLog.Enabled());
    EXPECT_TRUE(fs::exists(dir / "console.txt"));
    // The echo "]log" was printed before the command ran and the "Logging to" message is not
    // copied, so the file starts out empty.
    EXPECT_EQ(FileText("console.txt"), "");

    Type("camSpeed 0.25");
    Printf("two\nlines\n");
    Type("log");
    EXPECT_FALSE(consoleLog.Enabled());

    // The closing "]log" is echoed while the log is still on and so reaches the file, but "Logging
    // Disabled" appears on the console only.
    EXPECT_EQ(FileText("console.txt"), "]camSpeed 0.25\ncamSpeed := 0.250000\ntwo\nlines\n]log\n");
    EXPECT_EQ(Text(), "before logging\n]log\nLogging Enabling...\nLogging to " +
                          (dir / "console.txt").string() +
                          "\n]camSpeed 0.25\ncamSpeed := 0.250000\ntwo\nlines\n]log\nLogging Disabled\n");
}

TEST_F(ConsoleLogTest, RenameWhileOffSwitchesOnIntoTheNewFileEmptiedFirst) {
    {
        // The inner block closes this stream, so the old text is really on disk before the log
        // opens the same file.
        std::ofstream old(dir / "other.txt");
        old << "earlier contents\n";
    }
    ClearText();
    cmdExecLine("log other.txt");
    EXPECT_EQ(Text(), "changing console filename to other.txt\nLogging Enabling...\nLogging to " +
                          (dir / "other.txt").string() + "\n");
    EXPECT_STREQ(consoleLogFileName(), "other.txt");
    Printf("kept\n");
    cmdExecLine("log");
    EXPECT_EQ(FileText("other.txt"), "kept\n");
    // Setting a name opens nothing: console.txt was the name from SetUp, but logging was never on
    // under it.
    EXPECT_FALSE(fs::exists(dir / "console.txt"));
}

// The rename message is printed before the old file is closed, so it is the last line there. The
// new name is only remembered, and second.txt does not exist until the next "log".
TEST_F(ConsoleLogTest, RenameWhileOnWritesTheMessageToTheOldFileAndSwitchesOff) {
    cmdExecLine("log");
    Printf("first\n");
    cmdExecLine("log second.txt");
    EXPECT_FALSE(consoleLog.Enabled());
    EXPECT_EQ(FileText("console.txt"), "first\nchanging console filename to second.txt\n");
    EXPECT_FALSE(fs::exists(dir / "second.txt"));

    // Switching on again empties the new file and logs into it.
    cmdExecLine("log");
    Printf("third\n");
    cmdExecLine("log");
    EXPECT_EQ(FileText("second.txt"), "third\n");
    EXPECT_EQ(FileText("console.txt"), "first\nchanging console filename to second.txt\n");
}

// The four commands switch on, off, on and off. The third opens the same name again and drops
// "session one" instead of appending to it.
TEST_F(ConsoleLogTest, SwitchingOnAgainEmptiesTheFile) {
    cmdExecLine("log");
    Printf("session one\n");
    cmdExecLine("log");
    cmdExecLine("log");
    Printf("session two\n");
    cmdExecLine("log");
    EXPECT_EQ(FileText("console.txt"), "session two\n");
}

// The missing folders are not created. The refused name is kept, so the second "log" gives the
// same refusal without a rename message.
TEST_F(ConsoleLogTest, FileThatCannotBeOpenedLeavesLoggingOff) {
    ClearText();
    cmdExecLine("log missing/folder/log.txt");
    EXPECT_FALSE(consoleLog.Enabled());
    const std::string refusal = "log: cannot open " + (dir / "missing/folder/log.txt").string() +
                                ": No such file or directory; logging stays off\n";
    EXPECT_EQ(Text(), "changing console filename to missing/folder/log.txt\nLogging Enabling...\n" +
                          refusal);
    // The next "log" tries again instead of switching off.
    ClearText();
    cmdExecLine("log");
    EXPECT_EQ(Text(), "Logging Enabling...\n" + refusal);
}

TEST_F(ConsoleLogTest, AFailedWriteIsSaidOnceAndSwitchesLoggingOff) {
    SmallFilesystem small;
    fs::create_directory(dir / "small");
    MOUNT_SMALL_FILESYSTEM_OR_SKIP(small, (dir / "small").string());
    small.FillUp();
    const std::string path = (dir / "small/log.txt").string();
    cmdExecLine(("log " + path).c_str());
    // Creating the file still works on the full filesystem, so logging counts as on until the
    // first write fails.
    EXPECT_TRUE(consoleLog.Enabled());
    ClearText();
    Printf("first line\n");
    Printf("second line\n");
    EXPECT_FALSE(consoleLog.Enabled());
    // The failure message stands before "first line", so the file is written before the console
    // gets the text. Neither line is lost on the console, and the second causes no further message
    // because the log is already off.
    EXPECT_EQ(Text(), "log: writing " + path +
                          " failed: No space left on device; logging is off\n"
                          "first line\nsecond line\n");
}

// Before, a FIFO nobody read held the program in the log's open for ever.
TEST_F(ConsoleLogTest, WhatIsNotARegularFileIsRefusedWithoutWaiting) {
    const std::string path = (dir / "odd.txt").string();
    // Logging stays off after each refusal, so "log odd.txt" takes the switching-on path in every
    // round.
    for (const OddFileCase& odd : OddFiles()) {
        ASSERT_TRUE(PutOddFile(odd.kind, path)) << odd.name;
        ClearText();
        EXPECT_TRUE(FinishesWithoutWaiting([] { cmdExecLine("log odd.txt"); }, path)) << odd.name;
        EXPECT_FALSE(consoleLog.Enabled()) << odd.name;
        EXPECT_EQ(Text(),
                  "changing console filename to odd.txt\nLogging Enabling...\n"
                  "log: cannot open " +
                      path + ": " + odd.reason + "; logging stays off\n")
            << odd.name;
    }
}

TEST_F(ConsoleLogTest, LongNameIsCutToItsBuffer) {
    const std::string longName(300, 'n');
    consoleLogSetFileName(longName.c_str());
    // One place in the buffer goes to the terminating zero, so kLogFileNameSize - 1 characters of
    // the 300 remain.
    EXPECT_EQ(consoleLogFileName(), longName.substr(0, kLogFileNameSize - 1));
}

}  // namespace
