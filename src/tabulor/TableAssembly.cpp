#include "TableAssembly.h"

#include "LoadedTable.h"
#include "OrderedFileJobs.h"
#include "RecordFilePass.h"
#include "TabulorSession.h"
#include "TabulorTexts.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace {

// Text is handed on in pieces of about this many characters.
constexpr qsizetype kPieceCharacters = 16 * 1024;

// Consecutive recordings of one file in the order the file holds them: one reading of the file serves
// them all. (The same file added twice is two groups.)
struct FileGroup {
    QString path;
    std::vector<const RecordingEntry*> recordings;
};

std::vector<FileGroup> GroupsOf(const RecordingList& list) {
    std::vector<FileGroup> groups;
    for (const RecordingEntry& r : list) {
        if (groups.empty() || groups.back().path != r.path ||
            groups.back().recordings.back()->startLine >= r.startLine)
            groups.push_back({r.path, {}});
        groups.back().recordings.push_back(&r);
    }
    return groups;
}

// How reading one file went.
struct JobResult {
    RecordFilePass::Outcome outcome = RecordFilePass::Outcome::Read;
    bool noTimeColumn = false; // its table has no time column: no rows could be read
};

JobResult ResultOf(const RecordFilePass& pass, RecordFilePass::Outcome outcome) {
    return {outcome, pass.tableFound() && !pass.hasTimeColumn()};
}

// Reads one group's file and hands each of its listed recordings, in order, to `take` with its rows;
// a recording the file no longer holds, or a file that cannot be read, gives null rows.
template <typename Take> JobResult ReadGroup(const FileGroup& group, Take&& take) {
    RecordFilePass pass(group.path);
    pass.KeepRows();
    size_t next = 0;
    const auto& listed = group.recordings;
    const RecordFilePass::Outcome outcome = pass.Run([&](RecordingEntry& found, const LoadedTable* rows) {
        while (next < listed.size() && listed[next]->startLine < found.startLine)
            take(*listed[next++], pass.headerComments(), nullptr);
        if (next < listed.size() && listed[next]->startLine == found.startLine)
            take(*listed[next++], pass.headerComments(), rows);
        return next < listed.size();
    });
    while (next < listed.size())
        take(*listed[next++], pass.headerComments(), nullptr);
    return ResultOf(pass, outcome);
}

using Take =
    std::function<void(const RecordingEntry& r, const QString& headerComments, const LoadedTable* rows)>;
// Piece: QString for text, QByteArray for text already in UTF-8.
template <typename Piece>
using Appender = std::function<void(Piece& out, const RecordingEntry& r, const QString& headerComments,
                                    const LoadedTable* rows)>;
template <typename Piece> using MakeAppender = std::function<Appender<Piece>()>;
template <typename Piece> using PieceSink = std::function<void(Piece&& piece)>;

// Runs one reading per job on every core, each recording appended as it comes, and hands the text to
// the sink in job order. Returns each job's outcome.
template <typename Piece>
std::vector<JobResult> WriteJobs(int jobs, const std::function<JobResult(int job, const Take& take)>& read,
                                 const MakeAppender<Piece>& makeAppender, const PieceSink<Piece>& sink,
                                 const std::function<void(qsizetype recordingsDone)>& progress) {
    std::vector<JobResult> outcomes(static_cast<size_t>(jobs));
    std::atomic<qsizetype> recordingsDone = 0;
    RunOrderedJobs(
        jobs,
        [&](int job, PieceOutput<Piece>& out) {
            const Appender<Piece> append = makeAppender();
            Piece piece;
            outcomes[size_t(job)] = read(
                job, [&](const RecordingEntry& r, const QString& headerComments, const LoadedTable* rows) {
                    append(piece, r, headerComments, rows);
                    ++recordingsDone;
                    if (piece.size() >= kPieceCharacters)
                        out.write(std::exchange(piece, Piece()));
                });
            if (!piece.isEmpty())
                out.write(std::move(piece));
        },
        sink, [&] { progress(recordingsDone); });
    return outcomes;
}

