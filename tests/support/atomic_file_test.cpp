// Replacing a file as a whole: the new contents arrive complete, and a write
// that fails leaves the old file as it was and says why.

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/atomic_file.h"
#include "tests/harness/file_text.h"
#include "tests/harness/polling.h"
#include "tests/harness/small_filesystem.h"
#include "tests/harness/test_folder.h"

namespace {

namespace fs = std::filesystem;

void Put(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

bool OnlyFileIn(const std::string& folder, const std::string& name) {
    int count = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename() != name) return false;
        ++count;
    }
    return count == 1;
}

TEST(WriteFileAtomically, ReplacesTheWholeFileAndLeavesNoTemporaryFile) {
    TestFolder folder;
    const std::string path = folder.Path("kept/config.cfg");
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(path, "first\n", &error)) << error;
    EXPECT_EQ(FileText(path), "first\n");
    chmod(path.c_str(), 0600);
    ASSERT_TRUE(WriteFileAtomically(path, "second\n", &error)) << error;
    EXPECT_EQ(FileText(path), "second\n");
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_TRUE(OnlyFileIn(folder.Path("kept"), "config.cfg"));
}

TEST(WriteFileAtomically, ReplacesTheFileALinkPointsAtAndKeepsTheLink) {
    TestFolder folder;
    const std::string real = folder.Path("dotfiles/config.cfg");
    const std::string link = folder.Path("config/config.cfg");
    Put(real, "old\n");
    fs::create_symlink(real, link);
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(link, "new\n", &error)) << error;
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(FileText(real), "new\n");
}

// The temporary file leads to /dev/full: every write fails as on a full disk.
TEST(WriteFileAtomically, AFullDiskKeepsTheOldFileAndSaysWhy) {
    TestFolder folder;
    const std::string path = folder.Path("config.cfg");
    Put(path, "old\n");
    fs::create_symlink("/dev/full", TemporaryPathFor(path));
    std::string error;
    EXPECT_FALSE(WriteFileAtomically(path, "new\n", &error));
    EXPECT_EQ(error, "cannot write " + TemporaryPathFor(path) + ": No space left on device");
    EXPECT_EQ(FileText(path), "old\n");
    EXPECT_TRUE(OnlyFileIn(folder.Path(""), "config.cfg"));
}

// Root writes into read-only folders anyway, so the write runs in a child
// that gives up root first. The child reports the error text on a pipe.
TEST(WriteFileAtomically, AReadOnlyFolderKeepsTheOldFileAndSaysWhy) {
    TestFolder folder;
    const std::string dir = folder.Path("locked");
    fs::create_directories(dir);
    const std::string path = dir + "/config.cfg";
    Put(path, "old\n");
    chmod(folder.Path("").c_str(), 0755);
    chmod(dir.c_str(), 0555);
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeEnds[0]);
        constexpr uid_t kNobody = 65534;
        if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(2);
        std::string error;
        const bool written = WriteFileAtomically(path, "new\n", &error);
        if (write(pipeEnds[1], error.data(), error.size()) < 0) _exit(3);
        _exit(written ? 1 : 0);
    }
    close(pipeEnds[1]);
    std::string error;
    char buffer[256];
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) error.append(buffer, n);
    close(pipeEnds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    chmod(dir.c_str(), 0755);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the write went through";
    // The child's temporary file carries the child's process id.
    EXPECT_EQ(error.rfind("cannot create " + path + ".", 0), 0u) << error;
    EXPECT_NE(error.find(".tmp: Permission denied"), std::string::npos) << error;
    EXPECT_EQ(FileText(path), "old\n");
    EXPECT_TRUE(OnlyFileIn(dir, "config.cfg"));
}

