#include "ExactRecording.h"

#include "EventEntry.h"
#include "EventStats.h"

ExactRecording::ExactRecording(const LoadedTable& table, const RecordingRows& rows,
                               const std::optional<StateFilter>& filter)
    : m_sets(SetsOf(table, rows)) {
    if (!filter)
        return;
    m_filtered = true;
    m_whileActive = filter->whileActive;
    EventEntry state;
    state.code = filter->label;
    if (const EventTimes* times = m_sets.Of(MatchOf(table, state).eventId))
        m_state = times->spans;
}

ExactWindow ExactRecording::WindowOf(const IntervalBounds& interval) const {
    return ExactWindow(interval, m_sets.length, m_filtered ? &m_state : nullptr, m_whileActive);
}

std::optional<double> ExactRecording::Value(int p, const EventMatch& match, EventKind kind,
                                            const ExactWindow& window) const {
    return ExactParameterValue(p, m_sets.Of(match.eventId), kind, match.turningAngle, window);
}
