#pragma once

#include "ByteTextMap.h"

#include <QByteArray>
#include <QByteArrayView>

#include <utility>
#include <vector>

class LoadedTable;

// The event cells of a record file's table as read, each once, in the order first met: what the event
// list is made of. The first line that is not blank names the columns, "event" among its first five.
class EventCellList {
public:
    // The rows `rows` keeps need not be walked a second time: when it reads the same event column, their
    // cells are taken from it (TakeRows), in their place among the lines it does not keep. Call before
    // the first line, once the table has the column line.
    void TakeKeptRowsFrom(const LoadedTable& rows) { m_rows = &rows; }
    // Every line after "<table>", in order; keptRow: the line is a row of the table given above. Inline
    // for the lines that need nothing, the kept rows of most tables.
    void AddLine(QByteArrayView line, bool keptRow = false) {
        if (m_headerSeen && (m_column == 0 || (m_rowsAgree && keptRow)))
            return;
        AddLineNeeded(line);
    }
    // Before the table drops its rows.
    void TakeRows();
    const std::vector<QByteArray>& cells() const { return m_cells; }
    std::vector<QByteArray> TakeCells() { return std::move(m_cells); }

private:
    void AddLineNeeded(QByteArrayView line);
    void Add(QByteArrayView cell);

    const LoadedTable* m_rows = nullptr;
    bool m_headerSeen = false;
    bool m_rowsAgree = false; // the table's event column is this list's
    int m_column = 0;
    // Cells of lines the table does not keep, with the number of its rows before each line.
    std::vector<std::pair<int, QByteArray>> m_waiting;
    ByteTextMap m_seen;
    std::vector<QByteArray> m_cells;
};
