/*
 * Computes an event's count, summed duration, latency and turning angles within one interval of a
 * recording, walking either every row of the recording or a list of candidate rows. State that
 * spans intervals lives in the EventEntry: ToggleCarry says a toggle was still on at the last
 * interval's end and DurationCarry holds the part of a duration that ran past it, so the intervals
 * of a recording must be computed in order. ParameterValue then turns the stats into rounded
 * parameters 1 to 7, and OutputParameterText gives each parameter's text.
 */
#include "EventStats.h"

#include "LoadedTable.h"
#include "Numbers.h"
#include "RecordFormat.h"
#include "RecordText.h"

#include <cmath>
#include <optional>

namespace {

// Sums are worked out in double precision and stored in the precision of the field they go to.
template <typename RowNumbers>
EventStats Compute(const LoadedTable& table, const RecordingRows& rows, const IntervalBounds& interval,
                   EventEntry& x, const EventMatch& match, const RowNumbers& rowNumbers) {
    EventStats stats;
    if (table.eventColumn() == 0)
        return stats;
    const LoadedTable::RowDetails& details = table.Details();
    const int durationColumn = table.durationColumn();
    const float b = interval.begin;
    const float e = interval.end;
    const bool whole = interval.wholeRecording;

    // The toggle start keeps its time; whether the toggle is on is a flag of its own, so a toggle
    // switched on at time 0 or before is not lost.
    float s = 0;
    bool toggleOn = false;
    std::optional<float> previousAngle;
    bool seen = false;

    // A toggle still on from the last interval counts from this interval's begin.
    if (x.ToggleCarry) {
        s = b;
        toggleOn = true;
        x.ToggleCarry = false;
    }
    if (x.DurationCarry > 0) {
        // The rest of a duration that ran past the last interval fills this one as far as it
        // reaches: a carry of 5 s into a 3 s interval adds 3 and leaves 2.
        const double c = x.DurationCarry;
        const double length = double(e) - b;
        if (c <= length) {
            stats.total += c;
            x.DurationCarry = 0;
        } else {
            stats.total += length;
            x.DurationCarry = float(c - length);
        }
    }

    if (match.eventId >= 0) {
        for (const int row : rowNumbers) {
            const float t = details.times[row - 1];
            if (!whole && !(b <= t && t < e))
                continue;
            if (details.eventIds[row - 1] != match.eventId)
                continue;
            if (!seen) {
                stats.latency = float(double(t) - b);
                seen = true;
            }
            ++stats.count;
            if (durationColumn == 0)
                continue;
            const QByteArrayView cell = table.DurationCell(row);
            if (EqualsIgnoringCase(cell, RecordFormat::kToggleOn)) {
                s = t;
                toggleOn = true;
                continue;
            }
            if (EqualsIgnoringCase(cell, RecordFormat::kToggleOff)) {
                --stats.count; // an on/off pair counts once, at its "on" row
                if (!toggleOn)
                    s = b; // switched on before the interval
                // On at 10 s and off at 25 s add 15 s, one duration and, after the decrement
                // above, one count.
                stats.total += double(t) - s;
                ++stats.durations;
                toggleOn = false;
                continue;
            }
            double d = 0;
            // For the angle event the duration cell holds an angle, which goes to the turn sums
            // and adds no time, though it still counts as a duration.
            if (match.turningAngle) {
                AddTurn(stats, previousAngle, float(NumberValue(cell)));
            } else {
                d = NumberValue(cell);
            }
            const float u = float(double(t) + d);
            const float limit = whole ? rows.totalTime : e;
            // A duration running past the interval end, or past the total time for the whole
            // recording, is cut there and the rest carried: at t 58 with 5 s and end 60, 2 s are
            // added and 3 s carried. Without a total time the whole recording cuts nothing.
            if ((!whole || rows.totalTime > 0) && u > limit) {
                stats.total += double(limit) - t;
                x.DurationCarry = float(double(u) - limit);
            } else {
                stats.total += d;
            }
            ++stats.durations;
        }
    }

    if (toggleOn) {
        // A recording without an "exit" line ends, for a toggle, at its last row.
        float endTime = rows.totalTime;
        if (endTime == 0 && rows.last >= rows.first)
            endTime = details.times[rows.last - 1];
        if (whole) {
            stats.total += double(endTime) - s;
        } else if (e < endTime) {
            stats.total += double(e) - s;
            x.ToggleCarry = true;
        } else {
            stats.total += double(endTime) - s;
        }
    }
    return stats;
}

// Yields the row numbers first to last inclusive, so a recording with last below first yields no
// rows.
struct RowRange {
    int first, last;
    struct Iterator {
        int row;
        int operator*() const { return row; }
        Iterator& operator++() {
            ++row;
            return *this;
        }
        // Ranges are never walked backwards, whatever their bounds say.
        bool operator!=(const Iterator& other) const { return row < other.row; }
    };
    Iterator begin() const { return {first}; }
    Iterator end() const { return {last + 1}; }
};

// Indexed by parameter minus 1; entries 8 and 9 have texts, but ParameterValue gives them 0.
constexpr TabulorText kOutputParameters[kOutputParameterCount] = {
    {"c_1313", u"Число событий"},
    {"c_1314", u"Суммарная длительность, с"},
    {"c_1315", u"Средняя длительность, с"},
    {"c_1323", u"Латентный период первого события, с"},
    {"c_1340", u"Суммарный угол поворота, град."},
    {"c_1341", u"Суммарный угол по часовой, град."},
    {"c_1342", u"Суммарный угол против часовой, град."},
    {"c_TimeShare", u"Доля времени, %"},
    {"c_RatePerMinute", u"Частота, в минуту"},
};

} // namespace

