#include "platform/key_translation.h"

#include <SDL.h>

#include "platform/key_codes.h"
#include "platform/keyboard_handler.h"

namespace {

// Code of a key whose symbol is a printable ASCII character, named after the
// character it types unshifted; 0 for other symbols.
int CodeForCharacterSymbol(int symbol) {
    if (symbol >= 'a' && symbol <= 'z') return kKeyA + (symbol - 'a');
    if (symbol >= '0' && symbol <= '9') return kKey0 + (symbol - '0');
    switch (symbol) {
        case ' ':
            return kKeySpace;
        case '`':
            return kKeyBackquote;
        case '-':
            return kKeyMinus;
        case '=':
            return kKeyEquals;
        case '[':
            return kKeyLeftBracket;
        case ']':
            return kKeyRightBracket;
        case '\\':
            return kKeyBackslash;
        case ';':
            return kKeySemicolon;
        case '\'':
            return kKeyQuote;
        case ',':
            return kKeyComma;
        case '.':
            return kKeyPeriod;
        case '/':
            return kKeySlash;
        default:
            return 0;
    }
}

// Code of a non-character key by its symbol; 0 when it is not one of them.
int CodeForSpecialSymbol(int symbol) {
    if (symbol >= SDLK_F1 && symbol <= SDLK_F12) return kKeyF1 + (symbol - SDLK_F1);
    if (symbol >= SDLK_F13 && symbol <= SDLK_F24) return kKeyF1 + 12 + (symbol - SDLK_F13);
    if (symbol >= SDLK_KP_1 && symbol <= SDLK_KP_9) return kKeyPad0 + 1 + (symbol - SDLK_KP_1);
    switch (symbol) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
        case SDLK_RETURN2:
            return kKeyEnter;
        case SDLK_BACKSPACE:
            return kKeyBackspace;
        case SDLK_TAB:
            return kKeyTab;
        case SDLK_ESCAPE:
            return kKeyEscape;
        case SDLK_DELETE:
            return kKeyDelete;
        case SDLK_INSERT:
            return kKeyInsert;
        case SDLK_HOME:
            return kKeyHome;
        case SDLK_END:
            return kKeyEnd;
        case SDLK_PAGEUP:
            return kKeyPageUp;
        case SDLK_PAGEDOWN:
            return kKeyPageDown;
        case SDLK_LEFT:
            return kKeyLeft;
        case SDLK_RIGHT:
            return kKeyRight;
        case SDLK_UP:
            return kKeyUpArrow;
        case SDLK_DOWN:
            return kKeyDownArrow;
        // Key events name the generic modifier, as the classic key-down message
        // does; the left and right codes are left to state queries.
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return kKeyShift;
        case SDLK_LCTRL:
        case SDLK_RCTRL:
            return kKeyControl;
        case SDLK_LALT:
        case SDLK_RALT:
            return kKeyAlt;
        case SDLK_LGUI:
            return kKeyLeftSuper;
        case SDLK_RGUI:
            return kKeyRightSuper;
        case SDLK_APPLICATION:
            return kKeyMenu;
        case SDLK_CAPSLOCK:
            return kKeyCapsLock;
        case SDLK_NUMLOCKCLEAR:
            return kKeyNumLock;
        case SDLK_SCROLLLOCK:
            return kKeyScrollLock;
        case SDLK_PAUSE:
            return kKeyPause;
        case SDLK_PRINTSCREEN:
            return kKeyPrintScreen;
        case SDLK_CLEAR:
            return kKeyClear;
        case SDLK_KP_0:
            return kKeyPad0;
        case SDLK_KP_MULTIPLY:
            return kKeyPadMultiply;
        case SDLK_KP_PLUS:
            return kKeyPadPlus;
        case SDLK_KP_MINUS:
            return kKeyPadMinus;
        case SDLK_KP_PERIOD:
            return kKeyPadPeriod;
        case SDLK_KP_DIVIDE:
            return kKeyPadDivide;
        default:
            return 0;
    }
}

