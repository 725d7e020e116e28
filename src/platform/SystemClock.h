#pragma once

#include "Clock.h"

// The computer's clocks. The monotonic counter is the system's (CLOCK_MONOTONIC), the same in every
// instance, so times taken by the keyboard reader and by the recording can be compared.
class SystemClock final : public Clock {
public:
    double SecondsSinceMidnight() const override;
    double MonotonicSeconds() const override;
};
