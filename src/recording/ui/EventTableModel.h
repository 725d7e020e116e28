#pragma once

#include <QAbstractTableModel>
#include <QStringList>

class EventLog;

// The event log as a table of five columns (key, event, time, duration, clock). It reads the lines
// straight from the log, so a long run costs the table nothing per line; the engine tells it when a line
// was appended or removed after the log changed.
class EventTableModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kColumnCount = 5;

    EventTableModel(const EventLog& log, QStringList headerTitles, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void LineAppended();
    void LineRemoved(int n);
    void LogCleared();

private:
    const EventLog& m_log;
    QStringList m_titles;
    int m_rows = 0;
};
