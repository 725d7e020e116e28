#pragma once

#include "ExactParameters.h"
#include "RecordingSets.h"

#include <optional>

class LoadedTable;
struct EventMatch;
struct RecordingRows;

// One recording's cells of a table on the exact time sets: its sets worked out once, then the window of
// each interval once, then any event in it.
class ExactRecording {
public:
    ExactRecording(const LoadedTable& table, const RecordingRows& rows,
                   const std::optional<StateFilter>& filter);
    // The window lives no longer than this recording.
    ExactWindow WindowOf(const IntervalBounds& interval) const;
    std::optional<double> Value(int p, const EventMatch& match, EventKind kind,
                                const ExactWindow& window) const;

private:
    RecordingSets m_sets;
    bool m_filtered = false;
    bool m_whileActive = true;
    TimeSet m_state;
};
