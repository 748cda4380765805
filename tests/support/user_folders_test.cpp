/*
 * Checks where the program puts per-user files and its output. The user folders come from the XDG
 * variables or, failing those, from HOME; output goes to the working folder, or to the state
 * folder when the working folder cannot be written. Environment variables and the working folder
 * belong to the whole process, so two scope guards change them and put them back when a test's
 * scope ends.
 */
#include "support/user_folders.h"

#include <unistd.h>

#include "support/output_path.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "tests/harness/test_folder.h"

namespace {

// Sets or unsets an environment variable for one test and restores it after.
class ScopedVariable {
  public:
    ScopedVariable(const char* name, const char* value) : name_(name) {
        const char* old = getenv(name);
        // Copies the old value, because the pointer from getenv may not survive the setenv below.
        // The flag tells a variable that was set but empty from one that was not set at all.
        if (old != nullptr) saved_ = old, hadValue_ = true;
        if (value == nullptr) {
            unsetenv(name);
        } else {
            setenv(name, value, 1);
        }
    }
    ~ScopedVariable() {
        if (hadValue_) {
            setenv(name_, saved_.c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

  private:
    // Only the pointer is kept and the destructor uses it again, so the name must outlive the
    // object, as a string literal does.
    const char* name_;
    std::string saved_;
    bool hadValue_ = false;
};

TEST(UserFolders, FollowTheBaseDirectoryRules) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* state;
        const char* config;
    };
    // The same XDG value goes into both variables. A relative one counts as unset, so the third
    // case expects the same folders under HOME as the second; with neither variable set both
    // results are empty.
    const Case cases[] = {
        {"/x", "/home/u", "/x/uzovar", "/x/uzovar"},
        {nullptr, "/home/u", "/home/u/.local/state/uzovar", "/home/u/.config/uzovar"},
        {"relative", "/home/u", "/home/u/.local/state/uzovar", "/home/u/.config/uzovar"},
        {nullptr, nullptr, "", ""},
    };
    for (const Case& c : cases) {
        // The guards live for one pass of the loop, so each case starts from the original
        // environment.
        ScopedVariable state("XDG_STATE_HOME", c.xdg);
        ScopedVariable config("XDG_CONFIG_HOME", c.xdg);
        ScopedVariable home("HOME", c.home);
        EXPECT_EQ(UserStateFolder(), c.state);
        EXPECT_EQ(UserConfigFolder(), c.config);
    }
}

TEST(UserFolders, MakeFoldersCreatesParentsAndReportsWhy) {
    TestFolder folder;
    const std::string deep = folder.Path("a") + "/b/c";
    std::string error;
    EXPECT_TRUE(MakeFolders(deep, &error)) << error;
    EXPECT_TRUE(std::filesystem::is_directory(deep));
    EXPECT_TRUE(MakeFolders(deep, &error)) << "an existing folder is fine";

    const std::string file = folder.Write("plain", Bytes{'x'});
    // A plain file stands where a parent folder is needed, so creation must fail, and the error
    // has to name that file.
    EXPECT_FALSE(MakeFolders(file + "/sub", &error));
    EXPECT_NE(error.find("plain"), std::string::npos) << error;
    EXPECT_FALSE(MakeFolders("", &error));
}

// Runs the test body with `folder` as the working folder.
class ScopedWorkingFolder {
  public:
    // Saves the old folder before changing it. In the tests the guard is declared after the
    // TestFolder, so the process has left the folder before that object is destroyed.
    explicit ScopedWorkingFolder(const std::string& folder) {
        saved_ = std::filesystem::current_path().string();
        std::filesystem::current_path(folder);
    }
    ~ScopedWorkingFolder() { std::filesystem::current_path(saved_); }

  private:
    std::string saved_;
};

TEST(OutputPath, WorkingFolderWhenWritableElseTheStateFolder) {
    TestFolder folder;
    const std::string writable = folder.Path("work/x");
    const std::string workFolder = std::filesystem::path(writable).parent_path().string();
    const std::string state = folder.Path("state/x");
    const std::string stateBase = std::filesystem::path(state).parent_path().string();
    ScopedVariable stateHome("XDG_STATE_HOME", stateBase.c_str());
    std::string error;
    {
        ScopedWorkingFolder in(workFolder);
        EXPECT_EQ(OutputPath("shot.png", &error), workFolder + "/shot.png");
        EXPECT_EQ(OutputPath("/abs/file", &error), "/abs/file");
        EXPECT_EQ(FullPath("a.txt"), workFolder + "/a.txt");
    }
    // Root is not held back by permission bits, so the fallback below could not be provoked. The
    // checks above have already run by then.
    if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    // Mode 0500 lets the owner list and enter the folder but not create files in it, which forces
    // OutputPath to the state folder. That call also has to create the uzovar folder there, as the
    // next check shows.
    chmod(workFolder.c_str(), 0500);
    {
        ScopedWorkingFolder in(workFolder);
        EXPECT_EQ(OutputPath("shot.png", &error), stateBase + "/uzovar/shot.png") << error;
        EXPECT_TRUE(std::filesystem::is_directory(stateBase + "/uzovar"));
    }
    chmod(workFolder.c_str(), 0700);
}

TEST(OutputPath, TheFolderSetAtStartStaysTheWorkingFolderAfterAMove) {
    TestFolder folder;
    const std::string started = std::filesystem::path(folder.Path("started/x")).parent_path();
    const std::string moved = std::filesystem::path(folder.Path("data/x")).parent_path();
    std::filesystem::create_directories(started);
    std::filesystem::create_directories(moved);
    std::string error;
    // From here on output goes to this folder even though the process moves elsewhere, while
    // FullPath keeps following the current folder.
    SetOutputFolder(started);
    {
        ScopedWorkingFolder in(moved);
        EXPECT_EQ(OutputPath("console.txt", &error), started + "/console.txt") << error;
        // Reads still resolve against where the program is now.
        EXPECT_EQ(FullPath("font.bmp"), moved + "/font.bmp");
    }
    // Clears the process-wide output folder so that later tests do not write into this one.
    SetOutputFolder("");
}

}  // namespace