// The listed recordings, file by file; unreadable files are reported afterwards.
template <typename Piece>
void WriteListed(TabulorSession& session, const PieceSink<Piece>& sink,
                 const MakeAppender<Piece>& makeAppender) {
    const std::vector<FileGroup> groups = GroupsOf(session.recordings);
    const qsizetype recordings = session.recordings.size();
    const std::vector<JobResult> results = WriteJobs<Piece>(
        int(groups.size()),
        [&groups](int job, const Take& take) { return ReadGroup(groups[size_t(job)], take); }, makeAppender,
        sink, [&](qsizetype done) { session.feedback->ShowProgress(double(done) / recordings); });
    session.feedback->ClearProgress();
    for (size_t g = 0; g < groups.size(); ++g) {
        // A file that changed since it was scanned is read as it is now; the watch reads it again.
        const RecordFilePass::Outcome outcome = results[g].outcome;
        if (outcome == RecordFilePass::Outcome::Missing || outcome == RecordFilePass::Outcome::Unreadable)
            session.feedback->ReportUnreadable(groups[g].path);
        if (results[g].noTimeColumn)
            session.feedback->ShowMessage(TabulorTexts::CantReadTableHeader.toString());
    }
}

// Files not scanned before: each read once, its recordings found and written in the same reading;
// empty ones are left out, as the scan's list leaves them out.
template <typename Piece>
QStringList WriteFound(const QStringList& paths, const PieceSink<Piece>& sink,
                       const MakeAppender<Piece>& makeAppender, TabulorFeedback& feedback) {
    const std::vector<JobResult> results = WriteJobs<Piece>(
        int(paths.size()),
        [&paths](int job, const Take& take) {
            RecordFilePass pass(paths[job]);
            pass.KeepRows();
            const RecordFilePass::Outcome outcome =
                pass.Run([&](RecordingEntry& found, const LoadedTable* rows) {
                    if (!found.comments.isEmpty() || found.eventCount != 0)
                        take(found, pass.headerComments(), rows);
                    return true;
                });
            return ResultOf(pass, outcome);
        },
        makeAppender, sink, [](qsizetype) {});
    QStringList notRead;
    for (size_t f = 0; f < results.size(); ++f) {
        if (results[f].outcome != RecordFilePass::Outcome::Read)
            notRead.append(paths[qsizetype(f)]);
        if (results[f].noTimeColumn)
            feedback.ShowMessage(TabulorTexts::CantReadTableHeader.toString());
    }
    return notRead;
}

MakeAppender<QString> TableAppender(const TableLayout& layout, const QLocale& locale) {
    return [&layout, &locale]() -> Appender<QString> {
        return [maker = std::make_shared<TableRowMaker>(layout, locale)](
                   QString& out, const RecordingEntry& r, const QString& headerComments,
                   const LoadedTable* rows) { maker->append(out, r, headerComments, rows); };
    };
}

MakeAppender<QByteArray> SourceAppender(const NumberTextFormat& numbers) {
    return [&numbers]() -> Appender<QByteArray> {
        return [&numbers](QByteArray& out, const RecordingEntry& r, const QString&, const LoadedTable* rows) {
            AppendSourceText(out, r, rows, numbers);
        };
    };
}

// A table on the exact time sets written while the events' kinds are learnt from the same readings.
// Meanwhile every event counts as held: a kind only decides whether an event has a share of time, so
// the rows wait until every file is read, and then the cells of events that turned out to be points
// are emptied.
class KindsLearnt {
public:
    explicit KindsLearnt(const TableLayout& layout) : m_layout(layout), m_assumed(layout) {
        m_assumed.kinds.emplace();
        for (const EventEntry& event : layout.columns)
            m_assumed.kinds->Note(event.MatchText(), EventKind::Held);
    }

    // Each row goes on with the length of its name ahead of it, so that its cells can be found whatever
    // the name holds.
    MakeAppender<QString> RowAppender(const QLocale& locale) {
        return [this, &locale]() -> Appender<QString> {
            return [this, maker = std::make_shared<TableRowMaker>(m_assumed, locale)](
                       QString& out, const RecordingEntry& r, const QString& headerComments,
                       const LoadedTable* rows) {
                out += QString::number(RowNameOf(r, headerComments, rows != nullptr).size()) + u' ';
                maker->append(out, r, headerComments, rows);
                if (!rows)
                    return;
                EventKinds noted;
                maker->NoteKindsShown(noted, *rows);
                const std::lock_guard lock(m_mutex);
                m_kinds.Merge(noted);
            };
        };
    }
    PieceSink<QString> Holder() {
        return [this](QString&& piece) { m_pieces.push_back(std::move(piece)); };
    }
    bool anyRow() const { return !m_pieces.empty(); }
    const EventKinds& kinds() const { return m_kinds; }

