// The console object and its bounded text.

#include <cstring>
#include <string>

#include "tests/console/console_test_fixture.h"

namespace {

using ConsoleText = ConsoleTest;

// Fills the console text with `length` characters: numbered lines, so that
// any character dropped or duplicated at the wrong place shows.
std::string FillText(size_t length) {
    std::string filled;
    for (int line = 0; filled.size() < length; ++line) {
        filled += "line " + std::to_string(line) + "\n";
    }
    filled.resize(length);
    std::memcpy(console->text, filled.c_str(), filled.size() + 1);
    return filled;
}

TEST_F(ConsoleText, StartsEmptyAndClosed) {
    EXPECT_EQ(console->historyCursor, 0);
    EXPECT_EQ(console->inputLength, 0);
    EXPECT_EQ(console->font, nullptr);
    EXPECT_FALSE(console->open);
    EXPECT_EQ(Text(), "");
    for (const auto& line : console->lines) {
        EXPECT_EQ(line[0], '\0');
    }
}

TEST_F(ConsoleText, PrintfFormatsAndAppends) {
    Printf("a %d %s\n", 12, "b");
    Printf("%s", "");
    Printf("%.2f", 0.5);
    EXPECT_EQ(Text(), "a 12 b\n0.50");
}

TEST_F(ConsoleText, NothingIsPrintedWithoutAConsole) {
    Console* kept = console;
    console = nullptr;
    Printf("lost %d\n", 1);
    console = kept;
    EXPECT_EQ(Text(), "");
}

TEST_F(ConsoleText, LongFormattedTextIsCutTo1023Characters) {
    const std::string longText(2000, 'x');
    Printf("%s", longText.c_str());
    EXPECT_EQ(Text(), longText.substr(0, kPrintBufferSize - 1));
}

TEST_F(ConsoleText, FullTextDropsAsManyOldCharactersAsArrive) {
    const size_t capacity = kConsoleTextSize - 1;
    const std::string added(500, '+');

    // Fits exactly: nothing is dropped.
    std::string before = FillText(capacity - added.size());
    Printf("%s", added.c_str());
    EXPECT_EQ(Text(), before + added);

    // One character too many: the first 500 go, the length stays.
    before = FillText(capacity - added.size() + 1);
    Printf("%s", added.c_str());
    EXPECT_EQ(Text(), before.substr(added.size()) + added);
    EXPECT_EQ(Text().size(), before.size());

    // Full: still the same length after many more prints.
    before = FillText(capacity);
    for (int i = 0; i < 100; ++i) {
        Printf("%d\n", i);
    }
    EXPECT_EQ(Text().size(), capacity);
    EXPECT_EQ(Text().substr(Text().size() - 6), "98\n99\n");
}

TEST_F(ConsoleText, AppendTextLongerThanTheBufferKeepsItsEnd) {
    FillText(100);
    std::string huge;
    for (int i = 0; huge.size() < 20000; ++i) {
        huge += std::to_string(i) + ",";
    }
    console->AppendText(huge.c_str());
    EXPECT_EQ(Text(), huge.substr(huge.size() - (kConsoleTextSize - 1)));
    console->AppendText(nullptr);
    EXPECT_EQ(Text().size(), static_cast<size_t>(kConsoleTextSize - 1));
}

// Stands in for the font: only its address is used.
int fakeFontStorage;
Texture* deletedFont = nullptr;
void RecordFontDeletion(Texture* font) {
    deletedFont = font;
}

TEST(ConsoleLifetime, DestructorHandsTheFontToTheDeleter) {
    Texture* fakeFont = reinterpret_cast<Texture*>(&fakeFontStorage);
    Console::FontDeleter saved = Console::fontDeleter;
    Console::fontDeleter = RecordFontDeletion;
    {
        Console owner;
        owner.font = fakeFont;
    }
    { Console withoutFont; }
    Console::fontDeleter = saved;
    EXPECT_EQ(deletedFont, fakeFont);
}

TEST(ConsoleLifetime, DestroyedConsoleIsNoLongerTheOneThatPrintfWritesTo) {
    Console kept;
    {
        Console current;
        console = &current;
    }
    EXPECT_EQ(console, nullptr);
    Printf("after the console is gone\n");  // must not reach the destroyed object

    // Destroying a console that is not the current one leaves the current one.
    console = &kept;
    { Console other; }
    EXPECT_EQ(console, &kept);
    console = nullptr;
}

}  // namespace
