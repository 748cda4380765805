// Splitting command lines into words.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/command.h"

namespace {

// Runs a line through the interpreter's tokenizer and copies the resulting words into strings, so
// a test can compare them with an expected list. The tokenizer keeps its result in shared state
// behind cmdArgc and cmdArgv, which later checks read directly, so each must follow the call that
// tokenized its line. The tables pin two limits: sixteen words a line and 127 characters a word.
std::vector<std::string> Words(const std::string& line) {
    cmdInit();
    cmdTokenize(line.c_str());
    std::vector<std::string> words;
    for (int i = 0; i < cmdArgc(); ++i) {
        words.push_back(cmdArgv()[i]);
    }
    return words;
}

std::string Repeat(char c, size_t n) {
    return std::string(n, c);
}

// Spaces go only between words, since a trailing one would add an empty word: a count of 3 gives
// "w1 w2 w3".
std::string NumberedWords(int count) {
    std::string line;
    for (int i = 1; i <= count; ++i) {
        line += (i > 1 ? " w" : "w") + std::to_string(i);
    }
    return line;
}

// Numbering matches NumberedWords, so a count of 16 is also the expected result for a line of 20
// words.
std::vector<std::string> FirstNumbered(int count) {
    std::vector<std::string> words;
    for (int i = 1; i <= count; ++i) {
        words.push_back("w" + std::to_string(i));
    }
    return words;
}

struct TokenCase {
    const char* what;
    std::string line;
    std::vector<std::string> words;
};

TEST(Tokenizer, SplitsLinesIntoWords) {
    // Exactly the longest word: it is closed at 127 characters, before the space or end behind it
    // is seen, which then yields an empty word.
    const std::string w127 = Repeat('a', 127);
    const std::vector<TokenCase> cases = {
        {"empty line gives one empty word", "", {""}},
        {"single word", "quit", {"quit"}},
        {"words split at spaces", "clearColor 1 0", {"clearColor", "1", "0"}},
        {"two spaces give an empty word", "camSpeed  0.2", {"camSpeed", "", "0.2"}},
        {"trailing space gives an empty last word", "quit ", {"quit", ""}},
        {"leading space gives an empty first word", " quit", {"", "quit"}},
        {"tabs belong to words", "a\tb c", {"a\tb", "c"}},
        {"quotes are plain characters", "\"a b\"", {"\"a", "b\""}},
        {"sixteen words kept whole", NumberedWords(16), FirstNumbered(16)},
        {"words after the sixteenth dropped", NumberedWords(20), FirstNumbered(16)},
        {"127 characters then the end add an empty word", w127, {w127, ""}},
        {"127 characters then a space add an empty word", w127 + " x", {w127, "", "x"}},
        {"126 characters stay one word", Repeat('b', 126), {Repeat('b', 126)}},
        {"long word continues as the next word", Repeat('c', 130), {Repeat('c', 127), "ccc"}},
        {"very long word splits into several",
         Repeat('d', 300),
         {Repeat('d', 127), Repeat('d', 127), Repeat('d', 46)}},
        {"long sixteenth word is cut and ends the line",
         std::string("a a a a a a a a a a a a a a a ") + Repeat('e', 200),
         [] {
             // The fifteen short words leave one slot, so 127 of the 200 characters fit and the
             // other 73 are dropped.
             std::vector<std::string> w(15, "a");
             w.push_back(Repeat('e', 127));
             return w;
         }()},
        {"huge line fills at most sixteen words", Repeat('x', 5000),
         std::vector<std::string>(16, Repeat('x', 127))},
    };
    for (const TokenCase& c : cases) {
        EXPECT_EQ(Words(c.line), c.words) << c.what;
    }
}

// A command that takes the rest of its line sees it as typed: spaces, words
// past the sixteenth and the rest of an over-long word included.
TEST(Tokenizer, RestOfLineIsTheLineAsTyped) {
    const std::string longWord = Repeat('z', 200);
    const struct {
        std::string line;
        // Counts from 0 with the command itself as word 0; an index equal to the word count
        // expects an empty rest.
        int index;
        std::string rest;
    } cases[] = {
        {"bind x SurfObjCount 20", 2, "SurfObjCount 20"},
        {"bind x  \"a  b\" ", 2, " \"a  b\" "},
        {"bind x", 2, ""},
        {"bind x ", 2, ""},
        {NumberedWords(20), 14, "w15 w16 w17 w18 w19 w20"},
        {"bind x " + longWord + " end", 2, longWord + " end"},
        {"one", 0, "one"},
    };
    for (const auto& c : cases) {
        // Called only to tokenize the line; the returned copy is not needed.
        Words(c.line);
        EXPECT_EQ(cmdRestOfLine(cmdArgc(), cmdArgv(), c.index), c.rest) << c.line;
    }
    // Words that are not the interpreter's are joined by single spaces.
    const char* const words[] = {"bind", "x", "camSpeed", "0.5"};
    EXPECT_EQ(cmdRestOfLine(4, words, 2), "camSpeed 0.5");
    // Starting at the word count leaves nothing to join.
    EXPECT_EQ(cmdRestOfLine(4, words, 4), "");
}

TEST(Tokenizer, ShorterLineLeavesArgcAtItsOwnWords) {
    // Leaves four words behind, which the next, shorter line must not count as its own.
    Words("one two three four");
    EXPECT_EQ(Words("five").size(), 1u);
    EXPECT_STREQ(cmdArgv()[0], "five");
}

}  // namespace
