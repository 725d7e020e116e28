#pragma once

#include "ExactParameters.h"
#include "RecordingSets.h"

#include <optional>

class LoadedTable;
struct EventMatch;
struct RecordingRows;

// One recording's cells of a table on the exact time sets: its sets worked out once, then the window of
// each interval once, then any event in it. One recording after another, in the same memory.
class ExactRecording {
public:
    ExactRecording() = default;
    // It points into itself.
    ExactRecording(const ExactRecording&) = delete;
    ExactRecording& operator=(const ExactRecording&) = delete;

    void Load(const LoadedTable& table, const RecordingRows& rows, const std::optional<StateFilter>& filter);
    // The window lives no longer than this recording stays loaded.
    ExactWindow WindowOf(const IntervalBounds& interval) const;
    std::optional<double> Value(int p, const EventMatch& match, EventKind kind,
                                const ExactWindow& window) const;
    // Notes the kinds of events the loaded recording's rows show; table: the one it was loaded from.
    void NoteKindsShown(EventKinds& kinds, const LoadedTable& table) const;

private:
    RecordingSets m_sets;
    bool m_whileActive = true;
    const TimeSet* m_state = nullptr; // the state's spans under a filter
    TimeSet m_noState;                // those of a state the recording has no row of
};
