#ifndef UZ_SUPPORT_ASSERTION_H
#define UZ_SUPPORT_ASSERTION_H

// UZ_ASSERT(condition): catches programming errors, in every build type
// (unlike assert, it does not vanish under NDEBUG). When the condition is
// false it prints
//   Assertion failed: <condition text>, file <source file>, line <n>
// on the standard error stream and aborts the process.
#define UZ_ASSERT(condition) \
    ((condition) ? static_cast<void>(0) : AssertionFailed(#condition, __FILE__, __LINE__))

// Prints the message above and aborts; never returns.
[[noreturn]] void AssertionFailed(const char* condition, const char* file, int line);

#endif
