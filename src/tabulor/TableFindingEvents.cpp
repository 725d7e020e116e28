#include "TableFindingEvents.h"

#include "EventLists.h"
#include "OrderedFileJobs.h"
#include "RecordFilePass.h"
#include "RecordingEntry.h"
#include "TabulorFeedback.h"
#include "TabulorTexts.h"

#include <QHash>

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// Text is handed on in pieces of about this many characters.
constexpr qsizetype kPieceCharacters = 16 * 1024;

std::string_view ViewOf(const QByteArray& bytes) {
    return std::string_view(bytes.constData(), size_t(bytes.size()));
}

// One listed recording as its file's reading left it.
struct FoundRow {
    QString name;
    // A TAB and a value for each interval of each of the file's first `events` events: the events met
    // in the file up to the recording's end, which hold every event of its rows.
    QString cells;
    // On the exact time sets: a TAB and a value for each interval of an event without rows in it.
    QString absentCells;
    int events = 0;
    bool rowsRead = false;
};

// What one reading of a file found: the events of its rows and its listed recordings' values by event.
struct FileFound {
    RecordFilePass::Outcome outcome = RecordFilePass::Outcome::Missing;
    bool noTimeColumn = false;
    std::vector<QByteArray> eventCells; // as read, each once, in the order met; only with a listed row
    // Rows match an event by its match text: events of equal match texts have equal values.
    QHash<QString, int> eventOfMatchText;
    std::vector<FoundRow> rows;
    EventKinds kinds; // on the exact time sets, those its listed recordings' rows show
};

// The file's events are taken as the reading meets them, so each recording is worked out while its
// rows are at hand; an event met only later in the file has no row in it. On the exact time sets every
// event counts as held meanwhile: a kind only decides whether an event has a share of time, which the
// layout of the rows settles once every file's kinds are known.
FileFound ReadFile(const QString& path, const TableLayout& layout, const QLocale& locale) {
    FileFound found;
    RecordFilePass pass(path);
    pass.KeepRows();
    pass.GatherEventCells();
    const bool exact = layout.UsesExactSets();
    TableLayout fileLayout = layout;
    fileLayout.columns.clear();
    fileLayout.structure = TableStructure::ByEvents; // the values of one event lie together
    if (exact)
        fileLayout.kinds.emplace();
    EventLabels labels;
    size_t cellsTaken = 0;
    qsizetype labelsTaken = 0;
    std::optional<TableRowMaker> maker;
    QString text; // a recording's row as the maker writes it
    found.outcome = pass.Run([&](RecordingEntry& r, const LoadedTable* rows) {
        if (r.comments.isEmpty() && r.eventCount == 0)
            return true; // an empty recording is no row of the table
        const std::vector<QByteArray>& cells = pass.eventCellsSoFar();
        for (; cellsTaken < cells.size(); ++cellsTaken)
            labels.AddCell(ViewOf(cells[cellsTaken]));
        for (; labelsTaken < labels.labels().size(); ++labelsTaken) {
            const EventEntry event = EventOfLabel(labels.labels()[labelsTaken]);
            const QString matchText = event.MatchText();
            if (matchText.isEmpty() || found.eventOfMatchText.contains(matchText))
                continue;
            found.eventOfMatchText.insert(matchText, int(fileLayout.columns.size()));
            fileLayout.columns.append(event);
            if (exact)
                fileLayout.kinds->Note(matchText, EventKind::Held);
            maker.reset(); // a maker keeps the events it was made with
        }
        if (!maker)
            maker.emplace(fileLayout, locale);
        FoundRow row;
        row.name = RowNameOf(r, pass.headerComments(), rows != nullptr);
        row.rowsRead = rows != nullptr;
        row.events = int(fileLayout.columns.size());
        if (rows) {
            text.resize(0); // unlike clear(), keeps the memory for the next recording
            maker->append(text, r, pass.headerComments(), rows, exact ? &row.absentCells : nullptr);
            // The name is the maker's as well; the line end is the table's.
            row.cells = text.sliced(row.name.size(), text.size() - row.name.size() - 2);
            if (exact && !layout.kinds)
                maker->NoteKindsShown(found.kinds, *rows);
        }
        found.rows.push_back(std::move(row));
        return true;
    });
    found.noTimeColumn = pass.tableFound() && !pass.hasTimeColumn();
    if (!found.rows.empty())
        found.eventCells = pass.eventCellsSoFar();
    return found;
}

// The cells of text the maker wrote, each with its TAB ahead of it. A plain walk: a tokenizer costs
// several times as much on cells this short.
void SplitCells(QStringView text, std::vector<QStringView>& cells) {
    cells.clear();
    const char16_t* p = text.utf16();
    const char16_t* const end = p + text.size();
    while (p < end) {
        const char16_t* const cell = ++p; // past the TAB
        while (p < end && *p != u'\t')
            ++p;
        cells.emplace_back(cell, p - cell);
    }
}

