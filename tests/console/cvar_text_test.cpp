// Number words as cvars read them.

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <string>

#include "console/cvar_text.h"

namespace {

// Reading stops at the first character that does not fit, so "3.9" gives 3 and "0x10" gives 0. A
// sign must touch its digits. Values beyond int32_t stop at the nearest limit, but many leading
// zeros alone are no overflow.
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
    EXPECT_EQ(cvarParseInt(nullptr), 0);
}

// An exponent without digits is ignored, so "1e+" is 1. Unlike strtod, the reader gives 0 for
// "inf", "nan" and hexadecimal words.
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
    // 200 nines are about 1e200, which fits a double but not a float, so this is the float's own
    // limit.
    EXPECT_EQ(cvarParseFloat(std::string(200, '9').c_str()), HUGE_VALF);
    // FLT_MAX as "%.8g" prints it lies above FLT_MAX yet rounds to it.
    EXPECT_EQ(cvarParseFloat("3.4028235e38"), FLT_MAX);
    EXPECT_EQ(cvarParseFloat("-3.4028235e38"), -FLT_MAX);
    // Just past the halfway point between FLT_MAX and the next power of two, about 3.402823568e38,
    // so it rounds up to infinity.
    EXPECT_EQ(cvarParseFloat("3.40282357e38"), HUGE_VALF);
}

}  // namespace
