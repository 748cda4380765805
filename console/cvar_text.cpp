// Number parsing for cvar words.

#include "console/cvar_text.h"

#include <strings.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Longest number text handed to the C library's conversion, terminating NUL
// included. Command words hold at most 127 characters, so only direct calls
// with longer words are cut.
constexpr size_t kNumberTextSize = 128;

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

const char* SkipSpace(const char* s) {
    while (IsSpace(*s)) {
        ++s;
    }
    return s;
}

const char* SkipDigits(const char* s) {
    while (IsDigit(*s)) {
        ++s;
    }
    return s;
}

// Length of the decimal float text at `s` (after white space), 0 when none.
size_t FloatTextLength(const char* s) {
    const char* p = s;
    if (*p == '+' || *p == '-') {
        ++p;
    }
    const char* intStart = p;
    p = SkipDigits(p);
    bool anyDigit = p != intStart;
    if (*p == '.') {
        const char* fracStart = p + 1;
        const char* fracEnd = SkipDigits(fracStart);
        if (anyDigit || fracEnd != fracStart) {
            anyDigit = true;
            p = fracEnd;
        }
    }
    if (!anyDigit) {
        return 0;
    }
    if (*p == 'e' || *p == 'E') {
        const char* q = p + 1;
        if (*q == '+' || *q == '-') {
            ++q;
        }
        const char* expEnd = SkipDigits(q);
        if (expEnd != q) {
            p = expEnd;
        }
    }
    return static_cast<size_t>(p - s);
}

}  // namespace

int32_t cvarParseInt(const char* word) {
    if (word == nullptr) {
        return 0;
    }
    const char* p = SkipSpace(word);
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        ++p;
    }
    // Accumulate the magnitude, stopping growth once it is past the range so
    // that long digit runs clamp instead of overflowing.
    const int64_t limit = negative ? -static_cast<int64_t>(INT32_MIN) : INT32_MAX;
    int64_t magnitude = 0;
    for (; IsDigit(*p); ++p) {
        if (magnitude <= limit) {
            magnitude = magnitude * 10 + (*p - '0');
        }
    }
    if (magnitude > limit) {
        magnitude = limit;
    }
    return static_cast<int32_t>(negative ? -magnitude : magnitude);
}

double cvarParseDouble(const char* word) {
    if (word == nullptr) {
        return 0.0;
    }
    const char* start = SkipSpace(word);
    size_t length = FloatTextLength(start);
    if (length == 0) {
        return 0.0;
    }
    if (length > kNumberTextSize - 1) {
        length = kNumberTextSize - 1;
    }
    char number[kNumberTextSize];
    std::memcpy(number, start, length);
    number[length] = '\0';
    // Only decimal text reaches strtod, so it reads exactly this prefix; on
    // overflow it returns an infinity, on underflow a value near zero.
    return std::strtod(number, nullptr);
}

namespace {

// A double rounded to the nearest float; magnitudes that round beyond the
// float range give infinity of the same sign.
float NearestFloat(double value) {
    // Half a unit in the last place above FLT_MAX: magnitudes below it round
    // to FLT_MAX, magnitudes from it on round to infinity.
    constexpr double kFloatOverflowThreshold = 0x1.ffffffp+127;
    if (value >= kFloatOverflowThreshold) {
        return HUGE_VALF;
    }
    if (value <= -kFloatOverflowThreshold) {
        return -HUGE_VALF;
    }
    if (value > FLT_MAX) {
        return FLT_MAX;
    }
    if (value < -FLT_MAX) {
        return -FLT_MAX;
    }
    return static_cast<float>(value);
}

}  // namespace

float cvarParseFloat(const char* word) {
    return NearestFloat(cvarParseDouble(word));
}

bool cvarReadDouble(const char* word, double* value) {
    if (word == nullptr) {
        return false;
    }
    const char* start = SkipSpace(word);
    const size_t length = FloatTextLength(start);
    if (length == 0 || *SkipSpace(start + length) != '\0') {
        return false;
    }
    // The whole number, however long: only decimal text reaches strtod.
    const std::string number(start, length);
    *value = std::strtod(number.c_str(), nullptr);
    return true;
}

bool cvarReadFloat(const char* word, float* value) {
    double read = 0.0;
    if (!cvarReadDouble(word, &read)) {
        return false;
    }
    *value = NearestFloat(read);
    return true;
}

bool cvarReadWhole(const char* word, double* value) {
    double read = 0.0;
    if (!cvarReadDouble(word, &read) || std::floor(read) != read) {
        return false;
    }
    *value = read;
    return true;
}

bool cvarReadBool(const char* word, bool* value) {
    if (word != nullptr && strcasecmp(word, "true") == 0) {
        *value = true;
        return true;
    }
    if (word != nullptr && strcasecmp(word, "false") == 0) {
        *value = false;
        return true;
    }
    double read = 0.0;
    if (!cvarReadWhole(word, &read)) {
        return false;
    }
    *value = read != 0.0;
    return true;
}
