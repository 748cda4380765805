// The edit line's operations, each case a starting line with its cursor
// ('|' marks it), the operations applied in order, and the line afterwards.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "console/edit_line.h"

namespace {

// A line with its cursor shown as '|'.
struct Buffer {
    // Filled with zeros, so the text copied in by the constructor is already terminated.
    char text[kEditLineCapacity] = {};
    int32_t length = 0;
    int32_t cursor = 0;

    // "ab|c" becomes the text "abc" with length 3 and cursor 2. The string must contain a '|' and
    // fit the buffer, since neither is checked.
    explicit Buffer(const std::string& marked) {
        const size_t bar = marked.find('|');
        const std::string plain = marked.substr(0, bar) + marked.substr(bar + 1);
        std::memcpy(text, plain.data(), plain.size());
        length = static_cast<int32_t>(plain.size());
        cursor = static_cast<int32_t>(bar);
    }
    std::string Marked() const {
        // Built from length and not from the terminator, so a wrong length shows in the result.
        const std::string s(text, length);
        return s.substr(0, cursor) + "|" + s.substr(cursor);
    }
};

using Operation = std::function<void(EditLine&)>;

struct EditCase {
    const char* name;
    const char* before;
    // Applied from first to last on the same line, each starting where the one before left the
    // cursor.
    std::vector<Operation> operations;
    const char* after;
};

// The operations are held as values so that the table below can list them by name.
const Operation kLeft = [](EditLine& l) { l.Left(); };
const Operation kRight = [](EditLine& l) { l.Right(); };
const Operation kHome = [](EditLine& l) { l.Home(); };
const Operation kEnd = [](EditLine& l) { l.End(); };
const Operation kDelete = [](EditLine& l) { l.Delete(); };
const Operation kBackspace = [](EditLine& l) { l.Backspace(); };
const Operation kWordLeft = [](EditLine& l) { l.WordLeft(); };
const Operation kWordRight = [](EditLine& l) { l.WordRight(); };
const Operation kClearBefore = [](EditLine& l) { l.ClearBeforeCursor(); };
const Operation kClearAfter = [](EditLine& l) { l.ClearAfterCursor(); };
Operation Insert(char c) {
    // The character is captured by value because the returned function runs after Insert has
    // ended.
    return [c](EditLine& l) { l.Insert(c); };
}
Operation Set(const char* text) {
    // Only the pointer is captured, so the text must outlive the operation; string literals do.
    return [text](EditLine& l) { l.Set(text); };
}

TEST(EditLine, OperationsAtTheCursor) {
    // The two word moves stop at different places: WordLeft at the first letter of a word,
    // WordRight just after its last. From "bind  q|", the first WordLeft stops before q and the
    // second crosses both spaces to the start.
    const std::vector<EditCase> cases = {
        {"insert at the end", "ab|", {Insert('c')}, "abc|"},
        {"insert in the middle", "a|c", {Insert('b')}, "ab|c"},
        {"insert at the start", "|bc", {Insert('a')}, "a|bc"},
        {"backspace removes before the cursor", "ab|c", {kBackspace}, "a|c"},
        {"backspace at the start does nothing", "|abc", {kBackspace}, "|abc"},
        {"delete removes under the cursor", "a|bc", {kDelete}, "a|c"},
        {"delete at the end does nothing", "abc|", {kDelete}, "abc|"},
        {"left and right stop at the ends", "|ab", {kLeft, kRight, kRight, kRight}, "ab|"},
        {"home and end", "a|bc", {kHome, Insert('x'), kEnd, Insert('y')}, "xabcy|"},
        {"word left from the end", "bind q quit|", {kWordLeft}, "bind q |quit"},
        {"word left over spaces", "bind  q|", {kWordLeft, kWordLeft}, "|bind  q"},
        {"word left at the start", "|ab", {kWordLeft}, "|ab"},
        {"word right from the start", "|bind q quit", {kWordRight}, "bind| q quit"},
        {"word right from inside a word", "bi|nd q", {kWordRight, kWordRight}, "bind q|"},
        {"ctrl+u clears before", "bind |q quit", {kClearBefore}, "|q quit"},
        {"ctrl+k clears after", "bind |q quit", {kClearAfter}, "bind |"},
        {"recall puts the cursor at the end", "ab|c", {Set("SurfObjCount 5")}, "SurfObjCount 5|"},
        {"empty line edits do nothing", "|",
         {kLeft, kRight, kDelete, kBackspace, kWordLeft, kWordRight, kClearBefore, kClearAfter},
         "|"},
    };
    for (const EditCase& c : cases) {
        Buffer buffer(c.before);
        // The line edits the buffer's own fields through these pointers, so the checks below can
        // read the result from buffer.
        EditLine line(buffer.text, &buffer.length, &buffer.cursor);
        for (const Operation& op : c.operations) op(line);
        EXPECT_EQ(buffer.Marked(), c.after) << c.name;
        // A shortened line must also move its terminator. If it did not, leftover characters would
        // make strlen larger than length.
        EXPECT_EQ(std::strlen(buffer.text), static_cast<size_t>(buffer.length)) << c.name;
    }
}

TEST(EditLine, FullLineIgnoresFurtherCharactersWhereverTheCursorIs) {
    Buffer buffer("|");
    EditLine line(buffer.text, &buffer.length, &buffer.cursor);
    line.Set(std::string(300, 'a').c_str());
    EXPECT_EQ(line.Length(), kEditLineCapacity - 1);
    line.Home();
    EXPECT_FALSE(line.Insert('b'));
    EXPECT_FALSE(line.InsertText("cd"));
    EXPECT_EQ(line.Length(), kEditLineCapacity - 1);
    EXPECT_EQ(buffer.text[0], 'a');
    EXPECT_EQ(buffer.text[kEditLineCapacity - 1], '\0');
    // Room made at the cursor takes the next character there.
    line.Delete();
    EXPECT_TRUE(line.Insert('b'));
    EXPECT_EQ(buffer.text[0], 'b');
}

TEST(EditLine, InconsistentFieldsAreBroughtIntoRange) {
    Buffer buffer("abc|");
    buffer.length = 200;  // left wrong by someone else
    buffer.cursor = -5;
    EditLine line(buffer.text, &buffer.length, &buffer.cursor);
    // The length is brought back to that of the actual text, 3 for "abc", and the negative cursor
    // moves to the start.
    EXPECT_EQ(line.Length(), 3);
    EXPECT_EQ(line.Cursor(), 0);
    buffer.cursor = 99;
    // The cursor is spoiled again and a new EditLine is made on the same buffer: 99 lies past the
    // end and comes back as 3.
    EditLine again(buffer.text, &buffer.length, &buffer.cursor);
    EXPECT_EQ(again.Cursor(), 3);
}

TEST(EditLine, ReplaceBeforeCursorKeepsTheRest) {
    Buffer buffer("Surf| 5");
    EditLine line(buffer.text, &buffer.length, &buffer.cursor);
    // The 0 is where the replaced part begins; it ends at the cursor. "Surf" is swapped for the
    // longer name, " 5" shifts right and the cursor lands after the new text.
    line.ReplaceBeforeCursor(0, "SurfObjCount");
    EXPECT_EQ(buffer.Marked(), "SurfObjCount| 5");
}

// What the prompt line shows of `buffer` through `window`: the marks in
// place of the characters they cover, '|' where the cursor bar stands.
std::string Shown(const Buffer& buffer, const EditLineWindow& window) {
    std::string shown(buffer.text + window.first, window.count);
    if (window.moreBefore) shown.front() = kEditLineMoreBefore;
    if (window.moreAfter) shown.back() = kEditLineMoreAfter;
    return shown.insert(buffer.cursor - window.first, "|");
}

std::vector<Operation> Times(int count, const Operation& operation) {
    return std::vector<Operation>(count, operation);
}

// One editing step and what an eight-column prompt line shows after it.
struct WindowStep {
    std::vector<Operation> operations;
    const char* shown;
};

TEST(EditLineWindow, FollowsTheCursorThroughALongLine) {
    const WindowStep steps[] = {
        {{Set("0123")}, "0123|"},                 // fits: no window
        {{Set("0123456789abcdef")}, "<abcdef|"},  // the end in view, more before
        {Times(6, kLeft), "<|abcdef"},            // moving back leaves the text still
        {{kLeft}, "<|9abcdef"},                   // until the cursor would reach the mark
        {{kHome}, "|0123456>"},                   // the start, more after
        {Times(7, kRight), "<23456|7>"},          // marks at both ends
        {{Insert('x')}, "<3456x|7>"},             // typing inside pushes the window on
        {{kEnd}, "<abcdef|"},
        {{kBackspace, kBackspace}, "<89abcd|"},   // deleting at the end pulls the text in
        {{Set("01234567"), kHome}, "|01234567"},  // a full row of text with the cursor inside
        {{kEnd}, "<234567|"},                     // the cell after it needs a column
        {{Set("")}, "|"},
    };
    Buffer buffer("|");
    EditLine line(buffer.text, &buffer.length, &buffer.cursor);
    int first = 0;
    for (const WindowStep& s : steps) {
        for (const Operation& op : s.operations) op(line);
        const EditLineWindow window = WindowOverEditLine(first, line.Length(), line.Cursor(), 8);
        first = window.first;
        EXPECT_EQ(Shown(buffer, window), s.shown) << "step " << &s - steps + 1;
    }
}

// Over every line length and cursor path in grids of few columns, the cursor
// stands inside the window and off its marks, and the window stays inside
// the line; below three columns there are no marks.
TEST(EditLineWindow, CursorIsAlwaysShownAndNeverOnAMark) {
    for (int columns = 1; columns <= 9; ++columns) {
        for (int length = 0; length <= 20; ++length) {
            int first = 0;
            // Forward, back, and in jumps, so that every previous window is met.
            std::vector<int> path;
            for (int c = 0; c <= length; ++c) path.push_back(c);
            for (int c = length; c >= 0; --c) path.push_back(c);
            for (int c = 0; c <= length; c += 5) path.push_back(length - c);
            for (const int cursor : path) {
                const EditLineWindow w = WindowOverEditLine(first, length, cursor, columns);
                first = w.first;
                const int column = cursor - w.first;
                const std::string where = "columns " + std::to_string(columns) + ", length " +
                                          std::to_string(length) + ", cursor " +
                                          std::to_string(cursor);
                EXPECT_GE(column, w.moreBefore ? 1 : 0) << where;
                EXPECT_LE(column, columns - (w.moreAfter ? 2 : 1)) << where;
                EXPECT_GE(w.first, 0) << where;
                EXPECT_LE(w.first + w.count, length) << where;
                EXPECT_EQ(w.count, std::min(columns, length - w.first)) << where;
                EXPECT_EQ(w.moreBefore, w.first > 0 && columns >= 3) << where;
                EXPECT_EQ(w.moreAfter, w.first + columns < length && columns >= 3) << where;
            }
        }
    }
    EXPECT_EQ(WindowOverEditLine(0, 10, 10, 0).count, 0);
}

}  // namespace
