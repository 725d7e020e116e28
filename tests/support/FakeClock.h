#pragma once

#include "Clock.h"

// A clock the test sets and moves on by hand.
struct FakeClock final : Clock {
    double timeOfDay = 36000; // 10:00:00
    double monotonic = 1000;
    double SecondsSinceMidnight() const override { return timeOfDay; }
    double MonotonicSeconds() const override { return monotonic; }
    // Both clocks move on; the time of day wraps at midnight as a real one does.
    void advance(double seconds) {
        monotonic += seconds;
        timeOfDay += seconds;
        if (timeOfDay >= 86400)
            timeOfDay -= 86400;
    }
};
