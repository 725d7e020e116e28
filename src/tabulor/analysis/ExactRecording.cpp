/*
 * Holds one recording's sets and its filter state, so each interval's window and each event's
 * value are worked out from them without reloading.
 */
#include "ExactRecording.h"

#include "EventEntry.h"
#include "EventStats.h"

void ExactRecording::Load(const LoadedTable& table, const RecordingRows& rows,
                          const std::optional<StateFilter>& filter) {
    FillSets(m_sets, table, rows);
    // Cleared first, so a recording without a filter never keeps the previous recording's state.
    m_state = nullptr;
    if (!filter)
        return;
    m_whileActive = filter->whileActive;
    EventEntry state;
    state.code = filter->label;
    const EventTimes* times = m_sets.Of(MatchOf(table, state).eventId);
    // A filtered state with no rows points at m_noState, so the filter still applies instead of
    // acting as no filter.
    m_state = times ? &times->spans : &m_noState;
}

ExactWindow ExactRecording::WindowOf(const IntervalBounds& interval) const {
    return ExactWindow(interval, m_sets.length, m_state, m_whileActive);
}

std::optional<double> ExactRecording::Value(int p, const EventMatch& match, EventKind kind,
                                            const ExactWindow& window) const {
    return ExactParameterValue(p, m_sets.Of(match.eventId), kind, match.turningAngle, window);
}

void ExactRecording::NoteKindsShown(EventKinds& kinds, const LoadedTable& table) const {
    ::NoteKindsShown(kinds, m_sets, table);
}
