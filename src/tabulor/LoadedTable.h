#pragma once

#include "ByteTextMap.h"
#include "FileSummary.h"
#include "RecordingEntry.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <string>
#include <vector>

class TabulorFeedback;

// The rows of one record file. The file's bytes stay as read; a row is a span of them, and its cells
// are converted (FromDosCyrillicT, lower case) when asked for. Row times and event labels are worked
// out once, on first use.
class LoadedTable {
public:
    static constexpr int kMaxColumns = 30;

    // Empty when no file counts as loaded.
    const QString& path() const { return m_path; }
    // Makes the next EnsureLoaded read the file again.
    void Forget() { m_path.clear(); }

    const QString& headerComments() const { return m_headerComments; }
    const QStringList& columnNames() const { return m_columnNames; }
    int columnCount() const { return int(m_columnNames.size()); }
    int rowCount() const { return int(m_rows.size()); }

    // Rows and columns count from 1.
    QByteArrayView RowLine(int row) const {
        const Row& r = m_rows[row - 1];
        return QByteArrayView(m_rowBytes + r.start, r.end - r.start);
    }
    QByteArrayView RawCell(int row, int column) const;
    QString Cell(int row, int column) const;

    // The last column of that exact name; 0 when there is none.
    int LastColumnNamed(QStringView name) const;
    int eventColumn() const { return m_eventColumn; }
    int durationColumn() const { return m_durationColumn; }

    // Per row (index row - 1): the time, and a number that stands for the text of the event cell
    // (equal texts, equal numbers; -1 without an event column).
    struct RowDetails {
        std::vector<float> times;
        std::vector<int> eventIds;
        std::vector<std::pair<uint32_t, uint32_t>> durationCells; // start in the line, length
    };
    const RowDetails& Details() const;
    float RowTime(int row) const { return Details().times[row - 1]; }
    QByteArrayView DurationCell(int row) const {
        const auto [start, length] = m_details.durationCells[row - 1];
        return QByteArrayView(m_rowBytes + m_rows[row - 1].start + start, length);
    }
    // Event ids run from 0 to EventLabelCount() - 1.
    int EventLabelCount() const {
        Details();
        return m_cellLabelIds.size();
    }
    // The id of the rows whose event cell is exactly this lower-case text; -1 when no row has it.
    int EventIdOf(const QString& cellText) const;
    // The event cells of the rows as read, each once, in the order the rows first show them: the n-th
    // (from 0) with the row (from 1) that shows it first.
    int FirstMetEventCellCount() const {
        Details();
        return m_rawLabelIds.size();
    }
    std::pair<int, QByteArrayView> FirstMetEventCell(int n) const {
        const std::string_view text = m_rawLabelIds.TextAt(n);
        return {m_firstRowOfRawLabel[size_t(n)], QByteArrayView(text.data(), qsizetype(text.size()))};
    }

    // Sets r's first and last row from the "reset" lines of this file, as they stood when it was
    // loaded; r must be a recording of this file.
    void ApplyRowRange(RecordingEntry& r) const;

    // Rows handed over one at a time, as a file is read, instead of a whole file: the rows of one
    // recording. The columns come from the column-name line. The rows are not copied: the reader holds
    // their bytes in one stretch, which may move as it reads on (HoldRowsIn tells where it is now).
    void StartRows(QByteArrayView columnLine);
    bool hasTimeColumn() const { return m_timeColumn != 0; }
    // The stretch that holds the rows (from its start) and every line added next, with any bytes that may
    // be read past them; before rows are added, and whenever the stretch moved.
    void HoldRowsIn(QByteArrayView bytes) {
        m_rowBytes = bytes.data();
        m_readableBytes = bytes.size();
    }
    // Always inline: the reader adds every row of every file, and the compiler leaves it a call otherwise.
    Q_ALWAYS_INLINE void AddRow(QByteArrayView line) {
        const qint64 start = line.data() - m_rowBytes;
        m_rows.push_back({start, start + line.size()});
        m_detailsReady = false;
    }
    // Drops the rows, keeping the columns and the memory for the next recording's rows.
    void ClearRows();

private:
    friend bool LoadTable(LoadedTable& table, const QString& path, TabulorFeedback* progress,
                          TabulorFeedback& messages);

    struct Row {
        qint64 start;
        qint64 end;
    };

    void clear();
    bool ReadFile(const QString& path);
    void TakeColumnNames(QByteArrayView line);
    int NewLabelId(std::string_view raw, int row) const;

    QString m_path;
    QString m_headerComments;
    QStringList m_columnNames;
    int m_timeColumn = 0;
    int m_eventColumn = 0;
    int m_durationColumn = 0;
    QByteArray m_bytes;    // the file, when it is read whole
    qint64 m_fileSize = 0; // bytes of m_bytes in use
    // What the rows' offsets count from, and how many bytes may be read from there (the rows' own, and
    // perhaps more after them): m_bytes, or the reader's stretch of rows handed over.
    const char* m_rowBytes = nullptr;
    qsizetype m_readableBytes = 0;
    std::vector<Row> m_rows;
    ResetRows m_resetLines;

    mutable bool m_detailsReady = false;
    mutable RowDetails m_details;
    mutable ByteTextMap m_rawLabelIds;             // event cell bytes as read → id
    mutable std::vector<int> m_firstRowOfRawLabel; // per entry of m_rawLabelIds, in the order added
    mutable ByteTextMap m_cellLabelIds;            // converted lower-case cell (code page 1251) → id
    mutable std::string m_scratch;
};

// The column names of a column-name line (at most LoadedTable::kMaxColumns).
QStringList ColumnNamesOfLine(QByteArrayView line);
// The first column named "time1" or "time"; 0 when there is none.
int TimeColumnOf(const QStringList& columnNames);

// Loads the file's rows. Progress goes to `progress` unless it is null. A table without a time column
// is reported through `messages`; after any failure no file counts as loaded.
bool LoadTable(LoadedTable& table, const QString& path, TabulorFeedback* progress, TabulorFeedback& messages);
