#pragma once
// The command interpreter: splits one line into words and runs the cvar
// named by the first word. The words live in fixed buffers shared by every
// line; they stay valid until the next line is tokenised.

#include <string>

// Words kept from one line: when a space ends the 16th word, the rest of the
// line is dropped.
constexpr int kCmdMaxArgs = 16;
// Bytes of one word, terminating NUL included: a word longer than 127
// characters is split, its first 127 characters forming one word and the
// rest starting the next.
constexpr int kCmdArgSize = 128;

// Points the argument table at its buffers; returns true. Running a line
// before it is called does it first.
bool cmdInit();

// Splits `line` (not modified; null reads as an empty line) into words.
// Every space ends a word, so two spaces in a row give an empty word and an
// empty line gives one empty word. No quoting or escaping; tabs belong to
// words.
void cmdTokenize(const char* line);

// Runs the tokenised line: the cvar named by the first word (exact,
// case-sensitive) is run with all the words; an unknown name prints
// "unknown cvar \"<word>\"", then, when a registered name is a near miss of
// the word (see SuggestName), "did you mean \"<name>\"?". Does nothing before
// any line was tokenised.
void cmdExecute();

// cmdTokenize, then cmdExecute: the one entry point for typed lines, key
// bindings and start-up lines.
void cmdExecLine(const char* line);

// Words of the last tokenised line (0 before any line) and the table that
// holds them; entries at cmdArgc() and above hold leftovers of longer lines.
int cmdArgc();
const char* const* cmdArgv();

// The text of a command from its word `index` on, for commands that take
// the rest of their line as one text ("bind"). When `argv` is the
// interpreter's own table (the handler runs a tokenised line), it is the
// last tokenised line as typed from the start of that word to its end:
// spaces, words past the sixteenth and the rest of an over-long word
// included. For any other table it is argv[index] to argv[argc-1] joined by
// single spaces. Empty when index >= argc.
std::string cmdRestOfLine(int argc, const char* const* argv, int index);

// Handler of "listcmds": prints each registered name matching the pattern in
// argv[1] ("*" matches any run of characters; none or an empty pattern
// matches every name), one per line, in registration order.
void RunListCmds(int argc, const char* const* argv);
