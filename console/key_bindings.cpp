#include "console/key_bindings.h"

#include "console/app_cvars.h"
#include "console/command.h"
#include "console/console.h"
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
