#pragma once

// Time as the models see it. The time of day is what the record file shows for the start of an animal;
// elapsed times are measured on the monotonic counter, so midnight or a clock change never moves them.
class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since local midnight, with at least millisecond resolution.
    virtual double SecondsSinceMidnight() const = 0;
    // Seconds on a counter that only moves forward; its zero point is arbitrary.
    virtual double MonotonicSeconds() const = 0;
};
