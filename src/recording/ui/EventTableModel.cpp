/*
 * Serves rows straight from the EventLog, while m_rows holds the count the view was last told
 * about, so insert and remove notices name the right rows. Log lines are 1-based: row r shows line
 * r+1, and column c shows field c+1.
 */
#include "EventTableModel.h"

#include "EventLog.h"
#include "TimeTexts.h"

EventTableModel::EventTableModel(const EventLog& log, QStringList headerTitles, QObject* parent)
    : QAbstractTableModel(parent), m_log(log), m_titles(std::move(headerTitles)), m_rows(log.count()) {}

int EventTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rows;
}

int EventTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant EventTableModel::data(const QModelIndex& index, int role) const {
    // Rows past the log's present count give no data during the moment between a log change and
    // its notice.
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_log.count())
        return {};
    return LineField(m_log.Line(index.row() + 1), index.column() + 1);
}

QVariant EventTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    // value() gives an empty string for a section without a title.
    return m_titles.value(section);
}

void EventTableModel::LineAppended() {
    // Call this after the log has grown. With 10 known rows and 12 lines, rows 10 and 11 are
    // announced.
    beginInsertRows({}, m_rows, m_log.count() - 1);
    m_rows = m_log.count();
    endInsertRows();
}

void EventTableModel::LineRemoved(int n) {
    // Line n is row n-1.
    beginRemoveRows({}, n - 1, n - 1);
    m_rows = m_log.count();
    endRemoveRows();
}

void EventTableModel::LogCleared() {
    beginResetModel();
    m_rows = m_log.count();
    endResetModel();
}
