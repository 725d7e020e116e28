#pragma once

#include "EventEntry.h"
#include "TabulorTexts.h"

#include <optional>
#include <span>

class LoadedTable;

// The figures of one event within one interval of one recording.
struct EventStats {
    int count = 0;     // matching rows, toggle "off" rows excluded
    int durations = 0; // durations added: plain ones, turning-angle rows, closed toggles
    double total = 0;  // seconds
    float latency = 0; // first matching row time minus the interval begin
    float turning = 0;
    float clockwise = 0;
    float counterClockwise = 0; // negative
};

// The rows of the current recording in the loaded table (numbers from 1, inclusive) and its total time.
struct RecordingRows {
    int first = 1;
    int last = 0;
    float totalTime = 0; // time of its "exit" line; 0 without one
};

struct IntervalBounds {
    float begin = 0;
    float end = 0;
    bool wholeRecording = false;
};

// How rows of the loaded table are told to belong to an event.
struct EventMatch {
    int eventId = -1; // LoadedTable event id of the event's text; -1: no row matches
    bool turningAngle = false;
};
EventMatch MatchOf(const LoadedTable& table, const EventEntry& event);

// Computes the event's figures over the recording's rows in the interval, reading and updating the
// event's carry-over from the previous interval.
EventStats ComputeEventStats(const LoadedTable& table, const RecordingRows& rows,
                             const IntervalBounds& interval, EventEntry& event);
// The same over candidate rows only: numbers in row order that include every row of the recording
// whose event cell is the event's (other rows are passed over as usual).
EventStats ComputeEventStats(const LoadedTable& table, const RecordingRows& rows,
                             const IntervalBounds& interval, EventEntry& event, const EventMatch& match,
                             std::span<const int> candidateRows);

// Adds the turn from the previous angle of the interval to angle a; the first angle is only a reference.
void AddTurn(EventStats& stats, std::optional<float>& previousAngle, float a);

// Parameters 1 to 7 come from EventStats; 8 and 9 only from the exact time sets.
inline constexpr int kOutputParameterCount = 9;
inline constexpr int kEventStatsParameterCount = 7;
// The share of time: the one parameter a point event has no value of.
inline constexpr int kShareOfTimeParameter = 8;
// Output parameter p (1 to 7) of the stats; 0 for any other p.
float ParameterValue(const EventStats& stats, int p);
// Its text in the parameter list.
TabulorText OutputParameterText(int p);
