#include "TabulorCommandLine.h"

#include "AgreementCommandLine.h"
#include "AtomicFile.h"
#include "CommandLineExitCodes.h"
#include "EventLists.h"
#include "IntervalArgument.h"
#include "Paths.h"
#include "RecordFilePass.h"
#include "RecordScan.h"
#include "TableAssembly.h"
#include "TableFile.h"
#include "TabulorSession.h"

#include <QIODevice>
#include <QSet>

#include <algorithm>
#include <optional>

namespace {

const QString kTableMode = QStringLiteral("--table");
const QString kSourceMode = QStringLiteral("--source");

const char kUsage[] =
    "usage: tabulor --table [--param P] [--by-events] [--whole | --interval BEGIN-END ...]\n"
    "                       [--events NAMES] [--key-file FILE] [--out FILE] [--format F] RECORD_FILE...\n"
    "       tabulor --source [--out FILE] RECORD_FILE...\n"
    "  --param P          output parameter 1..7 (default 1, number of events)\n"
    "  --by-events        columns grouped by event (default: grouped by interval)\n"
    "  --whole            whole recording (the default without --interval)\n"
    "  --interval B-E     an interval such as 0-1:00 or 60-120; repeat for more\n"
    "  --events NAMES     comma-separated event names to count (default: all)\n"
    "  --key-file FILE    take the events from a command-list file\n"
    "  --out FILE         write to FILE instead of standard output; a table's format follows\n"
    "                     FILE's extension: .xlsx, .csv, anything else TAB-separated text\n"
    "  --format F         the table's format whatever the extension: xlsx, csv or tsv\n";

struct Options {
    bool table = false;
    int param = 1;
    bool byEvents = false;
    bool whole = false;
    QList<QPair<QString, QString>> intervals; // begin and end texts
    std::optional<QStringList> eventNames;
    QString keyFile;
    QString outFile;
    std::optional<TableFileFormat> format;
    QStringList files;
};

std::optional<Options> Parse(const QStringList& arguments) {
    Options options;
    if (arguments.isEmpty() || (arguments[0] != kTableMode && arguments[0] != kSourceMode))
        return std::nullopt;
    options.table = arguments[0] == kTableMode;
    bool optionsEnded = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (optionsEnded || !argument.startsWith(u'-') || argument.size() == 1) {
            options.files.append(argument);
            continue;
        }
        if (argument == u"--") {
            optionsEnded = true;
            continue;
        }
        const bool takesValue =
            argument == u"--out" || (options.table && (argument == u"--param" || argument == u"--interval" ||
                                                       argument == u"--events" || argument == u"--key-file" ||
                                                       argument == u"--format"));
        if (takesValue && i + 1 >= arguments.size())
            return std::nullopt;
        const QString value = takesValue ? arguments[++i] : QString();
        if (argument == u"--out") {
            options.outFile = value;
        } else if (!options.table) {
            return std::nullopt;
        } else if (argument == u"--param") {
            bool ok = false;
            options.param = value.toInt(&ok);
            if (!ok || options.param < 1 || options.param > 7)
                return std::nullopt;
        } else if (argument == u"--interval") {
            const auto interval = SplitInterval(value);
            if (!interval)
                return std::nullopt;
            options.intervals.append(*interval);
        } else if (argument == u"--events") {
            options.eventNames = value.split(u',');
        } else if (argument == u"--key-file") {
            options.keyFile = value;
        } else if (argument == u"--format") {
            options.format = TableFileFormatNamed(value);
            if (!options.format)
                return std::nullopt;
        } else if (argument == u"--by-events") {
            options.byEvents = true;
        } else if (argument == u"--whole") {
            options.whole = true;
        } else {
            return std::nullopt;
        }
    }
    if (options.whole && !options.intervals.isEmpty())
        return std::nullopt;
    return options;
}

class CommandLineFeedback final : public TabulorFeedback {
public:
    explicit CommandLineFeedback(QIODevice& err) : m_err(err) {}
    void showProgress(double) override {}
    void clearProgress() override {}
    void showMessage(const QString& text) override { m_err.write((text + u'\n').toUtf8()); }
    void reportUnreadable(const QString& path) override {
        if (m_unreadable.contains(path))
            return;
        m_unreadable.insert(path);
        m_err.write(QStringLiteral("tabulor: cannot read %1\n").arg(path).toUtf8());
    }
    bool anyUnreadable() const { return !m_unreadable.isEmpty(); }

private:
    QIODevice& m_err;
    QSet<QString> m_unreadable;
};

