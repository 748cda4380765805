#include "support/user_folders.h"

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
    const Case cases[] = {
        {"/x", "/home/u", "/x/uzovar", "/x/uzovar"},
        {nullptr, "/home/u", "/home/u/.local/state/uzovar", "/home/u/.config/uzovar"},
        {"relative", "/home/u", "/home/u/.local/state/uzovar", "/home/u/.config/uzovar"},
        {nullptr, nullptr, "", ""},
    };
    for (const Case& c : cases) {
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
    EXPECT_FALSE(MakeFolders(file + "/sub", &error));
    EXPECT_NE(error.find("plain"), std::string::npos) << error;
    EXPECT_FALSE(MakeFolders("", &error));
}

}  // namespace
