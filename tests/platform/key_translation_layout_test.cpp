// The character-to-key translation against a real layout in the X server:
// every printable character must come back from the key and shift level
// that the translation names for it.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/key_codes.h"
#include "platform/video_system.h"
#include "platform/window_proc.h"
#include "tests/harness/keyboard_layout.h"

namespace {

// X key codes of the keys the translation can name, by the system's key
// code: the evdev numbering the X server uses (the US character on each).
std::map<int, int> XKeycodesByKeyCode() {
    std::map<int, int> keycodes;
    const char* const rows[] = {"1234567890-=", "qwertyuiop[]", "asdfghjkl;'`", "zxcvbnm,./"};
    const int firstKeycode[] = {10, 24, 38, 52};
    for (int row = 0; row < 4; ++row) {
        for (int i = 0; rows[row][i] != '\0'; ++i) {
            const char c = rows[row][i];
            int code = 0;
            if (c >= 'a' && c <= 'z') code = kKeyA + (c - 'a');
            if (c >= '0' && c <= '9') code = kKey0 + (c - '0');
            const std::string punctuation = "-=[];'`,./";
            const int punctuationCodes[] = {kKeyMinus,     kKeyEquals, kKeyLeftBracket,
                                            kKeyRightBracket, kKeySemicolon, kKeyQuote,
                                            kKeyBackquote, kKeyComma,  kKeyPeriod, kKeySlash};
            const size_t at = punctuation.find(c);
            if (at != std::string::npos) code = punctuationCodes[at];
            keycodes[code] = firstKeycode[row] + i;
        }
    }
    keycodes[kKeyBackslash] = 51;
    keycodes[kKeySpace] = 65;
    keycodes[kKeyExtra102] = 94;
    return keycodes;
}

class LayoutTranslation : public ::testing::Test {
  protected:

    // Lets SDL see the layout that the X server has now.
    void LoadIntoVideoSystem() {
        ASSERT_TRUE(OpenVideoSystem());
        while (PumpEvent() == PumpResult::Handled) {
        }
    }
};

TEST_F(LayoutTranslation, EveryPrintableCharacterRoundTripsOnTheUsLayout) {
    KeyboardLayout us("us");
    if (!us.Loaded()) GTEST_SKIP() << "no X display, or setxkbmap cannot load a layout";
    LoadIntoVideoSystem();
    const std::map<int, int> keycodes = XKeycodesByKeyCode();
    for (int c = 32; c < 127; ++c) {
        const int scan = KeyScanChar(static_cast<char>(c));
        ASSERT_NE(scan, kKeyScanNone) << "no key for '" << char(c) << "'";
        const auto keycode = keycodes.find(scan & 0xFF);
        ASSERT_NE(keycode, keycodes.end()) << "'" << char(c) << "' names code " << (scan & 0xFF);
        const int level = (scan & kKeyShiftFlag) != 0 ? 1 : 0;
        EXPECT_EQ(us.CharacterOfKey(keycode->second, level), c)
            << "'" << char(c) << "' -> code " << (scan & 0xFF) << " level " << level;
    }
    // The characters a US user types with shift come with shift, on the
    // key that carries them.
    EXPECT_EQ(KeyScanChar('#'), (kKey0 + 3) | kKeyShiftFlag);
    EXPECT_EQ(KeyScanChar('<'), kKeyComma | kKeyShiftFlag);
    EXPECT_EQ(KeyScanChar('\\'), kKeyBackslash);
}

}  // namespace
