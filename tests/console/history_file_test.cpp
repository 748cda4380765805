// The history file: what is written, what is read back, and what a damaged
// or missing file does.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "console/history_file.h"
#include "support/atomic_file.h"
#include "tests/harness/console_capture.h"
#include "tests/harness/small_filesystem.h"
#include "tests/harness/test_folder.h"

namespace {

// Checks the history code against real files in a throwaway folder, with two small helpers that
// read and write raw bytes so that neither side of the code under test vouches for the other. The
// earlier tests call the writer, reader and parser directly with an explicit path or buffer. The
// last two go through the console's own save and load, whose location follows XDG_STATE_HOME. That
// variable belongs to the whole process, so both tests put it back before they end.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteText(const std::string& path, const std::string& text) {
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the caller reads it.
    std::ofstream(path, std::ios::binary) << text;
}

TEST(HistoryFile, RoundTripKeepsOrderAndTheNewest31) {
    const TestFolder folder;
    const std::string path = folder.Path("history.txt");
    Console written;
    // Slot 0 is the line being edited, so history starts at slot 1.
    for (int n = 1; n <= kHistoryLineCount; ++n) {
        std::snprintf(written.lines[n], kConsoleLineSize, "line %d", n);  // 1 is the newest
    }
    ASSERT_TRUE(WriteHistoryFile(path, written, nullptr));
    const std::string text = ReadAll(path);
    EXPECT_EQ(text.substr(0, 8), "line 31\n");  // oldest first
    EXPECT_EQ(text.substr(text.size() - 7), "line 1\n");
    // The text is written under a temporary name first; a successful save must not leave that file
    // behind.
    EXPECT_FALSE(std::filesystem::exists(TemporaryPathFor(path)));

    Console read;
    std::strcpy(read.lines[0], "being typed");
    EXPECT_EQ(ReadHistoryFile(path, &read), kHistoryLineCount);
    EXPECT_STREQ(read.lines[0], "being typed");  // the edit line stays
    for (int n = 1; n < kConsoleLineCount; ++n) EXPECT_STREQ(read.lines[n], written.lines[n]) << n;

    // A longer file keeps its last (newest) 31 lines.
    std::string longer;
    // Writes cmd 0 to cmd 39. The last 31 are cmd 9 to cmd 39 (40 - 31 = 9), so slot 1 gets cmd 39
    // and slot 31 gets cmd 9.
    for (int i = 0; i < 40; ++i) longer += "cmd " + std::to_string(i) + "\n";
    WriteText(path, longer);
    EXPECT_EQ(ReadHistoryFile(path, &read), kHistoryLineCount);
    EXPECT_STREQ(read.lines[1], "cmd 39");
    EXPECT_STREQ(read.lines[31], "cmd 9");
}

TEST(HistoryFile, DamagedLinesAreSkippedOneByOne) {
    // The NUL line is built with its length, 11 bytes, because a plain literal would end at the
    // NUL and lose its line break, joining it to the line after it.
    const std::string text = std::string("first\r\n") +             // CRLF ending dropped
                             std::string(300, 'x') + "\n" +         // too long
                             "tab\there\n" +                        // byte the font lacks
                             "\n" +                                 // empty
                             std::string("nul\0inside\n", 11) +     // NUL
                             "caf\xc3\xa9\n" +                      // UTF-8
                             std::string(255, 'y') + "\n" +         // longest allowed
                             "last without line break";
    const HistoryLines parsed = ParseHistory(text.data(), text.size());
    // Of the eight lines only "first", the 255 y's and the unterminated last one survive. The
    // parsed list has no edit line, so the newest is at index 0.
    ASSERT_EQ(parsed.count, 3);
    EXPECT_STREQ(parsed.lines[0], "last without line break");
    EXPECT_EQ(std::string(parsed.lines[1]), std::string(255, 'y'));
    EXPECT_STREQ(parsed.lines[2], "first");
}

TEST(HistoryFile, MissingOrUnreadableIsNoHistory) {
    const TestFolder folder;
    Console target;
    // A leftover line shows that a read finding no file still clears the old history instead of
    // leaving it in place.
    std::strcpy(target.lines[3], "old");
    EXPECT_EQ(ReadHistoryFile(folder.Path("absent.txt"), &target), 0);
    EXPECT_STREQ(target.lines[3], "");
    // A folder in the file's place.
    std::filesystem::create_directories(folder.Path("dir.txt"));
    EXPECT_EQ(ReadHistoryFile(folder.Path("dir.txt"), &target), 0);
    // A file that cannot be written says why and leaves nothing behind.
    const std::string notAFolder = folder.Write("plain", {});
    std::string error;
    // A path below a regular file can never be created, whatever the user's rights.
    EXPECT_FALSE(WriteHistoryFile(notAFolder + "/h.txt", target, &error));
    EXPECT_FALSE(error.empty());
}

