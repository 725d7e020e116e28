#include "ExactParameters.h"

#include "EventStats.h"
#include "Numbers.h"
#include "Scoring.h"

#include <algorithm>
#include <limits>

ExactWindow::ExactWindow(const IntervalBounds& interval, qint64 length, const TimeSet* state,
                         bool whileActive)
    : m_begin(interval.wholeRecording ? 0 : Hundredths(interval.begin)),
      m_end(interval.wholeRecording ? std::numeric_limits<qint64>::max() : Hundredths(interval.end)),
      m_length(length), m_state(state), m_whileActive(whileActive) {
    m_time = TimeSet::Between(std::max<qint64>(m_begin, 0), std::min(m_end, length));
    if (state)
        m_time = whileActive ? m_time.Intersected(*state) : m_time.Without(*state);
}

bool ExactWindow::Counts(qint64 press) const {
    if (press < m_begin || press >= m_end || press < 0 || press > m_length)
        return false;
    if (!m_state)
        return true;
    const bool active = press < m_length ? m_state->Contains(press) : m_state->HoldsJustBefore(press);
    return active == m_whileActive;
}

std::optional<double> ExactParameterValue(int p, const EventTimes* times, EventKind kind, bool turningAngle,
                                          const ExactWindow& window) {
    static const EventTimes kNone;
    const EventTimes& event = times ? *times : kNone;
    const qint64 length = window.time().Length();
    int count = 0;
    std::optional<qint64> first;
    EventStats turns;
    std::optional<float> previousAngle;
    for (size_t k = 0; k < event.presses.size(); ++k) {
        if (!window.Counts(event.presses[k]))
            continue;
        ++count;
        if (!first)
            first = event.presses[k];
        if (turningAngle && k < event.angles.size())
            AddTurn(turns, previousAngle, event.angles[k]);
    }
    const TimeSet active = event.spans.Intersected(window.time());
    switch (p) {
    case 1:
        return count;
    case 2:
        return RoundHundredths(double(active.Length()) / 100);
    case 3: {
        const int pieces = event.spans.PiecesMeeting(window.time());
        if (pieces == 0)
            return std::nullopt;
        return RoundHundredths(double(active.Length()) / 100 / pieces);
    }
    case 4:
        if (!first)
            return std::nullopt;
        return RoundHundredths(double(*first - window.begin()) / 100);
    case 5:
    case 6:
    case 7:
        return ParameterValue(turns, p);
    case 8:
        if (kind == EventKind::Point || turningAngle || length == 0)
            return std::nullopt;
        return std::min(100.0, RoundHundredths(100.0 * double(active.Length()) / double(length)));
    case 9:
        if (length == 0)
            return std::nullopt;
        return RoundHundredths(double(count) * 6000 / double(length));
    default:
        return std::nullopt;
    }
}
