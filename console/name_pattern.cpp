// Wildcard matching of cvar names.

#include "console/name_pattern.h"

#include <cstring>

bool NameMatchesPattern(const char* name, const char* pattern) {
    if (pattern[0] == '\0') {
        return true;
    }
    // The part before the first "*" is compared from the start.
    size_t p = 0;
    size_t n = 0;
    while (pattern[p] != '\0' && pattern[p] != '*') {
        if (name[n] == '\0' || name[n] != pattern[p]) {
            return false;
        }
        ++p;
        ++n;
    }
    if (pattern[p] == '\0') {
        return name[n] == '\0';
    }
    const size_t nameLength = std::strlen(name);
    for (;;) {
        while (pattern[p] == '*') {
            ++p;
        }
        if (pattern[p] == '\0') {
            return true;
        }
        const char* segment = pattern + p;
        size_t segmentLength = 0;
        while (segment[segmentLength] != '\0' && segment[segmentLength] != '*') {
            ++segmentLength;
        }
        // Search from the current position; the position then moves to the
        // start of the occurrence, not past it.
        size_t found = n;
        while (found + segmentLength <= nameLength &&
               std::memcmp(name + found, segment, segmentLength) != 0) {
            ++found;
        }
        if (found + segmentLength > nameLength) {
            return false;
        }
        n = found;
        p += segmentLength;
        if (pattern[p] == '\0') {
            return true;
        }
    }
}
