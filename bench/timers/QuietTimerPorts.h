#pragma once

// What the timer table needs around it in a benchmark or a fuzzer: a clock the caller steps, no sound
// and no questions answered, so only the table's own work runs.

#include "Clock.h"
#include "QuestionBox.h"
#include "SoundDevice.h"
#include "SoundService.h"
#include "TimerTable.h"

struct SteppedClock final : Clock {
    double monotonic = 0;
    double SecondsSinceMidnight() const override { return 36000 + monotonic; }
    double MonotonicSeconds() const override { return monotonic; }
};

struct SilentDevice final : SoundDevice {
    bool open(const QString&) override { return false; }
    void SeekToStart() override {}
    void Play() override {}
    void close() override {}
};

struct NoAnswer final : QuestionBox {
    Answer AskQuestion(const QString&, Answer) override { return QuestionBox::Escape; }
};

// A timer table on those ports, prepared as the program prepares its own.
struct QuietTimerTable {
    SteppedClock clock;
    SilentDevice device;
    SoundService sound{device};
    NoAnswer questions;
    TimerTable table{TimerTablePorts{clock, sound, questions}};

    QuietTimerTable() { table.PrepareTimerTable(); }
};
