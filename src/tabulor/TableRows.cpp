#include "TableRows.h"

#include "ExactRecording.h"
#include "LoadedTable.h"
#include "Paths.h"
#include "RecordText.h"
#include "RecordingEntry.h"
#include "TabulorSession.h"
#include "TabulorTexts.h"

#include <algorithm>
#include <span>

namespace {

const QString kTab = QStringLiteral("\t");
const QString kLineEnd = QStringLiteral("\r\n");

// The interval each row time falls in, when no two intervals overlap (as the interval checks ensure;
// saved sets are not checked, and then every interval looks at all rows of its event).
class IntervalLookup {
public:
    explicit IntervalLookup(const std::vector<IntervalBounds>& bounds) {
        for (size_t i = 0; i < bounds.size(); ++i) {
            if (bounds[i].wholeRecording)
                return; // one interval holding every row: nothing to look up
            if (bounds[i].begin < bounds[i].end)
                m_sorted.push_back({bounds[i].begin, bounds[i].end, int(i)});
        }
        std::sort(m_sorted.begin(), m_sorted.end(),
                  [](const Entry& a, const Entry& b) { return a.begin < b.begin; });
        for (size_t i = 1; i < m_sorted.size(); ++i) {
            if (m_sorted[i].begin < m_sorted[i - 1].end)
                return;
        }
        m_disjoint = true;
    }
    bool Disjoint() const { return m_disjoint; }
    // The interval with begin <= t < end, or -1. `last` is where the previous time was found: row
    // times mostly rise, so most rows fall in the interval of the row before them and need no search.
    int IntervalOf(float t, size_t& last) const {
        if (last < m_sorted.size() && m_sorted[last].begin <= t && t < m_sorted[last].end)
            return m_sorted[last].index;
        const auto after =
            std::upper_bound(m_sorted.begin(), m_sorted.end(), t,
                             [](float time, const Entry& entry) { return time < entry.begin; });
        if (after == m_sorted.begin())
            return -1;
        const Entry& entry = *(after - 1);
        if (!(entry.begin <= t && t < entry.end))
            return -1;
        last = size_t(after - 1 - m_sorted.begin());
        return entry.index;
    }

private:
    struct Entry {
        float begin, end;
        int index;
    };
    std::vector<Entry> m_sorted;
    bool m_disjoint = false;
};

// Makes room for `more` characters ahead of a row's appends, which would otherwise grow the text a
// cell at a time; doubling, as reserve() alone would make room for this row only.
void MakeRoom(QString& out, qsizetype more) {
    if (out.capacity() - out.size() < more)
        out.reserve(std::max(2 * out.capacity(), out.size() + more));
}

// Enough for most cells: a TAB and a short figure.
constexpr qsizetype kCellRoom = 8;

} // namespace

// The rows of the recording sorted out by event and interval, so that each computation visits only
// the rows it can count; carried parts pass from interval to interval as they would over all rows.
class TableRowMaker::RowsByEvent {
public:
    explicit RowsByEvent(const std::vector<IntervalBounds>& bounds)
        : m_intervals(bounds), m_lists(m_intervals.Disjoint() ? bounds.size() : 1) {}

    void SortOut(const LoadedTable& table, const RecordingRows& rows,
                 const std::vector<EventMatch>& matches) {
        const LoadedTable::RowDetails& details = table.Details();
        m_slotOfId.assign(size_t(table.EventLabelCount()), -1);
        m_slotOfEvent.clear();
        int slots = 0;
        for (const EventMatch& match : matches) {
            int slot = -1;
            if (match.eventId >= 0) {
                if (m_slotOfId[match.eventId] < 0)
                    m_slotOfId[match.eventId] = slots++;
                slot = m_slotOfId[match.eventId];
            }
            m_slotOfEvent.push_back(slot);
        }
        if (m_rows.size() < size_t(slots) * m_lists)
            m_rows.resize(size_t(slots) * m_lists);
        for (auto& list : m_rows)
            list.clear();
        size_t lastFound = 0;
        for (int row = rows.first; row <= rows.last; ++row) {
            const int id = details.eventIds[row - 1];
            if (id < 0 || m_slotOfId[id] < 0)
                continue;
            int interval = 0;
            if (m_lists > 1 && (interval = m_intervals.IntervalOf(details.times[row - 1], lastFound)) < 0)
                continue;
            m_rows[size_t(m_slotOfId[id]) * m_lists + size_t(interval)].push_back(row);
        }
    }
    std::span<const int> RowsOf(size_t event, size_t interval) const {
        const int slot = m_slotOfEvent[event];
        if (slot < 0)
            return {};
        return m_rows[size_t(slot) * m_lists + (m_lists > 1 ? interval : 0)];
    }

private:
    IntervalLookup m_intervals;
    size_t m_lists; // per event: one list per interval, or one for all
    std::vector<int> m_slotOfId;
    std::vector<int> m_slotOfEvent;
    std::vector<std::vector<int>> m_rows;
};

