#pragma once
// The text forms in which cvars read numbers from command words. Nothing here
// reports an error: a word that is not a number reads as 0.

#include <cstdint>

// Optional leading white space, an optional sign, then the longest run of
// decimal digits; anything after the digits is ignored. No digits reads 0.
// Values beyond the 32-bit range are clamped to INT32_MIN or INT32_MAX.
// A null word reads 0.
int32_t cvarParseInt(const char* word);

// Optional leading white space, an optional sign, digits with an optional
// decimal point and further digits (at least one digit in all), and an
// optional exponent ("e" or "E", optional sign, at least one digit);
// anything after is ignored. No number reads 0.0. Hexadecimal, "inf" and
// "nan" are not numbers here. Magnitudes too large for a double read as
// infinity. A number text longer than 127 characters is read from its first
// 127. A null word reads 0.0.
double cvarParseDouble(const char* word);

// cvarParseDouble rounded to the nearest float; magnitudes that round beyond
// the float range read as infinity of the same sign.
float cvarParseFloat(const char* word);
