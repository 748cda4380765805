#include "console/name_suggestion.h"

#include <cctype>
#include <cstring>
#include <strings.h>

#include "console/cvar.h"

namespace {

bool SameLetter(char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

// Whether a and b, of the same length n, differ in at most one position or
// by one swap of neighbours.
bool OneSubstitutionOrSwap(const char* a, const char* b, size_t n) {
    size_t i = 0;
    while (i < n && SameLetter(a[i], b[i])) ++i;
    if (i == n) return true;
    // One substitution: the rest matches.
    if (strncasecmp(a + i + 1, b + i + 1, n - i - 1) == 0) return true;
    // One swap of i and i + 1: the rest after them matches.
    return i + 1 < n && SameLetter(a[i], b[i + 1]) && SameLetter(a[i + 1], b[i]) &&
           strncasecmp(a + i + 2, b + i + 2, n - i - 2) == 0;
}

// Whether `shorter` is `longer` with one character left out.
bool OneDeletion(const char* longer, const char* shorter, size_t shorterLength) {
    size_t i = 0;
    while (i < shorterLength && SameLetter(longer[i], shorter[i])) ++i;
    return strncasecmp(longer + i + 1, shorter + i, shorterLength - i) == 0;
}

}  // namespace

bool IsNearMiss(const char* typed, const char* name) {
    if (typed == nullptr || name == nullptr || typed[0] == '\0' || name[0] == '\0') return false;
    const size_t a = std::strlen(typed);
    const size_t b = std::strlen(name);
    if (a == b) return OneSubstitutionOrSwap(typed, name, a);
    if (a == b + 1) return OneDeletion(typed, name, b);
    if (b == a + 1) return OneDeletion(name, typed, a);
    return false;
}

const char* SuggestName(const char* typed) {
    if (typed == nullptr || typed[0] == '\0' || cvarFind(typed) != nullptr) return nullptr;
    const char* typo = nullptr;
    const int count = cvarCount();
    for (int i = 0; i < count; ++i) {
        const char* name = cvarAt(i)->Name();
        if (strcasecmp(name, typed) == 0) return name;
        if (typo == nullptr && IsNearMiss(typed, name)) typo = name;
    }
    return typo;
}
