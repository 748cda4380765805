// How the console text is split into the rows drawn above the prompt line.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "console/console_draw_rows.h"

namespace {

// The rows of `text`, bottom-up, as strings.
std::vector<std::string> Rows(const std::string& text, int width) {
    // The walker starts at the end of the text, and each row is an offset and a length into it, so
    // `text` has to stay unchanged while rows are cut from it.
    ConsoleRowWalker walker(text.data(), static_cast<int>(text.size()), width);
    std::vector<std::string> rows;
    ConsoleTextRow row;
    // The cap turns a walker that never finishes into a failed comparison instead of a hang.
    while (walker.Next(&row) && rows.size() < 1000)
        rows.push_back(text.substr(row.start, row.length));
    return rows;
}

using RowList = std::vector<std::string>;

struct RowCase {
    const char* name;
    std::string text;
    int width;
    // The lowest row comes first, in the order the walker gives them.
    RowList rows;
};

// The letters repeat after 26, so with 'a' or 'A' the text holds no space to wrap at.
std::string Letters(int n, char first) {
    std::string s;
    for (int i = 0; i < n; ++i) s += static_cast<char>(first + i % 26);
    return s;
}

TEST(ConsoleRows, SplitsTextIntoRowsFromTheEnd) {
    // At width 80 the rows are cut from the end: 200 - 80 = 120, then 120 - 80 = 40, which leaves
    // the short row of 40 at the top.
    const std::string line200 = Letters(200, 'A');
    // Some literals are cut in two because a hex escape takes in every hex digit after it: \x02
    // would swallow the "ef". In the "usage:" case the last 12 characters are "e WORD VALUE",
    // which would split "Console", so the row begins after the space instead.
    const RowCase cases[] = {
        {"empty text", "", 80, {}},
        {"single line", "hello", 80, {"hello"}},
        {"trailing break gives an empty lowest row", "hello\n", 80, {"", "hello"}},
        {"long line wraps",
         line200,
         80,
         {line200.substr(120, 80), line200.substr(40, 80), line200.substr(0, 40)}},
        {"blank lines inside give no rows", "a\n\nb\n", 80, {"", "b", "a"}},
        {"leading breaks give no rows", "\n\nx", 80, {"x"}},
        {"exact width gives one row", Letters(80, 'a'), 80, {Letters(80, 'a')}},
        {"other control bytes end rows",
         "ab\tcd\x01\x02"
         "ef",
         80,
         {"ef", "cd", "ab"}},
        {"bytes of 128 and more are not drawn",
         "ab\xc3\xa9"
         "cd",
         80,
         {"cd", "ab"}},
        {"DEL is printable",
         "a\x7f"
         "b",
         80,
         {"a\x7f"
          "b"}},
        {"narrow grid", "abcdefg\nhi", 3, {"hi", "efg", "bcd", "a"}},
        {"zero width shows nothing", "abc", 0, {}},
        // Lines wrap at spaces; the spaces at a wrap are drawn in no row.
        {"wraps before a word that would be split",
         "usage: Console WORD VALUE",
         12,
         {"WORD VALUE", "Console", "usage:"}},
        {"wraps after a word that ends the row", "abcd efgh", 5, {"efgh", "abcd"}},
        {"a run of spaces at a wrap is dropped", "ab   cd  ef", 4, {"ef", "cd", "ab"}},
        {"a word longer than a row is still split",
         "go " + Letters(12, 'a') + " on",
         5,
         {"on", "hijkl", "cdefg", "go ab"}},
        {"indentation of an unwrapped line stays", "x\n  indented", 80, {"  indented", "x"}},
        {"spaces at a wrap give no empty row", "\n    abcdef", 6, {"abcdef"}},
        {"a wrapping line's last spaces take no room", "abcd efgh   ", 4, {"efgh", "abcd"}},
        {"a line of spaces longer than a row is one empty row",
         "a\n" + std::string(9, ' '),
         4,
         {"", "a"}},
        {"negative width shows nothing", "abc", -4, {}},
    };
    for (const RowCase& c : cases) {
        EXPECT_EQ(Rows(c.text, c.width), c.rows) << c.name;
    }
}

// Over many texts of short words, spaces and line breaks: every character
// but a space is drawn once and in order, every row fits the grid, and a
// word is split only by a row that holds no space to wrap at.
TEST(ConsoleRows, WrappingLosesNoCharacterAndSplitsOnlyLongWords) {
    // A fixed seed gives the same texts in every run, so a failure can be repeated.
    unsigned seed = 12345;
    const auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        // The lowest bits of such a generator repeat after a few steps, and the small remainders
        // taken below would show it, so higher bits are used.
        return (seed >> 16) & 0x7fff;
    };
    for (int round = 0; round < 2000; ++round) {
        const int width = 1 + static_cast<int>(next() % 9);
        std::string text;
        // Lengths run from 0 to 39, so empty texts are tried too.
        const int length = static_cast<int>(next() % 40);
        // Two of the eight characters are spaces and one is a break, which keeps words short and
        // makes runs of spaces common.
        for (int i = 0; i < length; ++i) text += "ab  \nxyz"[next() % 8];
        ConsoleRowWalker walker(text.data(), static_cast<int>(text.size()), width);
        std::vector<ConsoleTextRow> rows;
        ConsoleTextRow row;
        while (walker.Next(&row) && rows.size() < 1000) rows.push_back(row);
        std::string drawn, expected;
        // Rows come bottom-up, so they are joined in reverse to get reading order.
        for (auto r = rows.rbegin(); r != rows.rend(); ++r) {
            drawn += text.substr(r->start, r->length);
        }
        for (char c : text) {
            if (c != ' ' && c != '\n') expected += c;
        }
        // Spaces inside a row are drawn but those at a wrap are not, so they are left out on both
        // sides. Breaks are not removed here, so one drawn by mistake would fail the comparison.
        drawn.erase(std::remove(drawn.begin(), drawn.end(), ' '), drawn.end());
        EXPECT_EQ(drawn, expected) << "\"" << text << "\" width " << width;
        for (const ConsoleTextRow& r : rows) {
            EXPECT_LE(r.length, width) << "\"" << text << "\" width " << width;
            // A row splits a word when it starts in the middle of one. The test for start 0 must
            // come first, as it guards the index before it.
            const bool splitsAWord = r.start > 0 && text[r.start - 1] != ' ' &&
                                     text[r.start - 1] != '\n' && text[r.start] != ' ';
            if (splitsAWord) {
                // Rows fill from the bottom, so the lower row decides the split. In "go
                // abcdefghijkl on" at width 5, "cdefg" may start inside the word because it has no
                // space to start after.
                EXPECT_EQ(text.substr(r.start, r.length).find(' '), std::string::npos)
                    << "\"" << text << "\" width " << width;
            }
        }
    }
}

}  // namespace
