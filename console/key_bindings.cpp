// The key-binding commands: "bind", "listbinds", "unbind" and "unbindall".

#include "console/key_bindings.h"

#include <cstring>

#include "console/command.h"
#include "console/console.h"
#include "console/console_cvars.h"
#include "console/cvar.h"
#include "platform/key_codes.h"
#include "platform/key_state.h"
#include "platform/keyboard_handler.h"

int BindStateFromChar(char state) {
    switch (state) {
        case '0':
        case 'U':
        case 'u':
            return KeyUp;
        case '1':
        case 'D':
        case 'd':
            return KeyDown;
        case '2':
        case 'P':
        case 'p':
            return KeyPressed;
        case '3':
        case 'R':
        case 'r':
            return KeyReleased;
        default:
            return KeyPressed;
    }
}

std::string BindingText(const std::string& rest) {
    const size_t first = rest.find_first_not_of(' ');
    if (first == std::string::npos) return std::string();
    const size_t last = rest.find_last_not_of(' ');
    const size_t length = last - first + 1;
    if (length >= 2 && rest[first] == '"' && rest[last] == '"') {
        return rest.substr(first + 1, length - 2);
    }
    return rest.substr(first, length);
}

void RunBind(int argc, const char* const* argv) {
    if (argc < 3) {
        Printf("usage: Bind <key><state> <func>\n");
        return;
    }
    const char* keyWord = argv[1];
    const char key = keyWord[0];
    // An empty key word has no state character after its terminator.
    const char state = key != '\0' ? keyWord[1] : '\0';
    const std::string text = BindingText(cmdRestOfLine(argc, argv, 2));
    constexpr size_t kLongestText = KeyboardHandler::kBindingLength - 1;
    if (text.size() > kLongestText) {
        Printf(
            "bind %s refused: the line has %zu characters and a binding holds at most %zu; "
            "nothing changed\n",
            keyWord, text.size(), kLongestText);
        return;
    }
    if (keyboard != nullptr) keyboard->SetBinding(key, BindStateFromChar(state), text.c_str());
}

void InstallBindCommand() {
    consoleCvars().bindCommand.SetCallback(RunBind);
    if (keyboard != nullptr) keyboard->SetBindingFilter(ConsoleClaimsKey);
}

namespace {

constexpr char kStateLetters[kKeyStateCount] = {'U', 'D', 'P', 'R'};

// Characters tried when a key has no printable one, in order of preference.
// DEL stands for every character no key types (they all bind code 255).
constexpr char kControlCandidates[] = {'\x7f', '\t', '\x1b', '\b'};

// For every key code, the character BindKeyCharacter gives; 0 for none.
// Built in one pass over the candidates, since each translation searches the
// whole layout.
struct KeyCharacterTable {
    char of[kKeyCodeCount] = {};

    KeyCharacterTable() {
        // Unshifted printable characters first, then shifted ones, then the
        // control characters.
        for (int pass = 0; pass < 2; ++pass) {
            for (int c = '!'; c <= '~'; ++c) {
                const int scan = KeyScanChar(static_cast<char>(c));
                if (scan == kKeyScanNone) continue;
                const bool shifted = (scan & kKeyShiftFlag) != 0;
                if (pass == 0 && shifted) continue;
                Offer(scan & 0xFF, static_cast<char>(c));
            }
        }
        for (char c : kControlCandidates) Offer(KeyScanChar(c) & 0xFF, c);
    }

    void Offer(int code, char c) {
        if (of[code] == '\0') of[code] = c;
    }
};

// Removes the binding of `code` in `state`; true when there was one.
bool ClearBinding(int code, int state) {
    char* text = keyboard->bindings[code][state];
    const bool had = text[0] != '\0';
    text[0] = '\0';
    return had;
}

}  // namespace

char BindKeyCharacter(int code) {
    if (code < 0 || code >= kKeyCodeCount) return '\0';
    return KeyCharacterTable().of[code];
}

char BindStateLetter(int state) {
    return kStateLetters[((state % kKeyStateCount) + kKeyStateCount) % kKeyStateCount];
}

std::vector<std::string> BindingLines(const KeyboardHandler& keys) {
    std::vector<std::string> lines;
    const KeyCharacterTable characters;
    for (int code = 0; code < kKeyCodeCount; ++code) {
        for (int state = 0; state < kKeyStateCount; ++state) {
            const char* command = keys.bindings[code][state];
            if (command[0] == '\0') continue;
            // The table keeps room for the terminator, but a text written
            // into it directly may lack one.
            const std::string text(command, strnlen(command, KeyboardHandler::kBindingLength));
            // Quoted when the text holds a space or a quote, so that "bind"
            // reads exactly this text back (see BindingText).
            const bool quoted = text.find_first_of(" \"") != std::string::npos;
            const std::string line = quoted ? "\"" + text + "\"" : text;
            const char key = characters.of[code];
            if (key == '\0') {
                lines.push_back("// key code " + std::to_string(code) + " state " +
                                BindStateLetter(state) + " runs " + text +
                                "; no key character names it");
            } else {
                lines.push_back(std::string("bind ") + key + BindStateLetter(state) + " " + line);
            }
        }
    }
    return lines;
}

void RunListBinds(int, const char* const*) {
    if (keyboard == nullptr) return;
    const std::vector<std::string> lines = BindingLines(*keyboard);
    if (lines.empty()) Printf("no key bindings\n");
    for (const std::string& line : lines) Printf("%s\n", line.c_str());
}

void RunUnbind(int argc, const char* const* argv) {
    if (argc < 2 || argv[1][0] == '\0') {
        Printf("usage: unbind <key>[<state>]\n");
        return;
    }
    if (keyboard == nullptr) return;
    const char* word = argv[1];
    const int code = KeyScanChar(word[0]) & 0xFF;
    bool removed = false;
    if (word[1] == '\0') {
        for (int state = 0; state < kKeyStateCount; ++state) {
            removed = ClearBinding(code, state) || removed;
        }
    } else {
        removed = ClearBinding(code, BindStateFromChar(word[1]));
    }
    if (!removed) Printf("unbind: %s has no binding\n", word);
}

void RunUnbindAll(int, const char* const*) {
    if (keyboard == nullptr) return;
    for (auto& key : keyboard->bindings) {
        for (auto& text : key) text[0] = '\0';
    }
}

void RegisterBindingCommands() {
    static Cvar listBindsCommand("listbinds", RunListBinds,
                                 "prints every key binding as the bind line that makes it");
    static Cvar unbindCommand("unbind", RunUnbind,
                              "'unbind KEY' removes the key's bindings; 'unbind KEYSTATE' one");
    static Cvar unbindAllCommand("unbindall", RunUnbindAll, "removes every key binding");
    for (Cvar* command : {&listBindsCommand, &unbindCommand, &unbindAllCommand}) {
        if (cvarFind(command->Name()) != command) cvarAddNew(command);
    }
}
