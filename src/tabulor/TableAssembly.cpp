#include "TableAssembly.h"

#include "EventStats.h"
#include "NumberText.h"
#include "Paths.h"
#include "RecordScan.h"
#include "RecordText.h"
#include "TabulorSession.h"
#include "TabulorTexts.h"

#include <algorithm>
#include <vector>

namespace {

const QString kTab = QStringLiteral("\t");
const QString kLineEnd = QStringLiteral("\r\n");

// Table assembly reports progress per recording; loading a file meanwhile reports none of its own.
class PerRecordingProgress {
public:
    explicit PerRecordingProgress(TabulorSession& session) : m_session(session) {
        m_session.reportsPerRecording = true;
    }
    ~PerRecordingProgress() {
        m_session.reportsPerRecording = false;
        m_session.feedback->clearProgress();
    }
    void done(qsizetype recordings) {
        m_session.feedback->showProgress(double(recordings) / m_session.recordings.size());
    }

private:
    TabulorSession& m_session;
};

bool LoadFileOf(TabulorSession& session, const RecordingEntry& recording) {
    return session.table.path() == recording.path ||
           LoadTable(session.table, recording.path, nullptr, *session.feedback);
}

QString FileTitle(const QString& path) {
    return WithoutExtension(FileNameOf(path));
}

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
    bool disjoint() const { return m_disjoint; }
    // The interval with begin <= t < end, or -1.
    int intervalOf(float t) const {
        const auto after =
            std::upper_bound(m_sorted.begin(), m_sorted.end(), t,
                             [](float time, const Entry& entry) { return time < entry.begin; });
        if (after == m_sorted.begin())
            return -1;
        const Entry& entry = *(after - 1);
        return entry.begin <= t && t < entry.end ? entry.index : -1;
    }

private:
    struct Entry {
        float begin, end;
        int index;
    };
    std::vector<Entry> m_sorted;
    bool m_disjoint = false;
};

// The rows of the recording sorted out by event and interval, so that each computation visits only
// the rows it can count; carried parts pass from interval to interval as they would over all rows.
class RowsByEvent {
public:
    explicit RowsByEvent(const IntervalLookup& intervals, size_t intervalCount)
        : m_intervals(intervals), m_lists(intervals.disjoint() ? intervalCount : 1) {}

    void sortOut(const LoadedTable& table, const RecordingRows& rows,
                 const std::vector<EventMatch>& matches) {
        const LoadedTable::RowDetails& details = table.details();
        m_slotOfId.assign(size_t(table.eventLabelCount()), -1);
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
        for (int row = rows.first; row <= rows.last; ++row) {
            const int id = details.eventIds[row - 1];
            if (id < 0 || m_slotOfId[id] < 0)
                continue;
            int interval = 0;
            if (m_lists > 1 && (interval = m_intervals.intervalOf(details.times[row - 1])) < 0)
                continue;
            m_rows[size_t(m_slotOfId[id]) * m_lists + size_t(interval)].push_back(row);
        }
    }
    std::span<const int> rowsOf(size_t event, size_t interval) const {
        const int slot = m_slotOfEvent[event];
        if (slot < 0)
            return {};
        return m_rows[size_t(slot) * m_lists + (m_lists > 1 ? interval : 0)];
    }

private:
    const IntervalLookup& m_intervals;
    size_t m_lists; // per event: one list per interval, or one for all
    std::vector<int> m_slotOfId;
    std::vector<int> m_slotOfEvent;
    std::vector<std::vector<int>> m_rows;
};

} // namespace

