#include "platform/key_translation.h"

#include <gtest/gtest.h>

#include "platform/key_codes.h"

namespace {

// Without a window the layout is the default US one.
TEST(KeyScanChar, CharactersOfTheDefaultLayout) {
    struct Case {
        char c;
        int expected;
    };
    const Case cases[] = {
        {'a', kKeyA},
        {'z', kKeyZ},
        {'A', kKeyA | kKeyShiftFlag},
        {'0', kKey0},
        {'!', (kKey0 + 1) | kKeyShiftFlag},
        {')', kKey0 | kKeyShiftFlag},
        {'`', kKeyBackquote},
        {'~', kKeyBackquote | kKeyShiftFlag},
        {' ', kKeySpace},
        {'/', kKeySlash},
        {'?', kKeySlash | kKeyShiftFlag},
        {'"', kKeyQuote | kKeyShiftFlag},
        {'\r', kKeyEnter},
        {'\b', kKeyBackspace},
        {'\x7f', kKeyScanNone},
        {'\n', kKeyScanNone},
        {'\x01', kKeyScanNone},
        {static_cast<char>(0xE9), kKeyScanNone},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KeyScanChar(c.c), c.expected) << static_cast<int>(c.c);
    }
    EXPECT_EQ(KeyScanChar('\x7f') & 0xFF, 255);
}

// A key event whose symbol is a character gets the code the character
// translation gives for it, so bindings and typed keys meet.
TEST(KeyScanChar, AgreesWithTheKeyEventTranslation) {
    for (int c = 32; c < 127; ++c) {
        int scan = KeyScanChar(static_cast<char>(c));
        if (scan == kKeyScanNone || (scan & kKeyShiftFlag) != 0) continue;
        EXPECT_EQ(KeyCodeFromSdlKey(c, 0), scan) << static_cast<char>(c);
    }
}

TEST(KeyCodeFromSdlKey, SpecialKeysAndNonAsciiSymbols) {
    // SDL key symbols: printable keys are their character, the others carry
    // bit 30 with the scancode. Scancode numbers are the USB usage ids.
    const int kScancodeMask = 1 << 30;
    struct Case {
        int symbol;
        int scancode;
        int expected;
    };
    const Case cases[] = {
        {'\r', 40, kKeyEnter},
        {27, 41, kKeyEscape},
        {kScancodeMask | 82, 82, kKeyUpArrow},
        {kScancodeMask | 81, 81, kKeyDownArrow},
        {kScancodeMask | 225, 225, kKeyShift},  // left shift
        {kScancodeMask | 229, 229, kKeyShift},  // right shift
        {kScancodeMask | 58, 58, kKeyF1},
        {kScancodeMask | 98, 98, kKeyPad0},
        {0xE4, 52, kKeyQuote},      // a-umlaut on the US apostrophe key
        {0xF6, 51, kKeySemicolon},  // o-umlaut on the US semicolon key
        {0x444, 7, kKeyA + 3},      // a Cyrillic letter on the D key
        {0x12345, 0, 0},            // no symbol, no position: no code
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KeyCodeFromSdlKey(c.symbol, c.scancode), c.expected) << c.symbol;
    }
}

}  // namespace