QString FileTitle(const QString& path) {
    return WithoutExtension(FileNameOf(path));
}

QString RowNameOf(const RecordingEntry& recording, const QString& headerComments, bool rowsRead) {
    if (!IsBlank(recording.comments))
        return recording.comments;
    if (rowsRead && !headerComments.isEmpty())
        return headerComments;
    return FileTitle(recording.path);
}

TableLayout LayoutOf(const TabulorSession& session, int outParam, TableStructure structure) {
    TableLayout layout;
    layout.p = outParam + 1;
    if (layout.p >= 1 && layout.p <= kOutputParameterCount)
        layout.parameterText = OutputParameterText(layout.p).toString();
    layout.structure = structure;
    if (session.intervals.wholeRecording() && session.intervals.intervals().isEmpty()) {
        layout.bounds.push_back({0, 0, true});
        layout.labels.append(QStringLiteral(" "));
    } else {
        for (const Interval& interval : session.intervals.intervals()) {
            layout.bounds.push_back({interval.begin, interval.end, false});
            layout.labels.append(interval.label);
        }
    }
    for (const EventEntry& event : session.events) {
        if (event.selected)
            layout.columns.append(event);
    }
    return layout;
}

QStringList MissingSections(const TableLayout& layout, bool noRecordings) {
    QStringList missing;
    if (noRecordings)
        missing.append(TabulorTexts::SectionFiles.toString());
    if (layout.bounds.empty())
        missing.append(TabulorTexts::SectionIntervals.toString());
    if (layout.columns.isEmpty())
        missing.append(TabulorTexts::SectionEvents.toString());
    return missing;
}

QString TableHeader(const TableLayout& layout) {
    const QString selectedTabs = kTab.repeated(layout.columns.size());
    const QString intervalTabs = kTab.repeated(qsizetype(layout.bounds.size()));
    QString text = layout.parameterText + kTab;
    if (layout.structure == TableStructure::ByIntervals) {
        for (const QString& label : layout.labels)
            text += label + selectedTabs;
        text += kLineEnd + kTab;
        for (size_t i = 0; i < layout.bounds.size(); ++i) {
            for (const EventEntry& event : layout.columns)
                text += TrimmedRight(event.displayName) + kTab;
        }
    } else {
        for (const EventEntry& event : layout.columns)
            text +=
                event.displayName.leftJustified(EventEntry::kDisplayNameLength, u' ', true) + intervalTabs;
        text += kLineEnd + kTab;
        for (qsizetype x = 0; x < layout.columns.size(); ++x) {
            for (const QString& label : layout.labels)
                text += label + kTab;
        }
    }
    return text + kLineEnd;
}

TableRowMaker::TableRowMaker(const TableLayout& layout, const QLocale& locale)
    : m_layout(layout), m_numbers(locale), m_events(layout.columns), m_matches(size_t(layout.columns.size())),
      m_groups(size_t(layout.columns.size())), m_rowsByEvent(std::make_unique<RowsByEvent>(layout.bounds)),
      m_exact(std::make_unique<ExactRecording>()) {
    for (const EventEntry& event : m_events)
        m_kinds.push_back(layout.kinds ? layout.kinds->KindOf(event.MatchText()) : EventKind::Point);
}

TableRowMaker::~TableRowMaker() = default;

void TableRowMaker::append(QString& out, const RecordingEntry& recording, const QString& headerComments,
                           const LoadedTable* rows, QString* absentCells) {
    const QString name = RowNameOf(recording, headerComments, rows != nullptr);
    const size_t intervals = m_layout.bounds.size();
    const size_t events = size_t(m_events.size());
    MakeRoom(out, name.size() + qsizetype(intervals * events) * kCellRoom + kLineEnd.size());
    out += name;
    if (!rows) {
        // No values at all rather than values of another file.
        out += kTab.repeated(qsizetype(intervals * events)) + kLineEnd;
        return;
    }
    const RecordingRows range{1, rows->rowCount(), recording.totalTime};
    for (size_t k = 0; k < events; ++k)
        m_matches[k] = MatchOf(*rows, m_events[qsizetype(k)]);
    if (m_layout.UsesExactSets()) {
        AppendExact(out, *rows, range, intervals, absentCells);
    } else {
        const bool byIntervals = m_layout.structure == TableStructure::ByIntervals;
        m_rowsByEvent->SortOut(*rows, range, m_matches);
        for (size_t i = 0; i < intervals; ++i) {
            for (size_t k = 0; k < events; ++k) {
                const EventStats stats =
                    ComputeEventStats(*rows, range, m_layout.bounds[i], m_events[qsizetype(k)], m_matches[k],
                                      m_rowsByEvent->RowsOf(k, i));
                m_numbers.AppendCell(byIntervals ? out : m_groups[k], ParameterValue(stats, m_layout.p));
            }
        }
    }
    for (EventEntry& event : m_events) {
        event.ToggleCarry = false;
        event.DurationCarry = 0;
    }
    for (QString& group : m_groups) {
        out += group;
        group.resize(0); // unlike clear(), keeps the memory for the next recording
    }
    out += kLineEnd;
}

