#pragma once
// Near misses of a registered name, for the hint after an unknown name.

// Whether `typed` is a near miss of `name`: equal when case is ignored, or,
// case still ignored, one typo away: one character wrong, missing, extra, or
// two neighbours swapped. Nothing is a near miss of an empty name or the
// other way round.
bool IsNearMiss(const char* typed, const char* name);

// The registered name closest to `typed`, or null when none is a near miss
// or `typed` is itself registered. A name that differs only in case wins
// over one typo; among equals the first registered wins.
const char* SuggestName(const char* typed);