// Code of the US key at a physical position, for keys whose symbol on the
// current layout is not ASCII (accented letters, other scripts).
int CodeForPosition(int scancode) {
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
        return kKeyA + (scancode - SDL_SCANCODE_A);
    }
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) {
        return kKey0 + 1 + (scancode - SDL_SCANCODE_1);
    }
    switch (scancode) {
        case SDL_SCANCODE_0:
            return kKey0;
        case SDL_SCANCODE_GRAVE:
            return kKeyBackquote;
        case SDL_SCANCODE_MINUS:
            return kKeyMinus;
        case SDL_SCANCODE_EQUALS:
            return kKeyEquals;
        case SDL_SCANCODE_LEFTBRACKET:
            return kKeyLeftBracket;
        case SDL_SCANCODE_RIGHTBRACKET:
            return kKeyRightBracket;
        case SDL_SCANCODE_BACKSLASH:
        case SDL_SCANCODE_NONUSHASH:
            return kKeyBackslash;
        case SDL_SCANCODE_SEMICOLON:
            return kKeySemicolon;
        case SDL_SCANCODE_APOSTROPHE:
            return kKeyQuote;
        case SDL_SCANCODE_COMMA:
            return kKeyComma;
        case SDL_SCANCODE_PERIOD:
            return kKeyPeriod;
        case SDL_SCANCODE_SLASH:
            return kKeySlash;
        case SDL_SCANCODE_NONUSBACKSLASH:
            return kKeyExtra102;
        default:
            return 0;
    }
}

// The unshifted partner of a character typed with shift on a US layout; 0
// for characters that are not such a shifted form.
char UnshiftedPartner(char c) {
    if (c >= 'A' && c <= 'Z') return static_cast<char>(c - 'A' + 'a');
    static const char kShifted[] = "~!@#$%^&*()_+{}|:\"<>?";
    static const char kPlain[] = "`1234567890-=[]\\;',./";
    for (int i = 0; kShifted[i] != '\0'; ++i) {
        if (kShifted[i] == c) return kPlain[i];
    }
    return 0;
}

// Whether a character can be looked up as a key symbol: the printable ASCII
// set and the four control characters that have keys of their own.
bool IsTypeable(char c) {
    return (c >= 32 && c <= 126) || c == '\r' || c == '\b' || c == '\t' || c == 27;
}

// The unshifted character of a physical key on a US layout; 0 for keys that
// type none. Stands in for the layout until the video system has loaded it.
int DefaultSymbol(int scancode) {
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
        return 'a' + (scancode - SDL_SCANCODE_A);
    }
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) {
        return '1' + (scancode - SDL_SCANCODE_1);
    }
    switch (scancode) {
        case SDL_SCANCODE_0:
            return '0';
        case SDL_SCANCODE_RETURN:
            return '\r';
        case SDL_SCANCODE_ESCAPE:
            return 27;
        case SDL_SCANCODE_BACKSPACE:
            return '\b';
        case SDL_SCANCODE_TAB:
            return '\t';
        case SDL_SCANCODE_SPACE:
            return ' ';
        case SDL_SCANCODE_MINUS:
            return '-';
        case SDL_SCANCODE_EQUALS:
            return '=';
        case SDL_SCANCODE_LEFTBRACKET:
            return '[';
        case SDL_SCANCODE_RIGHTBRACKET:
            return ']';
        case SDL_SCANCODE_BACKSLASH:
            return '\\';
        case SDL_SCANCODE_SEMICOLON:
            return ';';
        case SDL_SCANCODE_APOSTROPHE:
            return '\'';
        case SDL_SCANCODE_GRAVE:
            return '`';
        case SDL_SCANCODE_COMMA:
            return ',';
        case SDL_SCANCODE_PERIOD:
            return '.';
        case SDL_SCANCODE_SLASH:
            return '/';
        default:
            return 0;
    }
}

// The key symbol of a physical key on the current layout, or on the US
// layout while no layout is loaded.
int SymbolForScancode(int scancode, bool layoutLoaded) {
    if (!layoutLoaded) return DefaultSymbol(scancode);
    return SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(scancode));
}

