// The start of a run: which folder it reads its data from, that it moves
// there, and that written files still go where it was started.

#include "app/data_folder_choice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/data_folder.h"
#include "support/output_path.h"
#include "tests/harness/console_capture.h"
#include "tests/harness/test_folder.h"

namespace fs = std::filesystem;

namespace {

// Starts each test in an empty folder of its own, with console output captured.
class DataFolderChoice : public ::testing::Test {
  protected:
    void SetUp() override {
        // Only the parent of the name "x" is used; no such file is made.
        started = fs::path(folder.Path("started/x")).parent_path().string();
        fs::create_directories(started);
        saved = fs::current_path();
        fs::current_path(started);
    }
    void TearDown() override {
        // The working, output and data folders belong to the whole process, so they are put back
        // for later tests, and the working folder is left before its TestFolder member is
        // destroyed.
        fs::current_path(saved);
        SetOutputFolder("");
        SetDataFolder("");
    }

    TestFolder folder;
    std::string started;
    fs::path saved;
    ConsoleCapture capture;
};

TEST_F(DataFolderChoice, FromAnEmptyFolderItMovesToTheBuildsData) {
    EXPECT_TRUE(ChooseDataFolder("/usr/bin/uzovar"));
    EXPECT_EQ(DataFolder(), UZ_DATA_DIR);
    EXPECT_EQ(fs::current_path(), fs::canonical(UZ_DATA_DIR)) << "data files open by plain names";
    std::string error;
    // Output stays with the starting folder although the process has just moved away from it.
    EXPECT_EQ(OutputPath("console.txt", &error), started + "/console.txt") << error;
    EXPECT_EQ(DataPath("autoexec.cfg"), std::string(UZ_DATA_DIR) + "/autoexec.cfg");

    PrintDataFolderOnConsole();
    EXPECT_EQ(capture.Text(), std::string("Reading data from ") + UZ_DATA_DIR + "\n");
}

TEST_F(DataFolderChoice, AWorkingFolderHoldingTheDataIsReadWhereItIs) {
    // One byte each is enough here: the choice succeeds without the files being valid images.
    folder.Write("started/font.bmp", Bytes{1});
    folder.Write("started/texture.bmp", Bytes{1});
    EXPECT_TRUE(ChooseDataFolder("uzovar"));
    EXPECT_EQ(DataFolder(), started);
    EXPECT_EQ(fs::current_path(), fs::path(started));
}

}  // namespace