TableOutcome BuildTable(TabulorSession& session, int outParam, TableStructure structure,
                        const QLocale& locale) {
    TableOutcome outcome;
    const bool whole = session.intervals.wholeRecording() && session.intervals.intervals().isEmpty();
    std::vector<IntervalBounds> bounds;
    QStringList labels;
    if (whole) {
        bounds.push_back({0, 0, true});
        labels.append(QStringLiteral(" "));
    } else {
        for (const Interval& interval : session.intervals.intervals()) {
            bounds.push_back({interval.begin, interval.end, false});
            labels.append(interval.label);
        }
    }
    std::vector<int> selected;
    for (int x = 0; x < session.events.size(); ++x) {
        if (session.events[x].selected)
            selected.push_back(x);
    }
    if (session.recordings.isEmpty())
        outcome.missingSections.append(TabulorTexts::SectionFiles.toString());
    if (bounds.empty())
        outcome.missingSections.append(TabulorTexts::SectionIntervals.toString());
    if (selected.empty())
        outcome.missingSections.append(TabulorTexts::SectionEvents.toString());
    if (!outcome.missingSections.isEmpty())
        return outcome;

    const int p = outParam + 1;
    const QString parameterText =
        p >= 1 && p <= kOutputParameterCount ? OutputParameterText(p).toString() : QString();
    const QString selectedTabs = kTab.repeated(qsizetype(selected.size()));
    const QString intervalTabs = kTab.repeated(qsizetype(bounds.size()));
    QString& text = outcome.text;
    text += parameterText + kTab;
    if (structure == TableStructure::ByIntervals) {
        for (const QString& label : labels)
            text += label + selectedTabs;
        text += kLineEnd + kTab;
        for (size_t i = 0; i < bounds.size(); ++i) {
            for (int x : selected)
                text += TrimmedRight(session.events[x].displayName) + kTab;
        }
    } else {
        for (int x : selected)
            text += session.events[x].displayName.leftJustified(EventEntry::kDisplayNameLength, u' ', true) +
                    intervalTabs;
        text += kLineEnd + kTab;
        for (size_t x = 0; x < selected.size(); ++x) {
            for (const QString& label : labels)
                text += label + kTab;
        }
    }
    text += kLineEnd;

    const NumberTextFormat numbers(locale);
    PerRecordingProgress progress(session);
    const IntervalLookup lookup(bounds);
    RowsByEvent rowsByEvent(lookup, bounds.size());
    std::vector<EventMatch> matches(selected.size());
    std::vector<QString> groups(selected.size());
    for (qsizetype r = 0; r < session.recordings.size(); ++r) {
        const RecordingEntry& recording = session.recordings[r];
        const bool loaded = LoadFileOf(session, recording);
        progress.done(r + 1);
        if (!IsBlank(recording.comments))
            text += recording.comments;
        else if (loaded && !session.table.headerComments().isEmpty())
            text += session.table.headerComments();
        else
            text += FileTitle(recording.path);
        if (!loaded) {
            // No values at all rather than values of another file.
            text += kTab.repeated(qsizetype(bounds.size() * selected.size())) + kLineEnd;
            continue;
        }
        const RecordingRows rows = RowsOf(session, int(r));
        for (size_t k = 0; k < selected.size(); ++k)
            matches[k] = MatchOf(session.table, session.events[selected[k]]);
        rowsByEvent.sortOut(session.table, rows, matches);
        for (size_t i = 0; i < bounds.size(); ++i) {
            for (size_t k = 0; k < selected.size(); ++k) {
                const EventStats stats =
                    ComputeEventStats(session.table, rows, bounds[i], session.events[selected[k]], matches[k],
                                      rowsByEvent.rowsOf(k, i));
                QString& target = structure == TableStructure::ByIntervals ? text : groups[k];
                target += kTab;
                numbers.append(target, ParameterValue(stats, p));
            }
        }
        for (EventEntry& event : session.events) {
            event.ToggleCarry = false;
            event.DurationCarry = 0;
        }
        for (QString& group : groups) {
            text += group;
            group.clear();
        }
        text += kLineEnd;
    }
    return outcome;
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

} // namespace

QString CopySourceData(TabulorSession& session, const QLocale& locale) {
    QString text;
    const NumberTextFormat numbers(locale);
    PerRecordingProgress progress(session);
    for (qsizetype r = 0; r < session.recordings.size(); ++r) {
        const bool loaded = EnsureLoaded(session, int(r));
        const RecordingEntry& recording = session.recordings[r];
        text += u'\'' + recording.comments + u'\'' + kTab + FileTitle(recording.path) + kTab +
                FileNameOfAnyPath(recording.openedFile) + kLineEnd;
        if (loaded) {
            const LoadedTable& table = session.table;
            for (const QString& name : table.columnNames())
                text += ColumnCaption(name) + kTab;
            text += kLineEnd;
            const RecordingRows rows = RowsOf(session, int(r));
            for (int row = rows.first; row <= rows.last; ++row) {
                for (int c = 1; c <= table.columnCount(); ++c) {
                    const QByteArrayView raw = table.rawCell(row, c);
                    const QString cell = CellText(raw);
                    const float value = float(NumberValue(raw));
                    if (cell.contains(u':') || value == 0)
                        text += cell;
                    else
                        numbers.append(text, value);
                    text += kTab;
                }
                text += kLineEnd;
            }
        }
        text += kLineEnd;
        progress.done(r + 1);
    }
    return text;
}
