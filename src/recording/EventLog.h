#pragma once

#include "RecordFormat.h"

#include <QList>
#include <QString>

// One line of the event log: its row, and for a command's event the command it came from (its number
// in the command list, 0 for the other rows).
struct LoggedEvent {
    RecordFormat::Row row;
    int command = 0;
};

// The lines of a recording run, numbered from 1: each event as it was made, and its row text exactly
// as the event table shows it and the record file stores it.
class EventLog {
public:
    int count() const { return static_cast<int>(m_events.size()); }
    const LoggedEvent& Event(int n) const { return m_events[n - 1]; }
    const QString& Line(int n) const { return m_lines[n - 1]; }
    const QList<QString>& lines() const { return m_lines; }

    void append(const LoggedEvent& event) {
        m_events.append(event);
        m_lines.append(event.row.text());
    }
    void remove(int n) {
        m_events.removeAt(n - 1);
        m_lines.removeAt(n - 1);
    }
    void clear() {
        m_events.clear();
        m_lines.clear();
    }

private:
    QList<LoggedEvent> m_events;
    QList<QString> m_lines;
};
