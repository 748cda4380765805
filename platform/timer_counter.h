#pragma once

#include <cstdint>

// The platform's high-resolution tick counter: monotonic, 64 bits, at a
// fixed frequency known from the start.
uint64_t ReadPlatformCounter();
// Ticks per second of ReadPlatformCounter; 0 when it cannot be read.
uint64_t PlatformCounterFrequency();