// Keeps only the events shown under one of the names; false (with a message) when a name shows none.
bool SelectEvents(EventList& events, const QStringList& names, QIODevice& err) {
    QSet<QString> matched;
    for (EventEntry& event : events) {
        const QString shown = TrimmedRight(event.shownText());
        event.selected = names.contains(shown);
        if (event.selected)
            matched.insert(shown);
    }
    for (const QString& name : names) {
        if (!matched.contains(name)) {
            err.write(QStringLiteral("tabulor: no event named \"%1\"\n").arg(name).toUtf8());
            return false;
        }
    }
    return true;
}

// The output, opened when the first text comes, so that a run that ends in an error leaves --out as
// it was. A file is written aside and put in place whole when the run ends, so a failed write leaves
// no half-written file either.
class Output {
public:
    Output(const QString& outFile, TableFileFormat format, QIODevice& out, QIODevice& err)
        : m_outFile(outFile), m_format(format), m_out(out), m_err(err) {}
    void write(const QString& text) {
        if (!m_table)
            m_table.emplace(m_format, QLocale::system(), sink());
        m_table->write(text);
    }
    // Text already in UTF-8, written as it stands: only for the text format.
    void writeUtf8(QByteArrayView bytes) {
        if (!m_bytesFailed && !sink()(bytes))
            m_bytesFailed = true;
    }
    // False when anything could not be written.
    bool finish() {
        if (!m_sink)
            return true;
        if (m_table && !m_table->finish())
            return fail(m_table->error());
        if (m_bytesFailed)
            return fail(QString());
        return !m_file || m_file->commit() || fail(QString());
    }

private:
    const ByteSink& sink() {
        if (m_sink)
            return m_sink;
        m_sink = [this](QByteArrayView bytes) {
            return m_out.write(bytes.data(), bytes.size()) == bytes.size();
        };
        if (!m_outFile.isEmpty()) {
            m_file.emplace(m_outFile);
            m_sink = [this](QByteArrayView bytes) { return m_file->write(bytes); };
        }
        return m_sink;
    }
    // reason: what the format could not hold; empty for a failed write, whose reason the file knows.
    bool fail(const QString& reason) {
        const QString name = m_outFile.isEmpty() ? QStringLiteral("standard output") : m_outFile;
        const QString why = !reason.isEmpty() ? reason : m_file ? m_file->error() : QString();
        m_err.write(QStringLiteral("tabulor: cannot write %1%2\n")
                        .arg(name, why.isEmpty() ? QString() : QStringLiteral(": ") + why)
                        .toUtf8());
        return false;
    }

    QString m_outFile;
    TableFileFormat m_format;
    QIODevice& m_out;
    QIODevice& m_err;
    std::optional<AtomicFileWriter> m_file;
    ByteSink m_sink; // set when the output is opened
    std::optional<TableFileWriter> m_table;
    bool m_bytesFailed = false;
};

using namespace CommandLineExit;

int ExitCode(Output& output, const CommandLineFeedback& feedback) {
    if (!output.finish())
        return kOutputNotWritten;
    return feedback.anyUnreadable() ? kInputNotRead : kDone;
}

int MissingSectionsExit(const QStringList& missing, QIODevice& err) {
    err.write((missing.join(u'\n') + u'\n').toUtf8());
    return kSectionMissing;
}

// The events named on the command line, as the event list of the files would show them: in the order
// their labels first appear in the files whose recordings are listed. Reads the files only as far as it
// must. False (with a message) when a name is no label of those files.
bool EventsOfNames(TabulorSession& session, const QStringList& files, const QStringList& names,
                   QIODevice& err) {
    QStringList wanted;
    for (const QString& name : names) {
        if (!wanted.contains(name))
            wanted.append(name);
    }
    QList<EventEntry> found; // one entry per name, in the order of discovery
    const auto takeLabels = [&](const std::vector<QByteArray>& cells) {
        EventLabels labels;
        for (const QByteArray& cell : cells)
            labels.addCell(std::string_view(cell.constData(), size_t(cell.size())));
        for (const QString& label : labels.labels()) {
            EventEntry entry;
            entry.displayName = label.left(EventEntry::kDisplayNameLength);
            entry.code = label.left(EventEntry::kCodeLength);
            const QString shown = TrimmedRight(entry.shownText());
            if (wanted.contains(shown) && std::none_of(found.begin(), found.end(), [&](const EventEntry& e) {
                    return TrimmedRight(e.shownText()) == shown;
                }))
                found.append(entry);
        }
    };
    for (const QString& file : files) {
        if (found.size() == wanted.size())
            break;
        RecordFilePass pass(file);
        pass.gatherSummary();
        bool listed = false;
        pass.run([&](RecordingEntry& r, const LoadedTable*) {
            listed = listed || !r.comments.isEmpty() || r.eventCount != 0;
            // Once the file is known to be listed, its labels so far settle the order of every name
            // among them; the rest of the file can only add names not yet seen.
            if (listed)
                takeLabels(pass.summarySoFar().eventCells);
            return found.size() < wanted.size();
        });
        if (listed && found.size() < wanted.size())
            takeLabels(pass.summarySoFar().eventCells);
    }
    session.events = found;
    if (found.size() == wanted.size())
        return true;
    // The same message as for any event list: the first name no label shows.
    return SelectEvents(session.events, names, err);
}

