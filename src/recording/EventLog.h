#pragma once

#include <QList>
#include <QString>

// The lines of a recording run, numbered from 1, exactly as the event table shows them and the record
// file stores them: five fields separated by TAB.
class EventLog {
public:
    int count() const { return static_cast<int>(m_lines.size()); }
    const QString& line(int n) const { return m_lines[n - 1]; }
    const QList<QString>& lines() const { return m_lines; }

    void append(const QString& line) { m_lines.append(line); }
    void remove(int n) { m_lines.removeAt(n - 1); }
    void clear() { m_lines.clear(); }

private:
    QList<QString> m_lines;
};
