#pragma once

// The system's key codes: the classic PC virtual-key numbers (0 to 255).
// Letters and digits use their upper-case ASCII value; the punctuation keys
// are named after the character they type unshifted on a US layout, but on
// other layouts the code follows the key's character where one exists.

constexpr int kKeyCodeCount = 256;  // codes run from 0 to kKeyCodeCount - 1

constexpr int kKeyNone = 0;
constexpr int kKeyLeftButton = 0x01;
constexpr int kKeyRightButton = 0x02;
constexpr int kKeyMiddleButton = 0x04;
constexpr int kKeyBackspace = 0x08;
constexpr int kKeyTab = 0x09;
constexpr int kKeyClear = 0x0C;
constexpr int kKeyEnter = 0x0D;
constexpr int kKeyShift = 0x10;
constexpr int kKeyControl = 0x11;
constexpr int kKeyAlt = 0x12;
constexpr int kKeyPause = 0x13;
constexpr int kKeyCapsLock = 0x14;
constexpr int kKeyEscape = 0x1B;
constexpr int kKeySpace = 0x20;
constexpr int kKeyPageUp = 0x21;
constexpr int kKeyPageDown = 0x22;
constexpr int kKeyEnd = 0x23;
constexpr int kKeyHome = 0x24;
constexpr int kKeyLeft = 0x25;
constexpr int kKeyUpArrow = 0x26;
constexpr int kKeyRight = 0x27;
constexpr int kKeyDownArrow = 0x28;
constexpr int kKeyPrintScreen = 0x2C;
constexpr int kKeyInsert = 0x2D;
constexpr int kKeyDelete = 0x2E;
constexpr int kKey0 = 0x30;  // '0' to '9' are 0x30 to 0x39
constexpr int kKey9 = 0x39;
constexpr int kKeyA = 0x41;  // 'A' to 'Z' are 0x41 to 0x5A
constexpr int kKeyZ = 0x5A;
constexpr int kKeyLeftSuper = 0x5B;
constexpr int kKeyRightSuper = 0x5C;
constexpr int kKeyMenu = 0x5D;
constexpr int kKeyPad0 = 0x60;  // keypad digits 0x60 to 0x69
constexpr int kKeyPad9 = 0x69;
constexpr int kKeyPadMultiply = 0x6A;
constexpr int kKeyPadPlus = 0x6B;
constexpr int kKeyPadMinus = 0x6D;
constexpr int kKeyPadPeriod = 0x6E;
constexpr int kKeyPadDivide = 0x6F;
constexpr int kKeyF1 = 0x70;  // F1 to F24 are 0x70 to 0x87
constexpr int kKeyF12 = 0x7B;
constexpr int kKeyF24 = 0x87;
constexpr int kKeyNumLock = 0x90;
constexpr int kKeyScrollLock = 0x91;
constexpr int kKeyLeftShift = 0xA0;
constexpr int kKeyRightShift = 0xA1;
constexpr int kKeyLeftControl = 0xA2;
constexpr int kKeyRightControl = 0xA3;
constexpr int kKeyLeftAlt = 0xA4;
constexpr int kKeyRightAlt = 0xA5;
constexpr int kKeySemicolon = 0xBA;     // ; and :
constexpr int kKeyEquals = 0xBB;        // = and +
constexpr int kKeyComma = 0xBC;         // , and <
constexpr int kKeyMinus = 0xBD;         // - and _
constexpr int kKeyPeriod = 0xBE;        // . and >
constexpr int kKeySlash = 0xBF;         // / and ?
constexpr int kKeyBackquote = 0xC0;     // ` and ~ (opens the console)
constexpr int kKeyLeftBracket = 0xDB;   // [ and {
constexpr int kKeyBackslash = 0xDC;     // \ and |
constexpr int kKeyRightBracket = 0xDD;  // ] and }
constexpr int kKeyQuote = 0xDE;         // ' and "
constexpr int kKeyExtra102 = 0xE2;      // the extra key of 102-key keyboards

// Added to a translated key code when the character needs shift held.
constexpr int kKeyShiftFlag = 0x100;

// Result of KeyScanChar for a character that no key types; its low byte is
// 255, the code under which such a character is stored.
constexpr int kKeyScanNone = -1;

// Translates a character into the key that types it on the current keyboard
// layout: the key code in the low byte, plus kKeyShiftFlag when shift must be
// held. Returns kKeyScanNone when no key types the character. The codes agree
// with the ones the window's key events deliver for the same keys. Works
// before and without a window (it then uses the default layout).
int KeyScanChar(char character);