// Intervals from the command line into the session; false (with the refusal) when one is refused.
bool TakeIntervals(TabulorSession& session, const Options& options, QIODevice& err) {
    if (options.intervals.isEmpty()) {
        session.intervals.FullTimeOn();
        return true;
    }
    for (const auto& [begin, end] : options.intervals) {
        const AddIntervalResult added = session.intervals.addInterval(begin, end);
        if (!added.added) {
            err.write((added.refusal + u'\n').toUtf8());
            return false;
        }
    }
    return true;
}

int RunSource(const Options& options, CommandLineFeedback& feedback, Output& output) {
    const FilesWritten written = WriteSourceOfFiles(
        options.files, QLocale::system(), [&output](QByteArray&& text) { output.writeUtf8(text); }, feedback);
    for (const QString& path : written.notRead)
        feedback.reportUnreadable(path);
    return ExitCode(output, feedback);
}

int RunTable(const Options& options, CommandLineFeedback& feedback, Output& output, QIODevice& err) {
    TabulorSession session(&feedback);
    const TableStructure structure =
        options.byEvents ? TableStructure::ByEvents : TableStructure::ByIntervals;
    const auto sink = [&output](QString&& text) { output.write(text); };
    // With the events known beforehand, each file is read once: its recordings are found and their rows
    // made in the same reading. Otherwise the files are scanned first, for the event list.
    const bool eventsKnown = !options.keyFile.isEmpty() || options.eventNames.has_value();
    if (!options.keyFile.isEmpty()) {
        EventsFromKeyFile(session, options.keyFile);
        if (options.eventNames && !SelectEvents(session.events, *options.eventNames, err))
            return kUsageError;
    } else if (options.eventNames) {
        if (!EventsOfNames(session, options.files, *options.eventNames, err))
            return kUsageError;
    } else {
        for (const FileNotRead& file : ScanRecordFiles(session, options.files))
            feedback.reportUnreadable(file.path);
        DropEmptyRecordings(session);
        EventsFromRecordings(session);
    }
    if (!TakeIntervals(session, options, err))
        return kUsageError;

    const TableLayout layout = LayoutOf(session, options.param - 1, structure);
    if (eventsKnown && !layout.columns.isEmpty()) {
        const FilesWritten written =
            WriteTableOfFiles(options.files, layout, QLocale::system(), sink, feedback);
        for (const QString& path : written.notRead)
            feedback.reportUnreadable(path);
        if (!written.anyRecording)
            return MissingSectionsExit(MissingSections(layout, true), err);
        return ExitCode(output, feedback);
    }
    if (eventsKnown) {
        // No event to count: only whether any recording is listed is still to be found out.
        for (const FileNotRead& file : ScanRecordFiles(session, options.files))
            feedback.reportUnreadable(file.path);
        DropEmptyRecordings(session);
    }
    const QStringList missing = WriteTable(session, layout, QLocale::system(), sink);
    if (!missing.isEmpty())
        return MissingSectionsExit(missing, err);
    return ExitCode(output, feedback);
}

} // namespace

bool IsTabulorCommandLine(const QStringList& arguments) {
    return IsAgreementCommandLine(arguments) ||
           (!arguments.isEmpty() && (arguments[0] == kTableMode || arguments[0] == kSourceMode));
}

int RunTabulorCommandLine(const QStringList& arguments, QIODevice& out, QIODevice& err) {
    if (IsAgreementCommandLine(arguments))
        return RunAgreementCommandLine(arguments, out, err);
    const std::optional<Options> options = Parse(arguments);
    if (!options) {
        err.write(kUsage);
        return kUsageError;
    }
    CommandLineFeedback feedback(err);
    // The source rows are text; a table takes the format asked for, or the one its file name asks for.
    const TableFileFormat format = !options->table
                                       ? TableFileFormat::Tsv
                                       : options->format.value_or(TableFileFormatOfPath(options->outFile));
    Output output(options->outFile, format, out, err);
    return options->table ? RunTable(*options, feedback, output, err) : RunSource(*options, feedback, output);
}
