// Opening a file to read it: a regular file is read, anything else in its
// place is refused at once with its reason, never waited on.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/regular_file.h"
#include "tests/harness/small_filesystem.h"
#include "tests/harness/test_folder.h"

namespace {

TEST(RegularFile, ReadsUpToTheLimit) {
    TestFolder folder;
    const std::string path = folder.Path("notes.txt");
    std::ofstream(path, std::ios::binary) << "0123456789";
    std::string bytes;
    std::string error;
    ASSERT_TRUE(ReadRegularFile(path, 64, &bytes, &error)) << error;
    EXPECT_EQ(bytes, "0123456789");
    // A limit below the file's size is no failure: the ten bytes are cut to the first four, which
    // replace what the last read left in the string.
    ASSERT_TRUE(ReadRegularFile(path, 4, &bytes, &error)) << error;
    EXPECT_EQ(bytes, "0123");
    // The string still holds "0123" here, so the failed read has to empty it itself.
    EXPECT_FALSE(ReadRegularFile(folder.Path("absent.txt"), 64, &bytes, &error));
    EXPECT_EQ(error, kNoSuchFileReason);
    EXPECT_EQ(bytes, "");
}

TEST(RegularFile, WhatIsNotARegularFileIsRefusedWithoutWaiting) {
    TestFolder folder;
    for (const OddFileCase& odd : OddFiles()) {
        const std::string path = folder.Path("odd");
        ASSERT_TRUE(PutOddFile(odd.kind, path)) << odd.name;
        const std::string expected = odd.reason;
        std::string error;
        // The check alone and the read further down must give the same reason for each kind.
        EXPECT_FALSE(IsRegularFile(path, &error)) << odd.name;
        EXPECT_EQ(error, expected) << odd.name;
        // Both start as the opposite of what is expected, so a read that never touched them would
        // fail the checks below.
        std::string bytes = "stale";
        bool read = true;
        // Opening a FIFO for reading normally blocks until a writer comes, so the read runs under
        // a guard against waiting.
        EXPECT_TRUE(
            FinishesWithoutWaiting([&] { read = ReadRegularFile(path, 64, &bytes, &error); }, path))
            << odd.name;
        EXPECT_FALSE(read) << odd.name;
        EXPECT_EQ(error, expected) << odd.name;
        EXPECT_EQ(bytes, "") << odd.name;
    }
}

}  // namespace
