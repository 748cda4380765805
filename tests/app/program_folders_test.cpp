// Where the real program reads and writes when started from a folder that
// does not hold its data: it reads the build's data folder, and the log goes
// to the folder it was started in, or to the user's state folder when that
// folder is read-only.

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/harness/program_run.h"
#include "tests/harness/x_window.h"
#include "tests/harness/file_text.h"

namespace fs = std::filesystem;

namespace {

// Generous: a sanitizer build starts slowly on a loaded machine.
constexpr double kExitSeconds = 60.0;

// The account a root test run drops to, so that a read-only folder is
// read-only for the program too.
constexpr long kNobody = 65534;

// "+log +camSpeed +quit": log, print one setting into the log, and quit
// before the first frame.
const std::vector<std::string> kLogAndQuit = {"+log", "+camSpeed", "+quit"};

// Folders that any user may enter, removed with their contents at the end.
class ProgramFolders : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!XWindowProbe().Connected()) GTEST_SKIP() << "no display";
        std::string pattern = testing::TempDir() + "uz_folders_XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        chmod(root.c_str(), 0755);
    }
    void TearDown() override {
        if (root.empty()) return;
        std::error_code ignored;
        for (const auto& entry : fs::recursive_directory_iterator(root, ignored)) {
            if (entry.is_directory(ignored)) chmod(entry.path().c_str(), 0777);
        }
        fs::remove_all(root, ignored);
    }

    fs::path Folder(const std::string& name, fs::perms permissions) {
        const fs::path path = root / name;
        fs::create_directories(path);
        fs::permissions(path, permissions);
        return path;
    }

    // Runs the program in `working` with kLogAndQuit and waits for its exit.
    void RunLogAndQuit(const fs::path& working, ProgramRun::Options options, ProgramRun* program) {
        options.arguments = kLogAndQuit;
        ASSERT_TRUE(program->StartWith(UZ_PROGRAM, working.string(), options));
        int code = -1;
        ASSERT_TRUE(program->WaitForExit(kExitSeconds, &code)) << program->ErrorOutput();
        if (code == 1 && options.userId != -1 &&
            program->ErrorOutput().find("Failed to create display object") != std::string::npos) {
            GTEST_SKIP() << "the display does not let another user in";
        }
        ASSERT_EQ(code, 0) << program->ErrorOutput();
    }

    fs::path root;
};

TEST_F(ProgramFolders, FromAnEmptyFolderItReadsTheBuildsDataAndWritesWhereItStarted) {
    const fs::path empty = Folder("empty", fs::perms::all);
    ProgramRun program;
    RunLogAndQuit(empty, {}, &program);
    if (HasFatalFailure()) return;
    const std::string data = fs::canonical(UZ_DATA_DIR).string();
    EXPECT_NE(program.ErrorOutput().find("reading data from " + data + " (the build's data folder)"),
              std::string::npos)
        << program.ErrorOutput();
    EXPECT_NE(FileText(empty / "console.txt").find("camSpeed"), std::string::npos);
}

TEST_F(ProgramFolders, FromAReadOnlyFolderTheLogGoesToTheStateFolder) {
    const fs::path readOnly = Folder("read-only", fs::perms(0555));
    const fs::path state = Folder("state", fs::perms::all);
    ProgramRun::Options options;
    options.setVariables = {{"XDG_STATE_HOME", state.string()}};
    if (geteuid() == 0) options.userId = options.groupId = kNobody;
    ProgramRun program;
    RunLogAndQuit(readOnly, options, &program);
    if (IsSkipped() || HasFatalFailure()) return;
    EXPECT_FALSE(fs::exists(readOnly / "console.txt"));
    EXPECT_NE(FileText(state / "uzovar" / "console.txt").find("camSpeed"), std::string::npos)
        << program.ErrorOutput();
}

}  // namespace
