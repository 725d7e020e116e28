#include "LoadedTable.h"

#include "CodePage.h"
#include "RecordFormat.h"
#include "RecordLines.h"
#include "RecordText.h"
#include "TabulorFeedback.h"
#include "TabulorTexts.h"

#include <QFile>

#include <algorithm>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

constexpr int kProgressLines = 100;

// The TABs among the first 32 bytes of a line, one bit per byte (bit i: byte i), and how many bytes
// the bits cover; none when fewer than 32 bytes can be read from the line's start.
struct LeadingTabs {
    uint32_t bits = 0;
    qsizetype covered = 0;
};
LeadingTabs LeadingTabsOf(const char* line, const char* lineEnd, const char* bufferEnd) {
    LeadingTabs tabs;
#ifdef __SSE2__
    if (bufferEnd - line < 32)
        return tabs;
    const __m128i tab = _mm_set1_epi8('\t');
    const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line));
    const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line + 16));
    tabs.bits = uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(low, tab))) |
                uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(high, tab))) << 16;
    tabs.covered = std::min<qsizetype>(32, lineEnd - line);
    if (tabs.covered < 32)
        tabs.bits &= (uint32_t(1) << tabs.covered) - 1;
#else
    (void)line;
    (void)lineEnd;
    (void)bufferEnd;
#endif
    return tabs;
}

} // namespace

QByteArrayView LoadedTable::RawCell(int row, int column) const {
    return TabField(RowLine(row), column);
}

QString LoadedTable::Cell(int row, int column) const {
    return CellText(RawCell(row, column));
}

int LoadedTable::LastColumnNamed(QStringView name) const {
    for (int c = columnCount(); c >= 1; --c) {
        if (m_columnNames[c - 1] == name)
            return c;
    }
    return 0;
}

void LoadedTable::clear() {
    m_path.clear();
    m_headerComments.clear();
    m_columnNames.clear();
    m_timeColumn = m_eventColumn = m_durationColumn = 0;
    m_resetLines.clear();
    ClearRows();
}

void LoadedTable::ClearRows() {
    m_rows.clear();
    m_fileSize = 0;
    m_detailsReady = false;
    m_details.times.clear();
    m_details.eventIds.clear();
    m_rawLabelIds.clear();
    m_firstRowOfRawLabel.clear();
    m_cellLabelIds.clear();
}

void LoadedTable::StartRows(QByteArrayView columnLine) {
    clear();
    TakeColumnNames(columnLine);
}

bool LoadedTable::ReadFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The buffer keeps its size from file to file: memory already touched is cheaper than new memory.
    qint64 filled = 0;
    qint64 capacity = std::max<qint64>(file.size() + 1, 4096);
    if (m_bytes.size() < capacity)
        m_bytes.resize(capacity);
    for (;;) {
        if (filled == m_bytes.size())
            m_bytes.resize(m_bytes.size() * 2); // the file grows while read
        const qint64 got = file.read(m_bytes.data() + filled, m_bytes.size() - filled);
        if (got < 0)
            return false;
        if (got == 0)
            break;
        filled += got;
    }
    m_fileSize = filled;
    HoldRowsIn(m_bytes);
    return true;
}

QStringList ColumnNamesOfLine(QByteArrayView line) {
    // TABs count as spaces, and so do NULs, which the table-line conversion turns into spaces; a name
    // runs from one past the previous separator to the next space, so two separators in a row put a
    // leading space into the next name. The first empty name ends them.
    const auto isSeparator = [](char c) { return c == ' ' || c == '\t' || c == '\0'; };
    QStringList names;
    qsizetype pos = 0;
    while (pos < line.size() && names.size() < LoadedTable::kMaxColumns) {
        qsizetype end = pos + 1;
        while (end < line.size() && !isSeparator(line[end]))
            ++end;
        QString name = CellText(line.sliced(pos, end - pos));
        name.replace(u'\t', u' ');
        names.append(name);
        pos = end + 1;
    }
    return names;
}

int TimeColumnOf(const QStringList& columnNames) {
    for (int c = 1; c <= columnNames.size(); ++c) {
        if (columnNames[c - 1] == QLatin1StringView(RecordFormat::kTimeColumnVariant) ||
            columnNames[c - 1] == QLatin1StringView(RecordFormat::kTimeColumn))
            return c;
    }
    return 0;
}

void LoadedTable::TakeColumnNames(QByteArrayView line) {
    m_columnNames = ColumnNamesOfLine(line);
    m_timeColumn = TimeColumnOf(m_columnNames);
    m_eventColumn = LastColumnNamed(QString::fromLatin1(RecordFormat::kEventColumn));
    m_durationColumn = LastColumnNamed(QString::fromLatin1(RecordFormat::kDurationColumn));
}

