#include "EventKinds.h"

#include "CommandListFormat.h"
#include "EventEntry.h"
#include "EventStats.h"
#include "IniFile.h"
#include "LoadedTable.h"
#include "Paths.h"
#include "RecordFormat.h"
#include "RecordText.h"

#include <algorithm>
#include <vector>

DurationMark DurationMarkOfAnyCell(QByteArrayView cell) {
    // Most cells have nothing to trim ("2.91", "ON") or only spaces (" " of a point event); other
    // blanks at the ends are rare enough for the general trimming.
    while (!cell.isEmpty() && cell.front() == ' ')
        cell = cell.sliced(1);
    while (!cell.isEmpty() && cell.back() == ' ')
        cell.chop(1);
    if (!cell.isEmpty() && (uchar(cell.front()) < ' ' || uchar(cell.back()) < ' '))
        cell = cell.trimmed();
    if (cell.isEmpty())
        return DurationMark::None;
    if (StartsNumber(cell.front()))
        return DurationMark::Number;
    if (EqualsIgnoringCase(cell, RecordFormat::kToggleOn))
        return DurationMark::On;
    if (EqualsIgnoringCase(cell, RecordFormat::kToggleOff))
        return DurationMark::Off;
    return DurationMark::None;
}

EventKind KindOfDurationCell(QByteArrayView cell) {
    switch (DurationMarkOf(cell)) {
    case DurationMark::Number:
        return EventKind::Held;
    case DurationMark::On:
    case DurationMark::Off:
        return EventKind::Toggle;
    case DurationMark::None:
        break;
    }
    return EventKind::Point;
}

void EventKinds::Note(const QString& label, EventKind kind) {
    EventKind& known = m_kinds[label];
    known = std::max(known, kind);
}

void EventKinds::Merge(const EventKinds& other) {
    for (auto it = other.m_kinds.cbegin(); it != other.m_kinds.cend(); ++it)
        Note(it.key(), it.value());
}

void EventKinds::NoteRows(const LoadedTable& table, const RecordingRows& rows) {
    const int eventColumn = table.eventColumn();
    if (eventColumn == 0)
        return;
    const LoadedTable::RowDetails& details = table.Details();
    const int angleId = table.EventIdOf(CellText(RecordFormat::kAngleRow));
    const bool noDurations = table.durationColumn() == 0;
    // Per event id, the kind its rows have shown so far: the rows of a file are many, its labels few,
    // and an id settles for good once it is a toggle or its rows hold no duration.
    constexpr signed char kUnseen = -1, kSettled = -2;
    std::vector<signed char> shown(size_t(table.EventLabelCount()), kUnseen);
    for (int row = rows.first; row <= rows.last; ++row) {
        const int id = details.eventIds[row - 1];
        if (id < 0)
            continue;
        signed char& known = shown[size_t(id)];
        if (known == kSettled)
            continue;
        if (known == kUnseen) {
            // Equal ids are equal cell texts, so one look tells whether all their cells are blank.
            if (IsBlankLine(table.RawCell(row, eventColumn))) {
                known = kSettled;
                continue;
            }
            if (id == angleId || noDurations) {
                Note(CellText(table.RawCell(row, eventColumn)), EventKind::Point);
                known = kSettled;
                continue;
            }
        }
        const EventKind kind = KindOfDurationCell(table.DurationCell(row));
        if (known != kUnseen && EventKind(known) >= kind)
            continue;
        Note(CellText(table.RawCell(row, eventColumn)), kind);
        known = kind == EventKind::Toggle ? kSettled : static_cast<signed char>(kind);
    }
}

EventKinds EventKindsOfKeyFile(const QString& path) {
    EventKinds kinds;
    IniFile file(path);
    for (int n = 1; n <= CommandListFormat::kMaxSections; ++n) {
        const QString section = CommandListFormat::SectionOf(n);
        if (CutAtNul(file.value(section, CommandListFormat::kCode)).isEmpty())
            continue;
        EventEntry command;
        command.code = CutAtNul(file.value(section, CommandListFormat::kName)).left(EventEntry::kCodeLength);
        const bool toggle = file.value(section, CommandListFormat::kToggle).toInt() != 0;
        const bool held = file.value(section, CommandListFormat::kDuration).toInt() != 0;
        kinds.Note(command.MatchText(), toggle ? EventKind::Toggle
                                        : held ? EventKind::Held
                                               : EventKind::Point);
    }
    return kinds;
}