// Start-up reads the history: what is in its place must not hold it.
TEST(HistoryFile, WhatIsNotARegularFileIsNoHistoryAndSaysWhy) {
    const TestFolder folder;
    const std::string path = folder.Path("history.txt");
    for (const OddFileCase& odd : OddFiles()) {
        ASSERT_TRUE(PutOddFile(odd.kind, path)) << odd.name;
        Console target;
        std::strcpy(target.lines[1], "old");
        std::string error;
        // Starts at -1 so that a read that never finished cannot pass for one that returned 0.
        int read = -1;
        // Opening a FIFO for reading normally blocks until a writer appears, so the read runs
        // under a check that it returns by itself.
        EXPECT_TRUE(
            FinishesWithoutWaiting([&] { read = ReadHistoryFile(path, &target, &error); }, path))
            << odd.name;
        EXPECT_EQ(read, 0) << odd.name;
        EXPECT_STREQ(target.lines[1], "") << odd.name;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(error.rfind("it is a ", 0), 0u) << odd.name << ": " << error;
    }
    std::string error;
    Console target;
    // An absent file also gives no history, but unlike the odd files it leaves the error empty.
    ReadHistoryFile(folder.Path("absent.txt"), &target, &error);
    EXPECT_EQ(error, "") << "a first run has no history file";
}

TEST(HistoryFile, AFullFileSystemKeepsTheOldHistory) {
    const TestFolder folder;
    SmallFilesystem small;
    MOUNT_SMALL_FILESYSTEM_OR_SKIP(small, folder.Path(""));
    const std::string path = folder.Path("history.txt");
    // The old history has to be written after the mount and before the space is used up.
    WriteText(path, "old line\n");
    small.FillUp();
    Console source;
    std::strcpy(source.lines[1], "new line");
    std::string error;
    EXPECT_FALSE(WriteHistoryFile(path, source, &error));
    // The error names the temporary file: the save fails there, before the real history is
    // touched.
    EXPECT_EQ(error, "cannot write " + TemporaryPathFor(path) + ": No space left on device");
    EXPECT_EQ(ReadAll(path), "old line\n");
    EXPECT_FALSE(std::filesystem::exists(TemporaryPathFor(path)));
}

// At exit the console is closing: the reason must reach standard error.
TEST(HistoryFile, AHistoryNotSavedIsReportedOnStandardErrorToo) {
    const TestFolder folder;
    const char* saved = getenv("XDG_STATE_HOME");
    // Copied because setenv may invalidate the pointer from getenv. The pointer itself is later
    // only compared with null, which tells an unset variable from an empty one.
    const std::string previous = saved != nullptr ? saved : "";
    const std::string plain = folder.Write("plain", {});
    setenv("XDG_STATE_HOME", plain.c_str(), 1);  // no folder can be made in a file
    ConsoleCapture capture;
    std::strcpy(console->lines[1], "SurfObjCount 7");
    testing::internal::CaptureStderr();
    SaveConsoleHistory(*console);
    const std::string standardError = testing::internal::GetCapturedStderr();
    // Without this check, two empty texts would satisfy the comparison below.
    EXPECT_NE(capture.Text(), "");
    EXPECT_EQ(standardError, capture.Text());
    EXPECT_EQ(standardError.rfind("could not save the console history in " + plain + "/uzovar: ", 0),
              0u)
        << standardError;
    if (saved != nullptr) {
        setenv("XDG_STATE_HOME", previous.c_str(), 1);
    } else {
        unsetenv("XDG_STATE_HOME");
    }
}

TEST(HistoryFile, LivesInTheStateFolder) {
    const TestFolder folder;
    const char* saved = getenv("XDG_STATE_HOME");
    const std::string previous = saved != nullptr ? saved : "";
    const std::string state = folder.Path("state");
    setenv("XDG_STATE_HOME", state.c_str(), 1);
    {
        ConsoleCapture capture;
        std::strcpy(console->lines[1], "SurfObjCount 7");
        SaveConsoleHistory(*console);  // creates the folder
        EXPECT_EQ(capture.Text(), "");
    }
    EXPECT_EQ(HistoryFilePath(), state + "/uzovar/history.txt");
    // Exactly one line: unused slots are not written as empty lines.
    EXPECT_EQ(ReadAll(HistoryFilePath()), "SurfObjCount 7\n");
    Console next;
    LoadConsoleHistory(&next);
    EXPECT_STREQ(next.lines[1], "SurfObjCount 7");
    // A run that adds nothing writes nothing.
    std::filesystem::remove(HistoryFilePath());
    SaveConsoleHistory(next);
    EXPECT_FALSE(std::filesystem::exists(HistoryFilePath()));
    if (saved != nullptr) {
        setenv("XDG_STATE_HOME", previous.c_str(), 1);
    } else {
        unsetenv("XDG_STATE_HOME");
    }
}

}  // namespace
