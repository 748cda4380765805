#pragma once

#include <cstdint>

// The system's only clock: elapsed seconds as a double, from a monotonic
// 64-bit tick counter of fixed frequency.
class Timer {
  public:
    // Reads the current value of a tick counter.
    using CounterFunction = uint64_t (*)();

    // Frequencies above this many ticks per second are halved until they fit:
    // it keeps a 32-bit shifted tick count from wrapping for over half an hour.
    static constexpr uint64_t kMaxShiftedFrequency = 2000000;

    // Uses the platform's high-resolution counter.
    Timer();
    // Uses the given counter, running at `frequency` ticks per second. A zero
    // frequency is reported as unreadable (error box) and the clock then stays
    // at 0.0.
    Timer(CounterFunction counter, uint64_t frequency);

    // Seconds since the first call: exactly 0.0 on the first call, never
    // decreasing afterwards. A shifted tick value lower than the previous one
    // (32-bit wrap) adds nothing and becomes the new reference.
    double GetTime();

    // Right shifts applied to the counter and the frequency.
    int Shift() const { return shift; }
    // 1 / (shifted frequency); 0 when the frequency was unreadable.
    double SecondsPerTick() const { return secondsPerTick; }

    // The smallest shift that brings `frequency` within 32 bits and at most
    // kMaxShiftedFrequency.
    static int ShiftForFrequency(uint64_t frequency);

  private:
    void Prepare(uint64_t frequency);

    CounterFunction counter = nullptr;  // null: the clock stays at 0.0
    int shift = 0;
    double secondsPerTick = 0.0;
    uint32_t lastTicks = 0;
    bool started = false;
    double elapsed = 0.0;
};

// The process-wide timer; null until start-up creates it.
extern Timer* timer;