// Lays out the file's rows under the table's columns.
class RowLayout {
public:
    // kinds: on the exact time sets, those of every file's events.
    RowLayout(const TableLayout& layout, const QLocale& locale, const EventKinds& kinds)
        : m_layout(layout), m_exact(layout.UsesExactSets()) {
        for (const EventEntry& event : layout.columns) {
            const QString matchText = event.MatchText();
            m_matchTexts.append(matchText);
            // Points, and the turning angle whose cells hold angles, have no share of time.
            m_noValue.push_back(m_exact && layout.p == kShareOfTimeParameter &&
                                (kinds.KindOf(matchText) == EventKind::Point || matchText == u"angle"));
        }
        // An event without rows in a recording counts nothing in it, whatever the parameter.
        NumberTextFormat(locale).append(m_zero, 0.0f);
    }

    void StartFile(const FileFound& file) {
        m_eventOfColumn.clear();
        for (const QString& matchText : m_matchTexts)
            m_eventOfColumn.push_back(file.eventOfMatchText.value(matchText, -1));
    }

    void append(QString& out, const FoundRow& row) {
        const size_t intervals = m_layout.bounds.size();
        const size_t columns = m_eventOfColumn.size();
        out += row.name;
        if (!row.rowsRead) {
            out += QString(qsizetype(intervals * columns), u'\t') + QStringLiteral("\r\n");
            return;
        }
        SplitCells(row.cells, m_cells);
        m_absentCells.clear();
        if (m_exact)
            SplitCells(row.absentCells, m_absentCells);
        m_chosen.clear();
        qsizetype length = 0;
        const auto chooseCell = [&](size_t column, size_t interval) {
            const int event = m_eventOfColumn[column];
            QStringView cell;
            if (m_noValue[column])
                cell = {};
            else if (event >= 0 && event < row.events)
                cell = m_cells[size_t(event) * intervals + interval];
            else
                cell = m_exact ? m_absentCells[interval] : QStringView(m_zero);
            m_chosen.push_back(cell);
            length += 1 + cell.size();
        };
        if (m_layout.structure == TableStructure::ByIntervals) {
            for (size_t i = 0; i < intervals; ++i) {
                for (size_t k = 0; k < columns; ++k)
                    chooseCell(k, i);
            }
        } else {
            for (size_t k = 0; k < columns; ++k) {
                for (size_t i = 0; i < intervals; ++i)
                    chooseCell(k, i);
            }
        }
        // The cells are copied into room made once: an append per cell costs several times the copy.
        const qsizetype at = out.size();
        out.resize(at + length + 2);
        char16_t* o = reinterpret_cast<char16_t*>(out.data()) + at;
        for (const QStringView cell : m_chosen) {
            *o++ = u'\t';
            o = std::copy(cell.utf16(), cell.utf16() + cell.size(), o);
        }
        *o++ = u'\r';
        *o = u'\n';
    }

private:
    const TableLayout& m_layout;
    const bool m_exact;
    QStringList m_matchTexts;
    std::vector<char> m_noValue; // per column: its cells are empty
    QString m_zero;
    std::vector<int> m_eventOfColumn; // per column, the file's event of its match text; -1: none
    std::vector<QStringView> m_cells;
    std::vector<QStringView> m_absentCells;
    std::vector<QStringView> m_chosen; // the row's cells in the table's order
};

} // namespace

TableOfFoundEvents WriteTableFindingEvents(const QStringList& paths, const TableLayout& layout,
                                           const QLocale& locale, const TextSink& sink,
                                           TabulorFeedback& feedback, const KindsCheck& check) {
    std::vector<FileFound> files(size_t(paths.size()));
    RunOrderedJobs(
        int(paths.size()),
        [&](int job, JobOutput&) { files[size_t(job)] = ReadFile(paths[job], layout, locale); },
        [](QString&&) {}, [] {});

    TableOfFoundEvents result;
    EventKinds kinds = layout.kinds.value_or(EventKinds());
    for (const FileFound& file : files)
        kinds.Merge(file.kinds); // noted only when the layout has none
    if (layout.UsesExactSets() && check && !check(kinds)) {
        result.refused = true;
        return result;
    }
    TableLayout table = layout;
    table.columns.clear();
    EventLabels labels;
    bool anyRecording = false;
    for (size_t f = 0; f < files.size(); ++f) {
        if (files[f].outcome != RecordFilePass::Outcome::Read)
            result.notRead.append(paths[qsizetype(f)]);
        if (files[f].noTimeColumn)
            feedback.ShowMessage(TabulorTexts::CantReadTableHeader.toString());
        anyRecording = anyRecording || !files[f].rows.empty();
        for (const QByteArray& cell : files[f].eventCells)
            labels.AddCell(ViewOf(cell));
    }
    for (const QString& label : labels.labels())
        table.columns.append(EventOfLabel(label));
    result.missingSections = MissingSections(table, !anyRecording);
    if (!result.missingSections.isEmpty())
        return result;

    sink(TableHeader(table));
    RowLayout rows(table, locale, kinds);
    QString piece;
    for (FileFound& file : files) {
        rows.StartFile(file);
        for (const FoundRow& row : file.rows) {
            rows.append(piece, row);
            if (piece.size() >= kPieceCharacters)
                sink(std::exchange(piece, QString()));
        }
        file = FileFound(); // its rows are out: their memory goes back at once
    }
    if (!piece.isEmpty())
        sink(std::move(piece));
    return result;
}
