// Number words as cvars read them.

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <string>

#include "console/cvar_text.h"

namespace {

// The lenient parser reads the longest leading number and ignores the rest, giving 0 when there is
// none. "3.9" stops at the point and gives 3, and "0x10" stops at the x and gives 0. Values beyond
// int32_t are clamped to the nearer limit, and leading zeros do not count towards overflow.
TEST(CvarText, IntegerWords) {
    const struct {
        const char* word;
        int32_t value;
    } cases[] = {
        {"25", 25},
        {"-7", -7},
        {"+8", 8},
        {"  \t12", 12},
        {"3.9", 3},
        {"12abc", 12},
        {"abc", 0},
        {"", 0},
        {"-", 0},
        {"- 5", 0},
        {"0x10", 0},
        {"2147483647", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"2147483648", INT32_MAX},
        {"-99999999999999999999999", INT32_MIN},
        {"000000000000000000000000042", 42},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cvarParseInt(c.word), c.value) << '"' << c.word << '"';
    }
    // Null reads like a word without digits.
    EXPECT_EQ(cvarParseInt(nullptr), 0);
}

// An exponent without digits is dropped, not an error: "1e+" reads as 1. Every expected value is
// exact in both float and double, so plain equality works for both parsers.
TEST(CvarText, FloatWords) {
    const struct {
        const char* word;
        double value;
    } cases[] = {
        {"0.25", 0.25},  {"-1.5", -1.5},   {" 2", 2.0}, {"5.", 5.0},  {".5", 0.5},
        {"1e3", 1000.0}, {"2.5E-1", 0.25}, {"1e", 1.0}, {"1e+", 1.0}, {"3.5xyz", 3.5},
        {"abc", 0.0},    {"", 0.0},        {".", 0.0},  {"-.", 0.0},  {"0x10", 0.0},
        {"inf", 0.0},    {"nan", 0.0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cvarParseDouble(c.word), c.value) << '"' << c.word << '"';
        EXPECT_EQ(cvarParseFloat(c.word), static_cast<float>(c.value)) << '"' << c.word << '"';
    }
    EXPECT_EQ(cvarParseDouble(nullptr), 0.0);
}

TEST(CvarText, FloatOutOfRangeIsInfinity) {
    EXPECT_EQ(cvarParseFloat("1e39"), HUGE_VALF);
    EXPECT_EQ(cvarParseFloat("-1e39"), -HUGE_VALF);
    EXPECT_EQ(cvarParseDouble("1e400"), HUGE_VAL);
    // About 1e200, which a double holds easily but a float does not.
    EXPECT_EQ(cvarParseFloat(std::string(200, '9').c_str()), HUGE_VALF);
    // FLT_MAX as "%.8g" prints it lies above FLT_MAX yet rounds to it.
    EXPECT_EQ(cvarParseFloat("3.4028235e38"), FLT_MAX);
    EXPECT_EQ(cvarParseFloat("-3.4028235e38"), -FLT_MAX);
    // The midpoint between FLT_MAX and 2^128 is about 3.402823568e38. This word lies just above it
    // and so rounds to infinity, while 3.4028235e38 lies below it and rounds down to FLT_MAX.
    EXPECT_EQ(cvarParseFloat("3.40282357e38"), HUGE_VALF);
}

// The readers that settings use take a word only when all of it is a number
// of their kind.
TEST(CvarText, WholeWordReaders) {
    // Works as a marker only as long as no row expects this number as a real result.
    const double kNone = -12345.0;  // stands for "refused"
    const struct {
        const char* word;
        double number;  // cvarReadDouble
        // Whole in value, not in spelling: "7.0" and "1e3" pass, "2.5" does not. The result stays
        // a double, so "2147483648" and "1e39" come back unclamped and the range check is left to
        // the caller.
        double whole;   // cvarReadWhole
    } cases[] = {
        {"25", 25.0, 25.0},
        {"-7", -7.0, -7.0},
        {"+8", 8.0, 8.0},
        {" \t12 \r", 12.0, 12.0},
        {"7.0", 7.0, 7.0},
        {"1e3", 1000.0, 1000.0},
        {"1e39", 1e39, 1e39},
        {"2147483648", 2147483648.0, 2147483648.0},
        {"2.5", 2.5, kNone},
        {"1e-9", 1e-9, kNone},
        {".5", 0.5, kNone},
        {"5.", 5.0, 5.0},
        {"abc", kNone, kNone},
        {"12abc", kNone, kNone},
        {"3.5xyz", kNone, kNone},
        {"1e", kNone, kNone},
        {"1e+", kNone, kNone},
        {"nan", kNone, kNone},
        {"-nan", kNone, kNone},
        {"inf", kNone, kNone},
        {"-infinity", kNone, kNone},
        {"0x10", kNone, kNone},
        {"", kNone, kNone},
        {" ", kNone, kNone},
        {"-", kNone, kNone},
        {"1 2", kNone, kNone},
    };
    for (const auto& c : cases) {
        // Both outputs start at the marker, so comparing them afterwards also proves that a
        // refused word leaves the output as it was.
        double number = kNone;
        double whole = kNone;
        const bool readNumber = cvarReadDouble(c.word, &number);
        const bool readWhole = cvarReadWhole(c.word, &whole);
        EXPECT_EQ(readNumber, c.number != kNone) << '"' << c.word << '"';
        EXPECT_EQ(number, c.number) << '"' << c.word << '"';
        EXPECT_EQ(readWhole, c.whole != kNone) << '"' << c.word << '"';
        EXPECT_EQ(whole, c.whole) << '"' << c.word << '"';
    }
    double untouched = 1.0;
    EXPECT_FALSE(cvarReadDouble(nullptr, &untouched));
    EXPECT_EQ(untouched, 1.0);

    // A number longer than the lenient parser reads is still read whole.
    double longNumber = 0.0;
    // A 1 and 200 zeros, 201 characters in all; the result must equal 1e200 exactly, so no digit
    // may be cut off.
    EXPECT_TRUE(cvarReadDouble(("1" + std::string(200, '0')).c_str(), &longNumber));
    EXPECT_EQ(longNumber, 1e200);
    float big = 0.0f;
    // True here does not mean finite: a number too large for float is accepted and becomes
    // infinity, although the word "inf" is refused. Callers have to check the range themselves.
    EXPECT_TRUE(cvarReadFloat("1e39", &big));
    EXPECT_EQ(big, HUGE_VALF);  // a number, but beyond every float range
}

TEST(CvarText, BooleanWords) {
    const struct {
        const char* word;
        // The marker is unrelated to the word "-1", which is a nonzero whole number and reads as
        // true.
        int value;  // -1: refused
    } cases[] = {
        {"true", 1}, {"TRUE", 1}, {"False", 0},   {"0", 0}, {"1", 1},    {"7", 1},
        {"-1", 1},   {"0.5", -1}, {"truest", -1}, {"", -1}, {"yes", -1},
    };
    for (const auto& c : cases) {
        bool value = false;
        const bool read = cvarReadBool(c.word, &value);
        EXPECT_EQ(read, c.value >= 0) << '"' << c.word << '"';
        // The output is compared only for words that were accepted; for refused ones this test
        // checks the return value alone.
        if (read) {
            EXPECT_EQ(value, c.value == 1) << '"' << c.word << '"';
        }
    }
}

}  // namespace