void TableRowMaker::AppendCell(QString& out, const std::optional<double>& value) const {
    if (value)
        m_numbers.AppendCell(out, float(*value));
    else
        out += u'\t';
}

void TableRowMaker::NoteKindsShown(EventKinds& kinds, const LoadedTable& rows) const {
    m_exact->NoteKindsShown(kinds, rows);
}

void TableRowMaker::AppendExact(QString& out, const LoadedTable& rows, const RecordingRows& range,
                                size_t intervals, QString* absentCells) {
    ExactRecording& exact = *m_exact;
    exact.Load(rows, range, m_layout.filter);
    const bool byIntervals = m_layout.structure == TableStructure::ByIntervals;
    for (size_t i = 0; i < intervals; ++i) {
        const ExactWindow window = exact.WindowOf(m_layout.bounds[i]);
        if (absentCells)
            AppendCell(*absentCells, exact.Value(m_layout.p, EventMatch{}, EventKind::Held, window));
        for (size_t k = 0; k < m_kinds.size(); ++k)
            AppendCell(byIntervals ? out : m_groups[k],
                       exact.Value(m_layout.p, m_matches[k], m_kinds[k], window));
    }
}

namespace {

QString ColumnCaption(const QString& name) {
    if (name.contains(u"key"))
        return TabulorTexts::ColumnKey.toString();
    if (name.contains(u"event"))
        return TabulorTexts::ColumnEvent.toString();
    if (name.contains(u"time2") || name.contains(u"tmofday"))
        return TabulorTexts::ColumnClockTime.toString();
    if (name.contains(u"time"))
        return TabulorTexts::ColumnTime.toString();
    if (name.contains(u"dur"))
        return TabulorTexts::ColumnDuration.toString();
    return name;
}

// One row's cells, each followed by a TAB, and the line end. Written straight into room made for the
// longest text the row can give, as there are millions of rows.
void AppendSourceRow(QByteArray& out, QByteArrayView line, int columns, const NumberTextFormat& numbers) {
    const qsizetype at = out.size();
    out.resize(at + 3 * line.size() + columns * (numbers.maxUtf8Length() + 1) + 2);
    char* o = out.data() + at;
    const char* p = line.data();
    const char* end = p + line.size();
    for (int c = 1; c <= columns; ++c) {
        // The fields one after another along the line, as TabField would find them; a missing field
        // is empty.
        const char* fieldEnd = p;
        bool hasColon = false;
        for (; fieldEnd < end && *fieldEnd != '\t'; ++fieldEnd)
            hasColon = hasColon || *fieldEnd == ':';
        const QByteArrayView raw(p, fieldEnd);
        p = fieldEnd < end ? fieldEnd + 1 : end;
        const float value = hasColon ? 0.0f : float(NumberValue(raw));
        o = value == 0 ? WriteCellUtf8(o, raw) : numbers.WriteUtf8(o, value);
        *o++ = '\t';
    }
    *o++ = '\r';
    *o++ = '\n';
    out.resize(o - out.constData());
}

} // namespace

void AppendSourceText(QByteArray& out, const RecordingEntry& recording, const LoadedTable* rows,
                      const NumberTextFormat& numbers) {
    // The rows go from their bytes to UTF-8 directly: millions of cells made into texts first would
    // cost more than reading the files.
    out += (u'\'' + recording.comments + u'\'' + kTab + FileTitle(recording.path) + kTab +
            FileNameOfAnyPath(recording.openedFile) + kLineEnd)
               .toUtf8();
    if (rows) {
        QString captions;
        for (const QString& name : rows->columnNames())
            captions += ColumnCaption(name) + kTab;
        out += (captions + kLineEnd).toUtf8();
        for (int row = 1; row <= rows->rowCount(); ++row)
            AppendSourceRow(out, rows->RowLine(row), rows->columnCount(), numbers);
    }
    out += "\r\n";
}
