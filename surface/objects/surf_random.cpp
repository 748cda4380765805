/*
 * A linear congruential generator whose single 64-bit state drives the integer and float draws, so
 * putting back a saved state repeats the sequence.
 */
#include "surface/objects/surf_obj.h"

namespace {

// Multiplier of the generator (high half 1481765933, low half 1284865837).
constexpr uint64_t kRandMultiplier = 0x5851F42D4C957F2DULL;
constexpr uint64_t kRandIncrement = 1;
constexpr uint64_t kRandInitialState = 7;
constexpr double kRandRange = 2147483648.0;  // 2^31

uint64_t randState = kRandInitialState;

}  // namespace

int32_t RandNext() {
    randState = randState * kRandMultiplier + kRandIncrement;  // modulo 2^64
    // Bits 21 to 51 of the state, giving 0 to 2^31 - 1.
    return static_cast<int32_t>((randState >> 21) & 0x7FFFFFFFu);
}

float RandUnit() {
    // Narrowing to float can round the largest draws up to exactly 1.
    return static_cast<float>(RandNext() / kRandRange);
}

float RandSigned() {
    return static_cast<float>(2.0 * (RandNext() / kRandRange) - 1.0);
}

uint64_t RandState() {
    return randState;
}

void RandSetState(uint64_t state) {
    randState = state;
}
