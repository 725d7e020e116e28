#pragma once

#include "EventKinds.h"
#include "TimeSet.h"

#include <QtGlobal>

#include <vector>

class LoadedTable;
struct RecordingRows;

// When one event of a recording happened: its presses (a toggle's "ON" rows) in row order, with their
// angles for the turning-angle event, and the time it was active (held or switched on) as one set.
struct EventTimes {
    std::vector<qint64> presses; // hundredths of a second
    std::vector<float> angles;   // per press; only for the turning-angle event
    TimeSet spans;
    // Rows are usually in time order; then presses in a time range can be found by halving.
    bool pressesInTimeOrder = true;
    // The kind this recording's rows show, and the first of them (0: none, or only blank event cells).
    EventKind shownKind = EventKind::Point;
    int firstRow = 0;
};

// The exact time sets of one recording, in hundredths of a second.
struct RecordingSets {
    // T: the time of its "Exit" line; without one, the latest moment its rows know (the largest row time,
    // or a press plus its duration).
    qint64 length = 0;
    std::vector<EventTimes> byEventId; // index: the loaded table's event id
    // The rows grouped by event while the sets are filled; kept for its memory.
    std::vector<int> rowsByEvent;

    // Null when no row of the recording has that event id.
    const EventTimes* Of(int eventId) const;
};

// Spans: a held event [t, t + D), a toggle [ON, OFF), [ON, T) when never switched off, and [0, OFF) for
// an "OFF" that comes before any "ON" (switched on before the recording began); each cut to [0, T).
RecordingSets SetsOf(const LoadedTable& table, const RecordingRows& rows);
// The same into sets, in the memory they hold from the recording before: tables ask for thousands.
void FillSets(RecordingSets& sets, const LoadedTable& table, const RecordingRows& rows);
// Notes the kinds the rows the sets were filled from show, as EventKinds::NoteRows would note them:
// a table that learns the kinds has them without a second walk over the rows.
void NoteKindsShown(EventKinds& kinds, const RecordingSets& sets, const LoadedTable& table);
