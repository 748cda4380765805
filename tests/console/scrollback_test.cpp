// Scrollback bounds, and how a scrolled-back view follows the text that
// arrives while it is read.

#include <gtest/gtest.h>

#include <string>

#include "console/scrollback.h"
#include "tests/harness/console_capture.h"

namespace {

TEST(Scrollback, BoundsOfTheDistance) {
    struct Case {
        int scroll, totalRows, visibleRows, clamped;
    };
    const Case cases[] = {
        {5, 100, 49, 5},    // inside
        {80, 100, 49, 51},  // past the oldest row: it sits in the top row
        {-3, 100, 49, 0},   // below the newest
        {4, 30, 49, 0},     // text shorter than the window: nothing to scroll
        {4, 49, 49, 0},     // exactly the window
        {4, 50, 49, 1},
        {4, 10, 0, 4},      // no visible rows: every row may be scrolled past
        {4, 0, 49, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ClampScroll(c.scroll, c.totalRows, c.visibleRows), c.clamped)
            << c.scroll << " " << c.totalRows << " " << c.visibleRows;
    }
}

TEST(Scrollback, RowsCountAsTheOverlayDrawsThem) {
    struct Case {
        std::string text;
        int width, rows;
    };
    const Case cases[] = {
        {"", 80, 0},
        {"a\n", 80, 2},  // the empty row after the last line break
        {"a\n\n\nb", 80, 2},
        {std::string(200, 'x') + "\n", 80, 4},
        {"abc", 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CountTextRows(c.text.data(), static_cast<int>(c.text.size()), c.width), c.rows)
            << c.text.size() << " bytes, width " << c.width;
    }
}

TEST(Scrollback, NewTextKeepsAScrolledViewOnItsRows) {
    struct Case {
        const char* name;
        int scroll, before, after, expected;
    };
    const Case cases[] = {
        {"at the bottom stays at the bottom", 0, 100, 103, 0},
        {"scrolled moves with the new rows", 5, 100, 103, 8},
        {"limited to the oldest row", 51, 100, 103, 54},
        {"dropped rows at the top pull it back", 60, 120, 110, 50},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScrollAfterText(c.scroll, c.before, c.after, 49), c.expected) << c.name;
    }
}

// The console applies the rule as text is printed.
class ConsoleScrollback : public ::testing::Test {
  protected:
    void SetUp() override {
        console->width = 80;
        console->height = 50;
        for (int i = 0; i < 100; ++i) Printf("line %d\n", i);  // 101 rows
    }
    ConsoleCapture capture_;
};

TEST_F(ConsoleScrollback, ScrollMovesWithinTheText) {
    console->ScrollBy(4);
    EXPECT_EQ(console->scrollRows, 4);
    console->ScrollBy(-10);
    EXPECT_EQ(console->scrollRows, 0);
    console->ScrollToOldest();
    EXPECT_EQ(console->scrollRows, 101 - 49);
    console->ScrollBy(1000);
    EXPECT_EQ(console->scrollRows, 101 - 49);
    console->ScrollToNewest();
    EXPECT_EQ(console->scrollRows, 0);
}

TEST_F(ConsoleScrollback, PrintingWhileScrolledDoesNotYankTheView) {
    console->ScrollBy(4);
    Printf("one\ntwo\n");
    EXPECT_EQ(console->scrollRows, 6);
    Printf("no line break");  // continues the empty last row
    EXPECT_EQ(console->scrollRows, 6);
    console->ScrollToNewest();
    Printf("three\n");
    EXPECT_EQ(console->scrollRows, 0);
}

TEST_F(ConsoleScrollback, AFullBufferKeepsTheViewInBounds) {
    console->ScrollToOldest();
    // Far more than the buffer holds: the oldest rows go.
    for (int i = 0; i < 2000; ++i) Printf("%d\n", i);
    const int rows = CountTextRows(console->text, static_cast<int>(std::strlen(console->text)), 80);
    EXPECT_EQ(console->scrollRows, MaxScroll(rows, 49));
}

}  // namespace
