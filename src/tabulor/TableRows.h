#pragma once

#include "EventEntry.h"
#include "EventStats.h"
#include "ExactParameters.h"
#include "NumberText.h"

#include <QLocale>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

class ExactRecording;
class LoadedTable;
struct RecordingEntry;
struct RecordingRows;
struct TabulorSession;

enum class TableStructure {
    ByIntervals = 0, // "По интервалам": one group of columns per interval
    ByEvents = 1,    // "По событиям": one group per event
};

// The columns of a summary table: output parameter, intervals, and the selected events in list order.
struct TableLayout {
    int p = 1;             // output parameter 1 to 9; any other gives zeros
    QString parameterText; // the first cell: the parameter's text, empty for any other p
    TableStructure structure = TableStructure::ByIntervals;
    std::vector<IntervalBounds> bounds;
    QStringList labels;
    EventList columns;
    // "Only while …": every parameter is then computed on the exact time sets, as 8 and 9 always are.
    std::optional<StateFilter> filter;
    // The events' kinds over every recording of the table; when not given, the table finds them.
    std::optional<EventKinds> kinds;

    bool UsesExactSets() const { return p > kEventStatsParameterCount || filter.has_value(); }
    // A point event has no time to be "only while" in: such a table is refused.
    bool StateIsAPoint(const EventKinds& eventKinds) const {
        return filter && eventKinds.KindOf(filter->label) == EventKind::Point;
    }
};

// The session's intervals (or the whole recording) and selected events.
TableLayout LayoutOf(const TabulorSession& session, int outParam, TableStructure structure);
// The names of the missing sections ("Файлы", "Интервалы", "События"), in that order.
QStringList MissingSections(const TableLayout& layout, bool noRecordings);
// The two header lines.
QString TableHeader(const TableLayout& layout);

// Appends recording rows to a table, one recording at a time. It keeps the events' carry-over between
// the intervals of a recording, so each thread needs its own. It keeps the events and their kinds it
// was made with.
class TableRowMaker {
public:
    TableRowMaker(const TableLayout& layout, const QLocale& locale);
    ~TableRowMaker();
    // rows: the recording's rows (numbered from 1); null when they could not be read, which leaves its
    // cells empty rather than filled from another file. headerComments: those of its file. With
    // absentCells, a table on the exact time sets also puts there, for each interval, a TAB and the
    // cell of an event the recording has no row of, taken for a held one.
    void append(QString& out, const RecordingEntry& recording, const QString& headerComments,
                const LoadedTable* rows, QString* absentCells = nullptr);
    // On the exact time sets: notes the kinds of events the rows last appended show.
    void NoteKindsShown(EventKinds& kinds, const LoadedTable& rows) const;

private:
    class RowsByEvent;
    void AppendExact(QString& out, const LoadedTable& rows, const RecordingRows& range, size_t intervals,
                     QString* absentCells);
    // A TAB and the value; only the TAB without one.
    void AppendCell(QString& out, const std::optional<double>& value) const;

    const TableLayout& m_layout;
    NumberTextFormat m_numbers;
    EventList m_events;
    std::vector<EventMatch> m_matches;
    std::vector<EventKind> m_kinds; // per event, as the layout's kinds were when the maker was made
    std::vector<QString> m_groups;
    std::unique_ptr<RowsByEvent> m_rowsByEvent;
    std::unique_ptr<ExactRecording> m_exact;
};

// Appends one recording to the source copy, as UTF-8: title line, column captions, its rows, an empty
// line. rows: null when they could not be read (then only the title and the empty line).
void AppendSourceText(QByteArray& out, const RecordingEntry& recording, const LoadedTable* rows,
                      const NumberTextFormat& numbers);

// The name of a record file without folder and last extension.
QString FileTitle(const QString& path);
// The name of a recording's row: its comments, or those of its file's header when its rows were read,
// or its file's title.
QString RowNameOf(const RecordingEntry& recording, const QString& headerComments, bool rowsRead);
