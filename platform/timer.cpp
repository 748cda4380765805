/*
 * Converts a raw tick counter into elapsed seconds. Prepare picks a shift that makes the frequency
 * small enough and derives the seconds per tick from it. GetTime applies the same shift to each
 * reading and adds the difference from the previous one to a running total.
 */
#include "platform/timer.h"

#include "platform/error_box.h"
#include "platform/timer_counter.h"

Timer* timer = nullptr;

Timer::Timer() : Timer(ReadPlatformCounter, PlatformCounterFrequency()) {}

Timer::Timer(CounterFunction counterFunction, uint64_t frequency) : counter(counterFunction) {
    Prepare(frequency);
}

int Timer::ShiftForFrequency(uint64_t frequency) {
    int result = 0;
    // For example, 10000000 is halved to 5000000, 2500000 and 1250000, giving a shift of 3.
    while ((frequency >> 32) != 0 || frequency > kMaxShiftedFrequency) {
        frequency >>= 1;
        ++result;
    }
    return result;
}

// An unreadable frequency leaves secondsPerTick at 0, so the clock stays at
// 0.0: finite and never decreasing.
void Timer::Prepare(uint64_t frequency) {
    if (frequency == 0 || counter == nullptr) {
        ReportError("unable to read Performance Counter Frequency");
    }
    shift = ShiftForFrequency(frequency);
    uint64_t shifted = frequency >> shift;
    secondsPerTick = shifted == 0 ? 0.0 : 1.0 / static_cast<double>(shifted);
    elapsed = 0.0;
    started = false;
}

double Timer::GetTime() {
    if (counter == nullptr) return 0.0;
    uint32_t ticks = static_cast<uint32_t>(counter() >> shift);
    if (!started) {
        lastTicks = ticks;
        started = true;
    } else {
        if (ticks > lastTicks) {
            uint32_t delta = ticks - lastTicks;
            double seconds = static_cast<double>(delta) * secondsPerTick;
            elapsed += seconds;
        }
        // Updated even when nothing was added, so counting resumes from the wrapped value.
        lastTicks = ticks;
    }
    return elapsed;
}
