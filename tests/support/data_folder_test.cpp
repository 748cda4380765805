/*
 * Checks how the program finds its data folder and resolves names in it. A folder counts once it
 * holds every marker file; the candidates are tried in order of preference, and the index of the
 * first that qualifies is returned. DataPath then joins relative names to the folder that
 * SetDataFolder stored, which is state shared by the whole process.
 */
#include "support/data_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/harness/test_folder.h"

namespace {

// The full path of a folder inside `folder`, created.
std::string MadeFolder(const TestFolder& folder, const std::string& relative) {
    // The final dot is a path component of its own, so parent_path drops just that and returns the
    // folder without a trailing slash.
    const std::string path = folder.Path(relative + "/.");
    std::filesystem::create_directories(path);
    return std::filesystem::path(path).parent_path().string();
}

TEST(DataFolder, HoldsTheDataOnlyWithEveryMarkerFile) {
    TestFolder folder;
    const std::string data = MadeFolder(folder, "data");
    EXPECT_FALSE(HoldsDataFiles(data));
    folder.Write("data/font.bmp", Bytes{1});
    EXPECT_FALSE(HoldsDataFiles(data)) << "one marker file is not enough";
    MadeFolder(folder, "data/texture.bmp");  // a folder of that name does not count
    EXPECT_FALSE(HoldsDataFiles(data));
    EXPECT_FALSE(HoldsDataFiles(""));
}

TEST(DataFolder, PrefersTheWorkingFolderThenTheInstalledFolderThenTheBuild) {
    TestFolder folder;
    const std::string working = MadeFolder(folder, "work");
    const std::string binFolder = MadeFolder(folder, "prefix/bin");
    const std::string installedFolder = MadeFolder(folder, "prefix/share/uzovar");

    const std::vector<DataFolderCandidate> candidates = DataFolderCandidates(working, binFolder);
    ASSERT_EQ(candidates.size(), 3u);
    EXPECT_EQ(candidates[0].path, working);
    EXPECT_EQ(candidates[1].path, installedFolder) << "found as ../share/uzovar, normalised";
    EXPECT_EQ(candidates[2].what, "build's data folder");

    // The build's folder is the source tree's data/, which holds the data.
    EXPECT_EQ(FirstHoldingData(candidates), 2);
    for (const char* name : {"font.bmp", "texture.bmp"}) {
        folder.Write(std::string("prefix/share/uzovar/") + name, Bytes{1});
    }
    EXPECT_EQ(FirstHoldingData(candidates), 1);
    for (const char* name : {"font.bmp", "texture.bmp"}) {
        folder.Write(std::string("work/") + name, Bytes{1});
    }
    EXPECT_EQ(FirstHoldingData(candidates), 0);
    EXPECT_EQ(FirstHoldingData({}), -1);
}

TEST(DataFolder, DataPathResolvesRelativeNamesInTheChosenFolder) {
    SetDataFolder("");
    EXPECT_EQ(DataPath("autoexec.cfg"), "autoexec.cfg");
    SetDataFolder("/usr/share/uzovar");
    EXPECT_EQ(DataPath("autoexec.cfg"), "/usr/share/uzovar/autoexec.cfg");
    EXPECT_EQ(DataPath("WorldData/Sky/duskbk.tga"), "/usr/share/uzovar/WorldData/Sky/duskbk.tga");
    // An absolute name is returned as it is, without the data folder in front.
    EXPECT_EQ(DataPath("/etc/other.cfg"), "/etc/other.cfg");
    // Resets the shared setting so that the folder used here does not carry over into later tests
    // in the same process.
    SetDataFolder("");
}

}  // namespace
