// The command interpreter: tokenising, running a line, and "listcmds".

#include "console/command.h"

#include "console/console.h"
#include "console/cvar.h"
#include "console/name_pattern.h"
#include "console/name_suggestion.h"

namespace {

// One fixed buffer per word, reused by every line. A handler that runs another line through
// cmdExecLine overwrites the words its own argv points to, so it must copy what it still needs.
char argBuffers[kCmdMaxArgs][kCmdArgSize];
const char* argTable[kCmdMaxArgs];
int argCount = 0;
bool argTableReady = false;
// The last tokenised line as given, and where each of its words starts in
// it, for cmdRestOfLine. Assigning keeps the text's storage, so lines no
// longer than the longest before allocate nothing.
std::string lineText;
size_t wordStart[kCmdMaxArgs] = {};

}  // namespace

bool cmdInit() {
    for (int i = 0; i < kCmdMaxArgs; ++i) {
        argTable[i] = argBuffers[i];
    }
    argTableReady = true;
    return true;
}

// Splits at single spaces and gives quotes no special meaning. Each extra space makes an empty
// word: "a  b" gives "a", "" and "b", and "a " gives "a" and "". An empty or null line gives one
// empty word.
void cmdTokenize(const char* line) {
    if (line == nullptr) {
        line = "";
    }
    const int lastPos = kCmdArgSize - 1;
    lineText.assign(line);
    argCount = 0;
    wordStart[0] = 0;
    int p = 0;
    for (const char* s = line;; ++s) {
        const char c = *s;
        if (p == 0) wordStart[argCount] = static_cast<size_t>(s - line);
        argBuffers[argCount][p] = c;
        if (p == lastPos) {
            // Word full: cut it and let this character begin the next word.
            argBuffers[argCount][lastPos] = '\0';
            ++argCount;
            // With the table full the rest of the line is dropped from the words, though lineText
            // still holds it.
            if (argCount == kCmdMaxArgs) {
                return;
            }
            p = 0;
            wordStart[argCount] = static_cast<size_t>(s - line);
            argBuffers[argCount][0] = c;
        }
        // After a cut this steps past the character already stored as the first of the new word.
        ++p;
        if (c == '\0') {
            ++argCount;
            return;
        }
        if (c == ' ') {
            argBuffers[argCount][p - 1] = '\0';
            ++argCount;
            if (argCount == kCmdMaxArgs) {
                return;
            }
            p = 0;
        }
    }
}

void cmdExecute() {
    // Tokenising leaves at least one word, so the count is 0 only before the first line.
    if (argCount == 0) {
        return;
    }
    if (!argTableReady) {
        cmdInit();
    }
    Cvar* cvar = cvarFind(argTable[0]);
    if (cvar == nullptr) {
        Printf("unknown cvar \"%s\"\n", argTable[0]);
        const char* suggestion = SuggestName(argTable[0]);
        if (suggestion != nullptr) Printf("did you mean \"%s\"?\n", suggestion);
        return;
    }
    cvar->Exec(argCount, argTable);
}

void cmdExecLine(const char* line) {
    cmdTokenize(line);
    cmdExecute();
}

int cmdArgc() {
    return argCount;
}

// Fills the table if needed, so its pointers are valid even before the first line.
const char* const* cmdArgv() {
    if (!argTableReady) {
        cmdInit();
    }
    return argTable;
}

std::string cmdRestOfLine(int argc, const char* const* argv, int index) {
    if (index < 0 || index >= argc) return std::string();
    // The same table and count mean the last line, whose own text is returned. Joining the words
    // instead would put a space where a long word was cut and lose whatever did not fit the table.
    if (argTableReady && argv == argTable && argc == argCount) {
        return lineText.substr(wordStart[index]);
    }
    std::string text = argv[index];
    for (int i = index + 1; i < argc; ++i) {
        text += ' ';
        text += argv[i];
    }
    return text;
}

// Prints names in registry order; words after the pattern are ignored.
void RunListCmds(int argc, const char* const* argv) {
    const char* pattern = argc >= 2 ? argv[1] : "";
    const int count = cvarCount();
    for (int i = 0; i < count; ++i) {
        const char* name = cvarAt(i)->Name();
        if (NameMatchesPattern(name, pattern)) {
            Printf("%s\n", name);
        }
    }
}