// The keys of a US keyboard's main block (and the four control keys with a
// character): the ones whose characters the US shift pairs describe.
// Anything else (the key left of Z, the non-US hash position, which Linux
// never reports but for which SDL keeps a '#' of its own) is searched last.
bool IsMainBlockKey(int scancode) {
    return DefaultSymbol(scancode) != 0;
}

// Whether the layout's unshifted main block is the US one, so that the US
// shift pairs (Shift+3 types '#', Shift+comma '<'...) can be trusted.
bool MainBlockIsUs(bool layoutLoaded) {
    if (!layoutLoaded) return true;
    for (int sc = 0; sc < SDL_NUM_SCANCODES; ++sc) {
        const int symbol = DefaultSymbol(sc);
        if (symbol != 0 && SymbolForScancode(sc, true) != symbol) return false;
    }
    return true;
}

// The key code of the first physical key, among the main block or among
// the other keys, whose unshifted symbol on the current layout is `c`; 0
// when there is none.
int FindUnshiftedKey(char c, bool mainBlock, bool layoutLoaded) {
    for (int sc = 0; sc < SDL_NUM_SCANCODES; ++sc) {
        if (IsMainBlockKey(sc) != mainBlock) continue;
        int symbol = SymbolForScancode(sc, layoutLoaded);
        if (symbol == static_cast<unsigned char>(c)) {
            int code = KeyCodeFromSdlKey(symbol, sc);
            if (code != 0) return code;
        }
    }
    return 0;
}

// The key code of the main-block key that types `c` with shift, taking the
// US shift pairs on the current layout's keys; 0 when `c` is no such pair.
int FindShiftedKey(char c, bool layoutLoaded) {
    const char partner = UnshiftedPartner(c);
    if (partner == 0) return 0;
    const int code = FindUnshiftedKey(partner, true, layoutLoaded);
    return code == 0 ? 0 : code | kKeyShiftFlag;
}

}  // namespace

int KeyPositionFromSdlScancode(int sdlScancode) {
    return CodeForPosition(sdlScancode);
}

int ModifiersFromSdl(int sdlModifiers) {
    int modifiers = 0;
    if ((sdlModifiers & KMOD_SHIFT) != 0) modifiers |= kModShift;
    if ((sdlModifiers & KMOD_CTRL) != 0) modifiers |= kModControl;
    if ((sdlModifiers & KMOD_LALT) != 0) modifiers |= kModAlt;
    if ((sdlModifiers & (KMOD_RALT | KMOD_MODE)) != 0) modifiers |= kModAltGr;
    if ((sdlModifiers & KMOD_GUI) != 0) modifiers |= kModSuper;
    return modifiers;
}

int KeyCodeFromSdlKey(int sdlKeycode, int sdlScancode) {
    int code = CodeForCharacterSymbol(sdlKeycode);
    if (code == 0) code = CodeForSpecialSymbol(sdlKeycode);
    if (code == 0) code = CodeForPosition(sdlScancode);
    return code;
}

// SDL tells only the unshifted character of each key. A character on a
// main-block key wins; then, on a layout whose main block is the US one, the
// US shift pairs (they hold there); then the other keys; then the pairs on
// any other layout, as the best guess left.
int KeyScanChar(char character) {
    if (!IsTypeable(character)) return kKeyScanNone;
    // Before the video system has loaded a layout every key reads as unknown.
    // Asked once for the whole search, not once per key.
    const bool layoutLoaded = SDL_GetKeyFromScancode(SDL_SCANCODE_A) != SDLK_UNKNOWN;
    int code = FindUnshiftedKey(character, true, layoutLoaded);
    if (code != 0) return code;
    const bool usPairs = MainBlockIsUs(layoutLoaded);
    if (usPairs) code = FindShiftedKey(character, layoutLoaded);
    if (code != 0) return code;
    code = FindUnshiftedKey(character, false, layoutLoaded);
    if (code != 0) return code;
    if (!usPairs) code = FindShiftedKey(character, layoutLoaded);
    return code != 0 ? code : kKeyScanNone;
}
