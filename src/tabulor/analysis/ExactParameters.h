#pragma once

#include "EventKinds.h"
#include "RecordingSets.h"
#include "TimeSet.h"

#include <QString>

#include <optional>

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

private:
    qint64 m_begin;
    qint64 m_end;
    qint64 m_length;
    const TimeSet* m_state;
    bool m_whileActive;
    TimeSet m_time;
};

// The value of output parameter p (1 to 9) of an event over the window; none where the cell stays
// empty. times: null when the recording has no row of the event. Parameters 1 to 7 here are those
// computed on the exact sets (under a filter); 8 is the share of S the event was active, 9 its presses
// per minute of S.
std::optional<double> ExactParameterValue(int p, const EventTimes* times, EventKind kind, bool turningAngle,
                                          const ExactWindow& window);
