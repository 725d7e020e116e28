#pragma once

#include "EventKinds.h"
#include "RecordingSets.h"
#include "TimeSet.h"

#include <QString>

#include <algorithm>
#include <optional>
#include <vector>

struct IntervalBounds;

// "Only while …": the time an event (held or toggle) is active, or the time it is not.
struct StateFilter {
    QString label; // lower case, as rows are matched
    bool whileActive = true;
};

// The time S the figures of one interval of one recording are computed on, and which presses count:
// those at b <= t < e and 0 <= t <= T (a press at T itself counts) that, under a filter, fall in the
// state's time (at T, the state as it was just before).
class ExactWindow {
public:
    // state: the state's spans in this recording, or null without a filter.
    ExactWindow(const IntervalBounds& interval, qint64 length, const TimeSet* state, bool whileActive);

    const TimeSet& time() const { return m_time; }
    qint64 begin() const { return m_begin; }
    bool Counts(qint64 press) const;
    // Calls f(from, to) for each run [from, to) of the event's presses that count, in row order.
    template <typename F> void ForEachCountingRun(const EventTimes& event, F&& f) const;

private:
    qint64 m_begin;
    qint64 m_end;
    qint64 m_length;
    const TimeSet* m_state;
    bool m_whileActive;
    TimeSet m_time;
};

template <typename F> void ExactWindow::ForEachCountingRun(const EventTimes& event, F&& f) const {
    const std::vector<qint64>& presses = event.presses;
    if (!event.pressesInTimeOrder) {
        for (size_t k = 0; k < presses.size(); ++k) {
            if (Counts(presses[k]))
                f(k, k + 1);
        }
        return;
    }
    // Before T a press counts exactly when it lies in S; a press at T itself is decided on its own.
    auto from = presses.begin();
    for (const TimeSet::Range& r : m_time.ranges()) {
        from = std::lower_bound(from, presses.end(), r.begin);
        const auto to = std::lower_bound(from, presses.end(), r.end);
        if (from != to)
            f(size_t(from - presses.begin()), size_t(to - presses.begin()));
        from = to;
    }
    if (Counts(m_length)) {
        const auto [atLength, afterLength] = std::equal_range(from, presses.end(), m_length);
        if (atLength != afterLength)
            f(size_t(atLength - presses.begin()), size_t(afterLength - presses.begin()));
    }
}

// The value of output parameter p (1 to 9) of an event over the window; none where the cell stays
// empty. times: null when the recording has no row of the event. Parameters 1 to 7 here are those
// computed on the exact sets (under a filter); 8 is the share of S the event was active, 9 its presses
// per minute of S.
std::optional<double> ExactParameterValue(int p, const EventTimes* times, EventKind kind, bool turningAngle,
                                          const ExactWindow& window);
