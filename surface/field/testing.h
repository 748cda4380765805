#pragma once
// The field's switches for tests and the benchmark, not for the product:
// whether the eight-lane path (surface/field/field_reach.h) is there, and
// turning it off to compare the two ways, which give the same results bit
// for bit. Process-wide; set them between crawls, on the main thread.

// Whether the processor has eight float lanes in one register (AVX2).
bool CubeLanesAvailable();
// Off makes the field take the one-point path even where the lanes are
// available; on (the default) uses them when available.
void UseCubeLanes(bool wanted);
