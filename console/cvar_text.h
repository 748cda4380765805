#pragma once
// The text forms in which cvars read numbers from command words. The
// cvarRead functions tell whether a word is wholly a number, so that a
// setting can refuse one that is not; the cvarParse functions read what
// number a word starts with and read a word that is not a number as 0.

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

// Reads `word` as a whole decimal number: optional white space, the number
// form cvarParseDouble reads, optional white space, and nothing else. False,
// leaving *value unchanged, for any other word: no digits, other characters
// before or after the number ("12abc"), "inf", "nan", hexadecimal, an empty
// word or null. A magnitude too large for a double reads as infinity.
bool cvarReadDouble(const char* word, double* value);

// cvarReadDouble, rounded to a float as cvarParseFloat rounds.
bool cvarReadFloat(const char* word, float* value);

// cvarReadDouble for a number without a fraction ("25", "-3", "1e3", "7.0");
// false for "2.5" and "1e-9" too. The value may lie beyond every integer
// type (an infinity included); the caller checks its range.
bool cvarReadWhole(const char* word, double* value);

// Reads "true" or "false" (any case) as 1 or 0, or else a whole number as
// cvarReadWhole does, non-zero reading as 1. False for any other word.
bool cvarReadBool(const char* word, bool* value);