TEST(AtomicFileWriter, AFullFileSystemKeepsTheOldFileAndSaysWhy) {
    TestFolder folder;
    SmallFilesystem small;
    MOUNT_SMALL_FILESYSTEM_OR_SKIP(small, folder.Path(""));
    const std::string path = folder.Path("scene.txt");
    Put(path, "old\n");
    small.FillUp();
    // Both ways in: whole contents, and a stream that prints.
    std::string error;
    EXPECT_FALSE(WriteFileAtomically(path, std::string(8192, 'n'), &error));
    EXPECT_EQ(error, "cannot write " + TemporaryPathFor(path) + ": No space left on device");
    AtomicFileWriter writer;
    ASSERT_TRUE(writer.Open(path)) << writer.Error();
    for (int i = 0; i < 10000; ++i) std::fprintf(writer.Stream(), "line %d\n", i);
    EXPECT_FALSE(writer.Commit());
    EXPECT_EQ(writer.Error(), "cannot write " + TemporaryPathFor(path) + ": No space left on device");
    EXPECT_EQ(writer.Reason(), "No space left on device");
    EXPECT_EQ(FileText(path), "old\n");
    EXPECT_FALSE(fs::exists(TemporaryPathFor(path)));
}

TEST(AtomicFileWriter, AWriterThatIsNotCommittedLeavesTheOldFile) {
    TestFolder folder;
    const std::string path = folder.Path("mesh.ply");
    Put(path, "old\n");
    {
        AtomicFileWriter writer;
        ASSERT_TRUE(writer.Open(path));
        std::fputs("half a mesh", writer.Stream());
        ASSERT_TRUE(writer.Write("and more"));
    }
    EXPECT_EQ(FileText(path), "old\n");
    EXPECT_TRUE(OnlyFileIn(folder.Path(""), "mesh.ply"));
}

// A rename would put a plain file in the place of the FIFO or the device.
TEST(AtomicFileWriter, WhatIsNotARegularFileIsNotReplaced) {
    TestFolder folder;
    const std::string path = folder.Path("shot.png");
    for (OddFile kind : {OddFile::Fifo, OddFile::Device}) {
        ASSERT_TRUE(PutOddFile(kind, path));
        std::string error;
        EXPECT_FALSE(WriteFileAtomically(path, "new\n", &error));
        const std::string replaced = kind == OddFile::Device ? "/dev/zero" : path;
        EXPECT_EQ(error, "cannot replace " + replaced + ": it is not a regular file");
        EXPECT_FALSE(fs::is_regular_file(path));
        EXPECT_TRUE(OnlyFileIn(folder.Path(""), "shot.png"));
    }
}

// A child writes a large file through the writer and is killed mid-write:
// the old file stays whole, and the next write of it removes what the child
// left behind, but not what a running process or another file's write has.
TEST(AtomicFileWriter, AKillMidWriteLeavesTheOldFileAndTheNextWriteClearsUp) {
    TestFolder folder;
    const std::string path = folder.Path("config.cfg");
    const std::string old(100000, 'o');
    Put(path, old);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        AtomicFileWriter writer;
        if (!writer.Open(path)) _exit(2);
        const std::string block(65536, 'n');
        for (;;) {
            if (!writer.Write(block)) _exit(3);
        }
    }
    const std::string childTemporary = path + "." + std::to_string(child) + ".tmp";
    const bool writing = WaitUntil(
        [&] {
            std::error_code missing;
            const uintmax_t size = fs::file_size(childTemporary, missing);
            return !missing && size > 1000000;
        },
        60.0);
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(writing) << "the child never wrote";
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(FileText(path), old);
    EXPECT_TRUE(fs::exists(childTemporary));

    // Process 1 always runs; "other.cfg" is not the file written now.
    const std::string running = path + ".1.tmp";
    const std::string otherFile = folder.Path("other.cfg." + std::to_string(child) + ".tmp");
    Put(running, "running\n");
    Put(otherFile, "other\n");
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(path, "new\n", &error)) << error;
    EXPECT_EQ(FileText(path), "new\n");
    EXPECT_FALSE(fs::exists(childTemporary));
    EXPECT_TRUE(fs::exists(running));
    EXPECT_TRUE(fs::exists(otherFile));
}

}  // namespace
