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
    qint64 toggleOn = -1;                                                // the "ON" still open, or -1
    bool toggled = false;                                                // an "ON" or "OFF" seen
    enum class Blank : char { Unknown, Yes, No } blank = Blank::Unknown; // the event cell
};

} // namespace

RecordingSets SetsOf(const LoadedTable& table, const RecordingRows& rows) {
    RecordingSets sets;
    FillSets(sets, table, rows);
    return sets;
}

void FillSets(RecordingSets& sets, const LoadedTable& table, const RecordingRows& rows) {
    const LoadedTable::RowDetails& details = table.Details();
    const int eventColumn = table.eventColumn();
    const int durationColumn = table.durationColumn();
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
    for (int row = rows.first; row <= rows.last; ++row) {
        const int id = details.eventIds[row - 1];
        if (id < 0)
            continue;
        OpenSpans& spans = open[size_t(id)];
        if (spans.blank == OpenSpans::Blank::Unknown) {
            // Equal ids are equal cell texts: one look tells for every row of the id.
            spans.blank =
                IsBlankLine(table.RawCell(row, eventColumn)) ? OpenSpans::Blank::Yes : OpenSpans::Blank::No;
        }
        if (spans.blank == OpenSpans::Blank::Yes)
            continue; // comment and "close" rows
        const qint64 t = Hundredths(details.times[row - 1]);
        EventTimes& times = sets.byEventId[size_t(id)];
        if (times.firstRow == 0)
            times.firstRow = row;
        const QByteArrayView cell = durationColumn == 0 ? QByteArrayView() : table.DurationCell(row);
        if (id == angleId) {
            times.presses.push_back(t);
            times.angles.push_back(float(NumberValue(cell)));
            continue;
        }
        bool pressed = true;
        switch (DurationMarkOf(cell)) {
        case DurationMark::None:
            break;
        case DurationMark::Number: {
            times.shownKind = std::max(times.shownKind, EventKind::Held);
            const qint64 end = t + std::max<qint64>(Hundredths(NumberValue(cell)), 0);
            spans.ranges.push_back({t, end});
            latest = std::max(latest, end);
            break;
        }
        case DurationMark::On:
            times.shownKind = EventKind::Toggle;
            // A second "ON" while on changes nothing: the toggle is on already.
            pressed = spans.toggleOn < 0;
            if (pressed)
                spans.toggleOn = t;
            spans.toggled = true;
            break;
        case DurationMark::Off:
            times.shownKind = EventKind::Toggle;
            pressed = false;
            if (spans.toggleOn >= 0) {
                spans.ranges.push_back({spans.toggleOn, t});
                spans.toggleOn = -1;
            } else if (!spans.toggled) {
                spans.ranges.push_back({0, t});
            }
            spans.toggled = true;
            break;
        }
        if (pressed)
            times.presses.push_back(t);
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
