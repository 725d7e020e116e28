#pragma once

#include "ExactParameters.h"
#include "RecordingSets.h"

#include <optional>

class LoadedTable;
struct EventMatch;
struct IntervalBounds;
struct RecordingRows;

// One recording's cells of a table on the exact time sets: its sets worked out once, then any event and
// interval.
class ExactRecording {
public:
    ExactRecording(const LoadedTable& table, const RecordingRows& rows,
                   const std::optional<StateFilter>& filter);
    std::optional<double> Value(int p, const EventMatch& match, EventKind kind,
                                const IntervalBounds& interval) const;

private:
    RecordingSets m_sets;
    bool m_filtered = false;
    bool m_whileActive = true;
    TimeSet m_state;
};
