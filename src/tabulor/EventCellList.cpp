/*
 * Collects each distinct event cell of a record table in first-met order, taking the cells of the
 * rows a LoadedTable keeps from that table instead of from their lines. Lines the table does not
 * keep are parked in m_waiting with the table's row count at that point, and TakeRows merges them
 * with the table's first-met cells by that count.
 */
#include "EventCellList.h"

#include "EventLists.h"
#include "LoadedTable.h"
#include "RecordText.h"

#include <string_view>

namespace {

std::string_view KeyOf(QByteArrayView cell) {
    return std::string_view(cell.data(), size_t(cell.size()));
}

} // namespace

void EventCellList::AddLineNeeded(QByteArrayView line) {
    if (!m_headerSeen) {
        if (!IsBlankBeforeNul(line)) {
            m_headerSeen = true;
            m_column = EventColumnOfHeader(line);
            // Only a table whose column line is this header reads its rows as this list does.
            m_rowsAgree = m_rows && m_column == m_rows->eventColumn();
        } else {
            // A blank line before the column line drops the table, so every later row is then read
            // from its own line.
            m_rows = nullptr;
        }
        return;
    }
    const QByteArrayView cell = TabField(line, m_column);
    if (!m_rowsAgree)
        Add(cell);
    else if (m_seen.find(KeyOf(cell)) == ByteTextMap::kMissing)
        m_waiting.emplace_back(m_rows->rowCount(), cell.toByteArray());
}

void EventCellList::TakeRows() {
    if (!m_rowsAgree)
        return;
    auto waiting = m_waiting.begin();
    const int count = m_rows->FirstMetEventCellCount();
    for (int n = 0; n < count; ++n) {
        const auto [row, cell] = m_rows->FirstMetEventCell(n);
        // A line that came after `rowsBefore` rows comes before row rowsBefore + 1.
        for (; waiting != m_waiting.end() && waiting->first < row; ++waiting)
            Add(waiting->second);
        Add(cell);
    }
    for (; waiting != m_waiting.end(); ++waiting)
        Add(waiting->second);
    m_waiting.clear();
}

void EventCellList::Add(QByteArrayView cell) {
    const std::string_view key = KeyOf(cell);
    if (m_seen.find(key) != ByteTextMap::kMissing)
        return;
    m_seen.insert(key, 0);
    m_cells.emplace_back(cell.toByteArray());
}
