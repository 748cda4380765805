// Tab completion: names, second words from declared choices, and file
// choices read from a real folder.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "console/completion.h"
#include "console/console_commands.h"
#include "tests/harness/console_capture.h"
#include "tests/harness/test_folder.h"

namespace {

// '|' marks the cursor in a line.
struct Marked {
    // The text with the bar taken out.
    std::string line;
    // Index in `line` where the bar stood, which is also the number of characters before the
    // cursor.
    int cursor;
};
Marked Split(const std::string& marked) {
    // "qu| 1" becomes "qu 1" with the cursor at 2. The text must hold a bar: without one, find
    // gives npos, the line would be doubled and the cursor would be -1.
    const size_t bar = marked.find('|');
    return {marked.substr(0, bar) + marked.substr(bar + 1), static_cast<int>(bar)};
}
// The reverse of Split, so results can be compared in the same marked form.
std::string Join(const Completion& c) {
    return c.line.substr(0, c.cursor) + "|" + c.line.substr(c.cursor);
}

// Returns every colour whatever has been typed, which leaves matching the prefix to CompleteLine.
// The capital in "Greige" tests matching without regard to case.
ArgumentChoices Colours(const std::string&) {
    ArgumentChoices choices;
    choices.words = {"red", "green", "grey", "Greige"};
    return choices;
}

TEST(Completion, NamesAndSecondWords) {
    const ConsoleCapture capture;  // the registry with the console's names
    SetArgumentChoices("paint", Colours);
    struct Case {
        const char* before;
        const char* after;
        std::vector<std::string> listed;
    };
    // A single match is completed and followed by a space; several are extended to their common
    // start and listed, capitals before small letters. For "paint g", "Greige", "green" and "grey"
    // share "gre", and the typed small g is kept.
    const std::vector<Case> cases = {
        {"listc|", "listcmds |", {}},
        {"LISTC|", "listcmds |", {}},                          // case ignored, name's spelling
        {"disp|", "displayFPS |", {}},
        {"cam|", "cam|", {"camRot", "camSpeed", "cameraKeys"}},
        {"cu|", "cu|", {"cullFace", "currentFPS"}},
        {"qu| 1", "quit | 1", {}},                             // text after the cursor stays
        {"zzz|", "zzz|", {}},                                  // no match: nothing changes
        {"|", "|", {}},
        // The typed part keeps its case; the common rest is added.
        {"paint g|", "paint gre|", {"Greige", "green", "grey"}},
        {"paint gre|", "paint gre|", {"Greige", "green", "grey"}},
        {"paint gree|", "paint green |", {}},
        {"paint red |", "paint red |", {}},                    // third word: not completed
        {"quit g|", "quit g|", {}},                            // no declared choices
    };
    for (const Case& c : cases) {
        const Marked m = Split(c.before);
        const Completion done = CompleteLine(m.line, m.cursor);
        EXPECT_EQ(Join(done), c.after) << c.before;
        EXPECT_EQ(done.candidates, c.listed) << c.before;
    }
    // Taking the choices away must stop the completion that gave "paint green" above. The
    // declaration is not tied to `capture`, so it is removed by hand.
    SetArgumentChoices("paint", nullptr);
    EXPECT_EQ(Join(CompleteLine("paint gree", 10)), "paint gree|");
}

// Runs in a folder of its own, so the listing is known.
class FileCompletion : public ::testing::Test {
  protected:
    void SetUp() override {
        // The working folder belongs to the whole process, so the old one is saved before the
        // change and TearDown can return to it.
        previous_ = std::filesystem::current_path();
        root_ = folder_.Path("work");
        std::filesystem::create_directories(root_);
        std::filesystem::current_path(root_);
        // The names cover an extension in capitals, one that no filter below asks for, a hidden
        // file, and folders with files of their own.
        for (const char* name : {"font.bmp", "Font2.BMP", "notes.txt", ".hidden.bmp",
                                 "ConsoleData/Font.bmp", "Sky/duskft.tga", "Sky/duskbk.tga",
                                 "Sky/nightft.tga", "Sky/readme.txt"}) {
            folder_.Write("work/" + std::string(name), {});
        }
    }
    // Runs before the members are destroyed, so the process has left the folder by the time
    // `folder_` goes.
    void TearDown() override { std::filesystem::current_path(previous_); }

    // A directory listing has no fixed order, so both sides are compared sorted.
    static std::vector<std::string> Sorted(std::vector<std::string> words) {
        std::sort(words.begin(), words.end());
        return words;
    }

    TestFolder folder_;
    std::string root_;
    std::filesystem::path previous_;
};

TEST_F(FileCompletion, FilesAndFoldersOfTheFolderTheWordNames) {
    // Folders pass any extension filter and end in a slash, so completion can go on inside them.
    // Extensions match in any case, and hidden names appear only for a word starting with a dot.
    EXPECT_EQ(Sorted(FileChoices("", {".bmp", ".tga"}).words),
              (std::vector<std::string>{"ConsoleData/", "Font2.BMP", "Sky/", "font.bmp"}));
    EXPECT_EQ(Sorted(FileChoices("Sky/", {".tga"}).words),
              (std::vector<std::string>{"Sky/duskbk.tga", "Sky/duskft.tga", "Sky/nightft.tga"}));
    // The other names are still returned for ".", so narrowing them to the typed prefix is not
    // done here.
    EXPECT_EQ(Sorted(FileChoices(".", {".bmp"}).words),
              (std::vector<std::string>{".hidden.bmp", "ConsoleData/", "Font2.BMP", "Sky/",
                                        "font.bmp"}));
    // An empty extension list lets every file through.
    EXPECT_EQ(Sorted(FileChoices("", {}).words),
              (std::vector<std::string>{"ConsoleData/", "Font2.BMP", "Sky/", "font.bmp",
                                        "notes.txt"}));
    EXPECT_TRUE(FileChoices("nowhere/", {}).words.empty());
    // The sides of one sky fold into one name: duskft and duskbk give "dusk" once. readme.txt
    // gives none.
    EXPECT_EQ(Sorted(SkyNameChoices("Sky/").words), (std::vector<std::string>{"dusk", "night"}));
    EXPECT_TRUE(SkyNameChoices("nowhere/").words.empty());
}

TEST_F(FileCompletion, TheConsolesCommandsCompleteTheirArguments) {
    ConsoleCapture capture;
    // The commands declare their argument choices as their handlers go in.
    InstallConsoleCommands();
    struct Case {
        const char* before;
        const char* after;
    };
    // File names match by case, so "f" finds only font.bmp although Font2.BMP is there too.
    // Subcommands ignore case and take their declared spelling, turning "IDLEV" into "idlevis".
    // "playt" is long enough to rule out "play".
    const Case cases[] = {
        {"ConsoleFont f|", "ConsoleFont font.bmp |"},
        {"ConsoleFont Cons|", "ConsoleFont ConsoleData/|"},       // a folder: no space
        {"ConsoleFont ConsoleData/|", "ConsoleFont ConsoleData/Font.bmp |"},
        {"ConsoleFont F|", "ConsoleFont Font2.BMP |"},            // file names keep their case
        {"log n|", "log notes.txt |"},
        {"Console dr|", "Console dropt|"},                        // droptime, droptype
        {"Console IDLEV|", "Console idlevis |"},
        {"cdAudio playt|", "cdAudio playthru |"},
        {"cdAudio e|", "cdAudio eject |"},
    };
    for (const Case& c : cases) {
        const Marked m = Split(c.before);
        EXPECT_EQ(Join(CompleteLine(m.line, m.cursor)), c.after) << c.before;
    }
}

}  // namespace
