#pragma once
// Waiting on another program's progress (its window, its files) by
// polling, never by sleeping for a guess at how long it takes.

#include <chrono>
#include <functional>
#include <thread>

// Pause between two looks: short beside a frame of the program under test.
constexpr std::chrono::milliseconds kPollInterval{20};

// Polls `done` until it holds (true) or `seconds` have passed (false).
inline bool WaitUntil(const std::function<bool()>& done, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(kPollInterval);
    }
    return true;
}
