/*
 * Reports a failed UZ_ASSERT on stderr, flushed first because abort need not flush streams.
 */
#include "support/assertion.h"

#include <cstdio>
#include <cstdlib>

void AssertionFailed(const char* condition, const char* file, int line) {
    std::fprintf(stderr, "Assertion failed: %s, file %s, line %d\n", condition, file, line);
    std::fflush(stderr);
    std::abort();
}
