#pragma once

#include <QByteArrayView>
#include <QHash>
#include <QString>

class LoadedTable;
struct RecordingRows;

// How an event is scored, decided over every recording looked at: a toggle once any of its rows is "ON"
// or "OFF", held once any has a duration, otherwise a point event. The turning-angle event is a point
// event, its duration cells holding angles.
enum class EventKind { Point, Held, Toggle };

class EventKinds {
public:
    // label: the event cell in lower case, as rows are matched.
    void Note(const QString& label, EventKind kind);
    void Merge(const EventKinds& other);
    // Point for a label never noted.
    EventKind KindOf(const QString& label) const { return m_kinds.value(label, EventKind::Point); }
    bool Knows(const QString& label) const { return m_kinds.contains(label); }

    // Notes the kind of every row of the recording.
    void NoteRows(const LoadedTable& table, const RecordingRows& rows);

private:
    QHash<QString, EventKind> m_kinds;
};

// What one row's duration cell holds, blanks at either end aside.
enum class DurationMark { None, Number, On, Off };
DurationMark DurationMarkOfAnyCell(QByteArrayView cell);
// The first byte of a duration.
inline bool StartsNumber(char c) {
    return (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+';
}
// The same. Inline for the cells Kestrelog writes, told by their first bytes: a duration ("2.91"), a
// point's " ", "ON" and "OFF"; tables on the exact time sets ask of every row, and a call would cost as
// much as the look.
inline DurationMark DurationMarkOf(QByteArrayView cell) {
    const qsizetype size = cell.size();
    if (size == 0)
        return DurationMark::None;
    const char first = cell.front();
    if (StartsNumber(first))
        return DurationMark::Number;
    if (size == 1 && first == ' ')
        return DurationMark::None;
    if (size == 2 && first == 'O' && cell[1] == 'N')
        return DurationMark::On;
    if (size == 3 && first == 'O' && cell[1] == 'F' && cell[2] == 'F')
        return DurationMark::Off;
    return DurationMarkOfAnyCell(cell);
}
// What one row's duration cell shows: "ON" or "OFF" a toggle, a number a held event, nothing a point.
EventKind KindOfDurationCell(QByteArrayView cell);

// The kinds a command list gives its commands (lower-case names).
EventKinds EventKindsOfKeyFile(const QString& path);
