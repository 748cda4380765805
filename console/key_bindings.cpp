/*
 * Turns the words of a bind line into a binding stored by the keyboard, and hooks that handler
 * into the command registry together with the filter for keys the console claims.
 */
#include "console/key_bindings.h"

#include "console/app_cvars.h"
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

void RunBind(int argc, const char* const* argv) {
    if (argc < 3) {
        Printf("usage: Bind <key><state> <func>\n");
        return;
    }
    const char* keyWord = argv[1];
    const char key = keyWord[0];
    // An empty key word has no state character after its terminator.
    const char state = key != '\0' ? keyWord[1] : '\0';
    // "Bind w1 forward" stores key 'w' with KeyDown and the command "forward"; plain "w" passes
    // the terminator, which falls to KeyPressed.
    if (keyboard != nullptr) keyboard->SetBinding(key, BindStateFromChar(state), argv[2]);
}

void InstallBindCommand() {
    consoleCvars().bindCommand.SetCallback(RunBind);
    if (keyboard != nullptr) keyboard->SetBindingFilter(ConsoleClaimsKey);
}
