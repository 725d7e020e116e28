#include "RecordingSets.h"

#include "EventKinds.h"
#include "EventStats.h"
#include "LoadedTable.h"
#include "RecordFormat.h"
#include "RecordText.h"
#include "Scoring.h"

#include <algorithm>

const EventTimes* RecordingSets::Of(int eventId) const {
    if (eventId < 0 || size_t(eventId) >= byEventId.size())
        return nullptr;
    return &byEventId[size_t(eventId)];
}

namespace {

// The spans of one event while its rows are read.
struct OpenSpans {
    std::vector<TimeSet::Range> ranges;
    qint64 toggleOn = -1; // the "ON" still open, or -1
    // Its rows in rows by event: [from, to).
    size_t from = 0;
    size_t to = 0;
};

// The rows of each event id in row order, the ids one after another: spans[id] tells where. Walked an
// event at a time, the branches on the duration cells go the same way row after row (a held event's
// are numbers, a point's blank, a toggle's "ON" and "OFF" by turns), where in row order they follow
// the events' shuffle and are mostly guessed wrong.
void SortRowsByEvent(std::vector<int>& rowsByEvent, std::vector<OpenSpans>& spans,
                     const std::vector<int>& eventIds, const RecordingRows& rows) {
    for (int row = rows.first; row <= rows.last; ++row) {
        if (const int id = eventIds[size_t(row - 1)]; id >= 0)
            ++spans[size_t(id)].to;
    }
    size_t at = 0;
    for (OpenSpans& event : spans) {
        event.from = at;
        at += event.to;
        event.to = event.from;
    }
    rowsByEvent.resize(at);
    for (int row = rows.first; row <= rows.last; ++row) {
        if (const int id = eventIds[size_t(row - 1)]; id >= 0)
            rowsByEvent[spans[size_t(id)].to++] = row;
    }
}

// The presses and spans of an event that is not the turning angle, from its rows; latest: the latest
// end of a held row so far.
void ReadEventRows(EventTimes& times, OpenSpans& spans, const std::vector<int>& rowsByEvent,
                   const LoadedTable& table, qint64& latest) {
    const std::vector<float>& rowTimes = table.Details().times;
    const bool withDurations = table.durationColumn() != 0;
    bool toggled = false; // an "ON" or "OFF" seen
    for (size_t n = spans.from; n < spans.to; ++n) {
        const int row = rowsByEvent[n];
        const qint64 t = Hundredths(rowTimes[size_t(row - 1)]);
        const QByteArrayView cell = withDurations ? table.DurationCell(row) : QByteArrayView();
        switch (DurationMarkOf(cell)) {
        case DurationMark::None:
            times.presses.push_back(t);
            break;
        case DurationMark::Number: {
            times.shownKind = std::max(times.shownKind, EventKind::Held);
            const qint64 end = t + std::max<qint64>(Hundredths(NumberValue(cell)), 0);
            spans.ranges.push_back({t, end});
            latest = std::max(latest, end);
            times.presses.push_back(t);
            break;
        }
        case DurationMark::On:
            times.shownKind = EventKind::Toggle;
            // A second "ON" while on changes nothing: the toggle is on already.
            if (spans.toggleOn < 0) {
                spans.toggleOn = t;
                times.presses.push_back(t);
            }
            toggled = true;
            break;
        case DurationMark::Off:
            times.shownKind = EventKind::Toggle;
            if (spans.toggleOn >= 0) {
                spans.ranges.push_back({spans.toggleOn, t});
                spans.toggleOn = -1;
            } else if (!toggled) {
                spans.ranges.push_back({0, t});
            }
            toggled = true;
            break;
        }
    }
}

} // namespace

RecordingSets SetsOf(const LoadedTable& table, const RecordingRows& rows) {
    RecordingSets sets;
    FillSets(sets, table, rows);
    return sets;
}

void FillSets(RecordingSets& sets, const LoadedTable& table, const RecordingRows& rows) {
    const LoadedTable::RowDetails& details = table.Details();
    const int eventColumn = table.eventColumn();
    // Only a recording without an "Exit" line needs the latest moment its rows know.
    const bool lengthFromRows = rows.totalTime <= 0;
    qint64 latest = 0;
    if (lengthFromRows) {
        for (int row = rows.first; row <= rows.last; ++row)
            latest = std::max(latest, Hundredths(details.times[row - 1]));
    }
    if (eventColumn == 0) {
        sets.length = lengthFromRows ? latest : Hundredths(rows.totalTime);
        sets.byEventId.clear();
        return;
    }
    const int angleId = table.EventIdOf(CellText(RecordFormat::kAngleRow));
    sets.byEventId.resize(size_t(table.EventLabelCount()));
    std::vector<OpenSpans> open(sets.byEventId.size());
    for (size_t id = 0; id < open.size(); ++id) {
        EventTimes& times = sets.byEventId[id];
        times.presses.clear();
        times.angles.clear();
        times.shownKind = EventKind::Point;
        times.firstRow = 0;
        open[id].ranges = std::move(times.spans).TakeRanges();
    }
    SortRowsByEvent(sets.rowsByEvent, open, details.eventIds, rows);
    for (size_t id = 0; id < open.size(); ++id) {
        OpenSpans& spans = open[id];
        if (spans.from == spans.to)
            continue;
        const int firstRow = sets.rowsByEvent[spans.from];
        // Equal ids are equal cell texts: one look tells for every row of the id.
        if (IsBlankLine(table.RawCell(firstRow, eventColumn)))
            continue; // comment and "close" rows
        EventTimes& times = sets.byEventId[id];
        times.firstRow = firstRow;
        if (int(id) != angleId) {
            ReadEventRows(times, spans, sets.rowsByEvent, table, latest);
            continue;
        }
        const bool withAngles = table.durationColumn() != 0; // the angle stands in the duration column
        for (size_t n = spans.from; n < spans.to; ++n) {
            const int row = sets.rowsByEvent[n];
            times.presses.push_back(Hundredths(details.times[size_t(row - 1)]));
            times.angles.push_back(
                float(NumberValue(withAngles ? table.DurationCell(row) : QByteArrayView())));
        }
    }
    sets.length = lengthFromRows ? latest : Hundredths(rows.totalTime);
    for (size_t id = 0; id < open.size(); ++id) {
        OpenSpans& spans = open[id];
        if (spans.toggleOn >= 0)
            spans.ranges.push_back({spans.toggleOn, sets.length});
        for (TimeSet::Range& range : spans.ranges) {
            range.begin = std::max<qint64>(range.begin, 0);
            range.end = std::min(range.end, sets.length);
        }
        EventTimes& times = sets.byEventId[id];
        times.spans = TimeSet::Of(std::move(spans.ranges));
        // Once here rather than at every press: a short walk next to the rows'.
        times.pressesInTimeOrder = std::is_sorted(times.presses.begin(), times.presses.end());
    }
}

void NoteKindsShown(EventKinds& kinds, const RecordingSets& sets, const LoadedTable& table) {
    for (const EventTimes& times : sets.byEventId) {
        if (times.firstRow > 0)
            kinds.Note(CellText(table.RawCell(times.firstRow, table.eventColumn())), times.shownKind);
    }
}