bool LoadTable(LoadedTable& table, const QString& path, TabulorFeedback* progress,
               TabulorFeedback& messages) {
    table.clear();
    if (!table.ReadFile(path))
        return false;
    RecordLineReader lines(QByteArrayView(table.m_bytes.constData(), table.m_fileSize));
    if (!ReadToTable(lines, &table.m_headerComments))
        return false;

    QByteArrayView line;
    qsizetype columnLineLength = 0;
    if (lines.Next(line)) {
        columnLineLength = line.size();
        table.TakeColumnNames(line);
    }
    if (table.m_timeColumn == 0) {
        table.clear();
        messages.ShowMessage(TabulorTexts::CantReadTableHeader.toString());
        return false;
    }

    const char* base = table.m_bytes.constData();
    qint64 linesRead = 0;
    while (lines.Next(line)) {
        if (progress && ++linesRead % kProgressLines == 0 && table.m_fileSize > 0)
            progress->ShowProgress(double(linesRead) * columnLineLength / table.m_fileSize);
        const LineKind kind = KindOfLine(line);
        if (kind == LineKind::Reset) {
            table.m_resetLines.emplace_back(lines.lineNumber(), int(table.m_rows.size()));
            continue;
        }
        if (kind == LineKind::Open || kind == LineKind::Exit || IsBlankLine(line))
            continue;
        // Held as the reader of the command line holds a line: up to its first megabyte.
        const qint64 start = line.data() - base;
        table.m_rows.push_back({start, start + std::min(line.size(), RecordLineReader::kMaxLineLength)});
    }
    table.m_path = path;
    if (progress)
        progress->ClearProgress();
    return true;
}

const LoadedTable::RowDetails& LoadedTable::Details() const {
    if (m_detailsReady)
        return m_details;
    const size_t n = m_rows.size();
    m_details.times.assign(n, 0.0f);
    m_details.eventIds.assign(n, -1);
    m_details.durationCells.assign(n, {0, 0});
    // Each line is walked only up to the TAB that ends the last column needed.
    const int columns = std::max({m_timeColumn, m_eventColumn, m_durationColumn});
    // Held in locals: the stores into the row vectors could otherwise be taken to change the members.
    const int timeColumn = m_timeColumn;
    const int eventColumn = m_eventColumn;
    const int durationColumn = m_durationColumn;
    const char* bytes = m_rowBytes;
    const char* bufferEnd = bytes + m_readableBytes;
    const Row* rows = m_rows.data();
    float* times = m_details.times.data();
    int* eventIds = m_details.eventIds.data();
    std::pair<uint32_t, uint32_t>* durationCells = m_details.durationCells.data();
    // tab[k]: where the line's k-th TAB is (k from 1, up to `columns`), or its end when it has fewer;
    // tab[0] stands one before the line, so that column c always runs from tab[c - 1] + 1 to tab[c].
    const char* tab[kMaxColumns + 1];
    for (size_t i = 0; i < n; ++i) {
        const char* lineStart = bytes + rows[i].start;
        const char* lineEnd = bytes + rows[i].end;
        tab[0] = lineStart - 1;
        // Rows are short: one look at their first bytes finds the TABs of the leading fields, lowest bit
        // first. A bit just past the bytes looked at, never cleared, stands for every TAB not found among
        // them, so each step takes a position without asking whether one is left.
        const LeadingTabs tabs = LeadingTabsOf(lineStart, lineEnd, bufferEnd);
        const uint64_t notFound = uint64_t(1) << tabs.covered;
        uint64_t bits = tabs.bits | notFound;
        for (int k = 1; k <= columns; ++k) {
            tab[k] = lineStart + __builtin_ctzll(bits);
            bits = (bits & (bits - 1)) | notFound;
        }
        // A line longer than the bytes looked at may have further TABs past them.
        if (tab[columns] == lineStart + tabs.covered && tab[columns] != lineEnd) {
            const char* p = lineStart + tabs.covered;
            for (int k = 1; k <= columns; ++k) {
                if (tab[k] != lineStart + tabs.covered)
                    continue;
                while (p < lineEnd && *p != '\t')
                    ++p;
                tab[k] = p;
                if (p < lineEnd)
                    ++p;
            }
        }
        // Column c is there when the line has c - 1 TABs; the columns a line lacks keep empty details.
        const auto has = [&](int c) { return tab[c - 1] < lineEnd; };
        const auto cellStart = [&](int c) { return tab[c - 1] + 1; };
        if (has(timeColumn))
            times[i] = float(NumberValue(QByteArrayView(cellStart(timeColumn), tab[timeColumn])));
        if (eventColumn != 0 && has(eventColumn)) {
            const char* p = cellStart(eventColumn);
            const std::string_view key(p, size_t(tab[eventColumn] - p));
            const int known = bufferEnd - p >= 8 ? m_rawLabelIds.FindReadable8(key) : m_rawLabelIds.find(key);
            eventIds[i] = known != ByteTextMap::kMissing ? known : NewLabelId(key, int(i) + 1);
        }
        if (durationColumn != 0 && has(durationColumn)) {
            const char* p = cellStart(durationColumn);
            durationCells[i] = {uint32_t(p - lineStart), uint32_t(tab[durationColumn] - p)};
        }
    }
    m_detailsReady = true;
    return m_details;
}

int LoadedTable::NewLabelId(std::string_view key, int row) const {
    // Different bytes can give the same cell text ("Run" and "run"): ids go by the text.
    m_scratch.resize(key.size());
    for (size_t i = 0; i < key.size(); ++i)
        m_scratch[i] = char(CellByte(static_cast<unsigned char>(key[i])));
    m_firstRowOfRawLabel.push_back(row);
    return m_rawLabelIds.insert(key, m_cellLabelIds.insert(m_scratch, m_cellLabelIds.size()));
}

int LoadedTable::EventIdOf(const QString& cellText) const {
    Details();
    const QByteArray bytes = ToWindows1251(cellText);
    // A text the code page cannot hold is in no cell.
    if (FromWindows1251(bytes) != cellText)
        return -1;
    return m_cellLabelIds.find(std::string_view(bytes.constData(), size_t(bytes.size())));
}

void LoadedTable::ApplyRowRange(RecordingEntry& r) const {
    ::ApplyRowRange(m_resetLines, r);
}