void AddTurn(EventStats& stats, std::optional<float>& previousAngle, float a) {
    if (!previousAngle) {
        previousAngle = a;
        return;
    }
    // The shifted angle keeps every digit: rounded to single precision, 10.0000038 + 360 would become
    // 370 and move the change by a few millionths, across a rounding tie.
    double q = *previousAngle;
    // Crossing north is taken the short way: from 350 to 10 the previous angle becomes -10, a
    // change of +20; from 10 to 350 it becomes 370, a change of -20.
    if (a < 90 && q > 270)
        q -= 360;
    else if (a > 270 && q < 90)
        q += 360;
    const double change = double(a) - q;
    if (change > 0)
        stats.clockwise = float(stats.clockwise + change);
    if (change < 0)
        stats.counterClockwise = float(stats.counterClockwise + change);
    stats.turning = float(stats.turning + std::fabs(change));
    previousAngle = a;
}

EventMatch MatchOf(const LoadedTable& table, const EventEntry& event) {
    const QString text = event.MatchText();
    // An event without a code matches nothing, not the empty event cells of comment rows.
    if (text.isEmpty())
        return {};
    // The match text is lower case, so a code of angle in any letter case marks the turning-angle
    // event.
    return {table.EventIdOf(text), text == u"angle"};
}

EventStats ComputeEventStats(const LoadedTable& table, const RecordingRows& rows,
                             const IntervalBounds& interval, EventEntry& event) {
    return Compute(table, rows, interval, event, MatchOf(table, event), RowRange{rows.first, rows.last});
}

EventStats ComputeEventStats(const LoadedTable& table, const RecordingRows& rows,
                             const IntervalBounds& interval, EventEntry& event, const EventMatch& match,
                             std::span<const int> candidateRows) {
    return Compute(table, rows, interval, event, match, candidateRows);
}

float ParameterValue(const EventStats& stats, int p) {
    switch (p) {
    case 1:
        return float(stats.count);
    case 2:
        return float(RoundHundredths(stats.total));
    case 3:
        // The mean is over the durations added, not over the count, and is 0 when none was added.
        return stats.durations == 0 ? 0.0f : float(RoundHundredths(stats.total / stats.durations));
    case 4:
        return float(RoundHundredths(stats.latency));
    case 5:
        return float(RoundWhole(stats.turning));
    case 6:
        return float(RoundWhole(stats.clockwise));
    case 7:
        return float(RoundWhole(std::fabs(stats.counterClockwise)));
    default:
        return 0;
    }
}

TabulorText OutputParameterText(int p) {
    return kOutputParameters[p - 1];
}
