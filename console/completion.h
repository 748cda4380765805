#pragma once
// Tab completion of the console's edit line. The word before the cursor is
// completed: the first word from the registered command and setting names,
// the second from the choices its command declares (SetArgumentChoices).
// Later words are not completed.

#include <cstddef>
#include <string>
#include <vector>

// The words a command's argument may be, for a partly typed `partial`
// (file choices use it to pick the folder to list). Matching ignores case
// when `ignoreCase` is set (setting words), else it is exact (file names).
struct ArgumentChoices {
    std::vector<std::string> words;
    bool ignoreCase = true;
};
using ChoiceLister = ArgumentChoices (*)(const std::string& partial);

// Choices from a fixed list of words (a command's sub-commands or setting
// words), matched ignoring case as their handlers compare them.
template <size_t N>
ArgumentChoices WordChoices(const char* const (&words)[N]) {
    ArgumentChoices choices;
    choices.words.assign(words, words + N);
    choices.ignoreCase = true;
    return choices;
}

// Most commands with declared argument choices; a further declaration is
// ignored.
constexpr int kMaxChoiceCommands = 16;

// Declares (or with null removes) the argument choices of `command` (a
// name that lives as long as the program, compared exactly).
void SetArgumentChoices(const char* command, ChoiceLister lister);

// What one Tab does to a line.
struct Completion {
    std::string line;                     // the edit line afterwards
    int cursor = 0;                       // its cursor afterwards
    std::vector<std::string> candidates;  // when several match: all of them, to list
};

// Completes `line` at `cursor` (clamped to the line); an empty first word is
// not completed. One match replaces the
// word before the cursor and is followed by a space (not after a folder
// ending in "/", which the next Tab continues into); several matches extend
// the word to their longest common prefix and are all returned in
// `candidates`, sorted (the typed part keeps its case, a single match takes
// the match's spelling); no match changes nothing. Text after the cursor
// stays as it is.
Completion CompleteLine(const std::string& line, int cursor);

// Choice listers for the console's own commands.
// The files and folders (with a trailing "/") that `partial` may continue
// into, read from the folder it names (the working folder when it names
// none), each returned with that folder's part of `partial` in front.
// Files are kept only when their name ends in one of `extensions` (any
// case); an empty list keeps every file. Hidden entries are left out unless
// `partial` already starts their name with ".".
ArgumentChoices FileChoices(const std::string& partial, const std::vector<std::string>& extensions);
// The sky names in `folder`: each name for which a file <name>ft.tga exists
// (the first of the six faces "SkyTex" reads).
ArgumentChoices SkyNameChoices(const std::string& folder);