    void Deliver(const TextSink& sink) {
        const size_t events = size_t(m_layout.columns.size());
        const size_t intervals = m_layout.bounds.size();
        std::vector<char> emptied(events * intervals, false);
        for (size_t k = 0; k < events; ++k) {
            const bool point = m_layout.p == kShareOfTimeParameter &&
                               m_kinds.KindOf(m_layout.columns[qsizetype(k)].MatchText()) == EventKind::Point;
            for (size_t i = 0; i < intervals; ++i) {
                const size_t cell =
                    m_layout.structure == TableStructure::ByIntervals ? i * events + k : k * intervals + i;
                emptied[cell] = point;
            }
        }
        for (const QString& piece : m_pieces)
            sink(Rows(piece, emptied));
        m_pieces.clear();
    }

private:
    static QString Rows(QStringView piece, const std::vector<char>& emptied) {
        QString text;
        text.reserve(piece.size());
        while (!piece.isEmpty()) {
            const qsizetype space = piece.indexOf(u' ');
            const qsizetype nameLength = piece.first(space).toLongLong();
            piece = piece.sliced(space + 1);
            text += piece.first(nameLength);
            piece = piece.sliced(nameLength);
            const qsizetype lineEnd = piece.indexOf(u"\r\n");
            size_t cell = 0;
            // Every cell has its TAB ahead of it.
            for (const QStringView value : piece.first(lineEnd).sliced(1).tokenize(u'\t')) {
                text += u'\t';
                if (!emptied[cell++])
                    text += value;
            }
            text += u"\r\n";
            piece = piece.sliced(lineEnd + 2);
        }
        return text;
    }

    const TableLayout& m_layout;
    TableLayout m_assumed;
    std::mutex m_mutex;
    EventKinds m_kinds;
    std::vector<QString> m_pieces;
};

bool LearnsKinds(const TableLayout& layout) {
    return layout.UsesExactSets() && !layout.kinds;
}

} // namespace

QStringList WriteTable(TabulorSession& session, const TableLayout& layout, const QLocale& locale,
                       const TextSink& sink, const KindsCheck& check) {
    const QStringList missing = MissingSections(layout, session.recordings.isEmpty());
    if (LearnsKinds(layout)) {
        // The kinds are asked about even without a table: a state no rows show is refused as before.
        KindsLearnt table(layout);
        if (missing.isEmpty())
            WriteListed<QString>(session, table.Holder(), table.RowAppender(locale));
        if (check && !check(table.kinds()))
            return {};
        if (!missing.isEmpty())
            return missing;
        sink(TableHeader(layout));
        table.Deliver(sink);
        return {};
    }
    if (!missing.isEmpty())
        return missing;
    sink(TableHeader(layout));
    WriteListed<QString>(session, sink, TableAppender(layout, locale));
    return {};
}

TableOutcome BuildTable(TabulorSession& session, int outParam, TableStructure structure,
                        const QLocale& locale) {
    TableOutcome outcome;
    outcome.missingSections = WriteTable(session, LayoutOf(session, outParam, structure), locale,
                                         [&outcome](QString&& text) { outcome.text += text; });
    return outcome;
}

void WriteSourceData(TabulorSession& session, const QLocale& locale, const Utf8Sink& sink) {
    const NumberTextFormat numbers(locale);
    WriteListed<QByteArray>(session, sink, SourceAppender(numbers));
}

QString CopySourceData(TabulorSession& session, const QLocale& locale) {
    // Each piece becomes text as it comes, so that the rows of many files never stand in memory twice.
    QString text;
    WriteSourceData(session, locale, [&text](QByteArray&& piece) { text += QString::fromUtf8(piece); });
    text.squeeze();
    return text;
}

FilesWritten WriteTableOfFiles(const QStringList& paths, const TableLayout& layout, const QLocale& locale,
                               const TextSink& sink, TabulorFeedback& feedback, const KindsCheck& check) {
    FilesWritten written;
    const QString header = TableHeader(layout);
    if (LearnsKinds(layout)) {
        KindsLearnt table(layout);
        written.notRead = WriteFound<QString>(paths, table.Holder(), table.RowAppender(locale), feedback);
        written.anyRecording = table.anyRow();
        if ((check && !check(table.kinds())) || !table.anyRow())
            return written;
        sink(QString(header));
        table.Deliver(sink);
        return written;
    }
    written.notRead = WriteFound<QString>(
        paths,
        [&](QString&& text) {
            if (!written.anyRecording)
                sink(QString(header));
            written.anyRecording = true;
            sink(std::move(text));
        },
        TableAppender(layout, locale), feedback);
    return written;
}

FilesWritten WriteSourceOfFiles(const QStringList& paths, const QLocale& locale, const Utf8Sink& sink,
                                TabulorFeedback& feedback) {
    FilesWritten written;
    const NumberTextFormat numbers(locale);
    written.notRead = WriteFound<QByteArray>(
        paths,
        [&](QByteArray&& text) {
            written.anyRecording = true;
            sink(std::move(text));
        },
        SourceAppender(numbers), feedback);
    return written;
}
