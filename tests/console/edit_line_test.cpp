// The edit line's operations, each case a starting line with its cursor
// ('|' marks it), the operations applied in order, and the line afterwards.

#include <gtest/gtest.h>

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
    // Set cuts the 300 characters to what fits, leaving the last place for the terminator.
    line.Set(std::string(300, 'a').c_str());
    EXPECT_EQ(line.Length(), kEditLineCapacity - 1);
    line.Home();
    // With the cursor at the start, an insertion would have to push the last character out. The
    // new character is ignored instead, so the text still begins with 'a'.
    line.Insert('b');
    line.InsertText("cd");
    EXPECT_EQ(line.Length(), kEditLineCapacity - 1);
    EXPECT_EQ(buffer.text[0], 'a');
    EXPECT_EQ(buffer.text[kEditLineCapacity - 1], '\0');
    // Room made at the cursor takes the next character there.
    line.Delete();
    line.Insert('b');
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

}  // namespace
