/*
 * Works out what one Tab press does to the edit line. CompleteLine finds the word that ends at the
 * cursor, counts the spaces before it to tell a command name from an argument, collects candidate
 * words, filters them by the typed prefix and builds the new line. Candidates for the first word
 * come from the cvar registry; those for the second come from a lister that SetArgumentChoices
 * stored in a fixed table. FileChoices and SkyNameChoices build such lists from folders and leave
 * the matching against the typed name to CompleteLine.
 */
#include "console/completion.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>

#include "console/cvar.h"

namespace {

struct ChoiceEntry {
    // Null marks a free slot, and static storage starts the whole table that way.
    const char* command;
    ChoiceLister lister;
};
ChoiceEntry choiceTable[kMaxChoiceCommands];

ChoiceLister FindLister(const std::string& command) {
    for (const ChoiceEntry& entry : choiceTable) {
        // The null test has to come first, since comparing a std::string with a null pointer is
        // undefined.
        if (entry.command != nullptr && command == entry.command) return entry.lister;
    }
    return nullptr;
}

bool StartsWith(const std::string& word, const std::string& prefix, bool ignoreCase) {
    if (word.size() < prefix.size()) return false;
    if (ignoreCase) return strncasecmp(word.c_str(), prefix.c_str(), prefix.size()) == 0;
    return word.compare(0, prefix.size(), prefix) == 0;
}

bool SameCharacter(char a, char b, bool ignoreCase) {
    if (!ignoreCase) return a == b;
    // tolower accepts only unsigned char values and EOF, so a negative char must be converted
    // first.
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

// The longest prefix all `words` share, spelled as in the first.
std::string CommonPrefix(const std::vector<std::string>& words, bool ignoreCase) {
    // front() needs at least one word; CompleteLine calls this only with two or more.
    std::string prefix = words.front();
    for (const std::string& word : words) {
        size_t n = 0;
        while (n < prefix.size() && n < word.size() && SameCharacter(prefix[n], word[n], ignoreCase)) ++n;
        prefix.resize(n);
    }
    return prefix;
}

ArgumentChoices NameChoices() {
    ArgumentChoices choices;
    const int count = cvarCount();
    for (int i = 0; i < count; ++i) choices.words.push_back(cvarAt(i)->Name());
    // Case is ignored although commands run only under their exact spelling: a single match
    // replaces the typed word with the registered one.
    choices.ignoreCase = true;
    return choices;
}

bool HasExtension(const std::string& name, const std::vector<std::string>& extensions) {
    if (extensions.empty()) return true;
    for (const std::string& extension : extensions) {
        // The name must be longer than the extension, so a file called just ".cfg" does not count
        // as ending in ".cfg".
        if (name.size() > extension.size() &&
            strcasecmp(name.c_str() + name.size() - extension.size(), extension.c_str()) == 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

void SetArgumentChoices(const char* command, ChoiceLister lister) {
    if (command == nullptr) return;
    // The whole table is searched for the command before a free slot is taken; otherwise a slot
    // freed earlier in the table could receive a second entry for it.
    for (ChoiceEntry& entry : choiceTable) {
        if (entry.command != nullptr && std::strcmp(entry.command, command) == 0) {
            entry.lister = lister;
            if (lister == nullptr) entry.command = nullptr;
            return;
        }
    }
    if (lister == nullptr) return;
    for (ChoiceEntry& entry : choiceTable) {
        if (entry.command == nullptr) {
            entry = {command, lister};
            return;
        }
    }
}

Completion CompleteLine(const std::string& line, int cursor) {
    Completion result;
    if (cursor < 0) cursor = 0;
    if (cursor > static_cast<int>(line.size())) cursor = static_cast<int>(line.size());
    result.line = line;
    result.cursor = cursor;

    // Every space ends a word, as the interpreter splits the line.
    const size_t wordStart = line.rfind(' ', cursor == 0 ? std::string::npos : cursor - 1);
    // The search began at cursor - 1, so a space right at the cursor does not count. For "cdAudio
    // ej" with the cursor at 10, the space is at 7, start is 8 and partial is "ej".
    const size_t start = (cursor == 0 || wordStart == std::string::npos) ? 0 : wordStart + 1;
    const std::string partial = line.substr(start, cursor - start);
    // Spaces are counted, not words, so a doubled space makes the next word the third, matching
    // the empty word the interpreter would see.
    const size_t spacesBefore = std::count(line.begin(), line.begin() + start, ' ');

    ArgumentChoices choices;
    if (spacesBefore == 0) {
        // An empty first word would list every name: "listcmds" does that.
        if (partial.empty()) return result;
        choices = NameChoices();
    } else if (spacesBefore == 1) {
        const ChoiceLister lister = FindLister(line.substr(0, line.find(' ')));
        if (lister == nullptr) return result;
        choices = lister(partial);
    } else {
        return result;
    }

    std::vector<std::string> matches;
    for (const std::string& word : choices.words) {
        if (StartsWith(word, partial, choices.ignoreCase)) matches.push_back(word);
    }
    std::sort(matches.begin(), matches.end());
    // unique drops only neighbouring duplicates, so it relies on the sort above.
    matches.erase(std::unique(matches.begin(), matches.end()), matches.end());
    if (matches.empty()) return result;

    // For "cdAudio PL", play and playthru share "play", which gives "PL" + "ay". Every match
    // starts with partial, so the shared prefix is never shorter than it.
    std::string replacement;
    if (matches.size() == 1) {
        replacement = matches.front();
        // back() needs a non-empty word, so listers must not return empty ones.
        if (replacement.back() != '/') replacement += ' ';
    } else {
        // The typed part keeps its spelling; the shared rest follows it.
        replacement = partial + CommonPrefix(matches, choices.ignoreCase).substr(partial.size());
        result.candidates = matches;
    }
    result.line = line.substr(0, start) + replacement + line.substr(cursor);
    // "cdAudio ej" becomes "cdAudio eject " with the cursor at 8 + 6 = 14.
    result.cursor = static_cast<int>(start + replacement.size());
    return result;
}

ArgumentChoices FileChoices(const std::string& partial, const std::vector<std::string>& extensions) {
    namespace fs = std::filesystem;
    ArgumentChoices choices;
    choices.ignoreCase = false;
    const size_t slash = partial.rfind('/');
    // For "maps/le" this is "maps/" and the name part is "le"; keeping the slash lets the words
    // below be rebuilt by plain joining.
    const std::string folderPart = slash == std::string::npos ? "" : partial.substr(0, slash + 1);
    const std::string namePart = slash == std::string::npos ? partial : partial.substr(slash + 1);
    const bool showHidden = !namePart.empty() && namePart[0] == '.';
    std::error_code error;
    const fs::path listed = folderPart.empty() ? fs::path(".") : fs::path(folderPart);
    // With the error code overloads, an unreadable folder gives an empty list instead of an
    // exception, and a failure midway keeps the names found so far.
    for (fs::directory_iterator it(listed, error), end; !error && it != end; it.increment(error)) {
        const fs::directory_entry& entry = *it;
        const std::string name = entry.path().filename().string();
        if (name.empty() || (name[0] == '.' && !showHidden)) continue;
        // A separate error code keeps one entry that cannot be examined from ending the loop; it
        // is then treated as a file.
        std::error_code ignored;
        if (entry.is_directory(ignored)) {
            choices.words.push_back(folderPart + name + "/");
        } else if (HasExtension(name, extensions)) {
            choices.words.push_back(folderPart + name);
        }
    }
    return choices;
}

ArgumentChoices SkyNameChoices(const std::string& folder) {
    namespace fs = std::filesystem;
    // The face "SkyTex" reads first; every sky has it.
    static const char kFirstFaceEnding[] = "ft.tga";
    const size_t endingLength = sizeof kFirstFaceEnding - 1;
    ArgumentChoices choices;
    choices.ignoreCase = false;
    std::error_code error;
    const fs::path listed = folder.empty() ? fs::path(".") : fs::path(folder);
    for (fs::directory_iterator it(listed, error), end; !error && it != end; it.increment(error)) {
        const fs::directory_entry& entry = *it;
        const std::string name = entry.path().filename().string();
        // Requiring a longer name keeps a file called just "ft.tga" from adding an empty word.
        if (name.size() > endingLength &&
            name.compare(name.size() - endingLength, endingLength, kFirstFaceEnding) == 0) {
            choices.words.push_back(name.substr(0, name.size() - endingLength));
        }
    }
    return choices;
}
