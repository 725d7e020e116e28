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

EventKind KindOfDurationCell(QByteArrayView cell) {
    cell = cell.trimmed();
    if (EqualsIgnoringCase(cell, RecordFormat::kToggleOn) ||
        EqualsIgnoringCase(cell, RecordFormat::kToggleOff))
        return EventKind::Toggle;
    if (cell.isEmpty())
        return EventKind::Point;
    const char c = cell.front();
    return (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' ? EventKind::Held : EventKind::Point;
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
    // Each event's label once per kind its rows show: the rows of a file are many, its labels few.
    QHash<int, EventKind> seen;
    for (int row = rows.first; row <= rows.last; ++row) {
        const int id = details.eventIds[row - 1];
        if (id < 0 || IsBlankLine(table.RawCell(row, eventColumn)))
            continue;
        const EventKind kind = id == angleId || table.durationColumn() == 0
                                   ? EventKind::Point
                                   : KindOfDurationCell(table.DurationCell(row));
        const auto known = seen.constFind(id);
        if (known != seen.cend() && *known >= kind)
            continue;
        seen.insert(id, kind);
        Note(CellText(table.RawCell(row, eventColumn)), kind);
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
