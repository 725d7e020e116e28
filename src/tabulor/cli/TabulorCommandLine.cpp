#include "TabulorCommandLine.h"

#include "AgreementCommandLine.h"
#include "CommandLineArguments.h"
#include "CommandLineExitCodes.h"
#include "CommandLineFeedback.h"
#include "CommandLineOutput.h"
#include "EventLists.h"
#include "ExactSetsArguments.h"
#include "FreedMemoryReuse.h"
#include "IntervalArgument.h"
#include "OccurrencesCommandLine.h"
#include "Paths.h"
#include "RecordFilePass.h"
#include "RecordScan.h"
#include "TableAssembly.h"
#include "TableFindingEvents.h"
#include "TabulorSession.h"
#include "TransitionsCommandLine.h"

#include <QIODevice>
#include <QSet>

#include <algorithm>
#include <optional>

namespace {

const QString kTableMode = QStringLiteral("--table");
const QString kSourceMode = QStringLiteral("--source");

const char kUsage[] =
    "usage: tabulor --table [--param P] [--by-events] [--whole | --interval BEGIN-END ...] [--bins W]\n"
    "                       [--while NAME | --while-not NAME]\n"
    "                       [--events NAMES] [--key-file FILE] [--out FILE] [--format F] RECORD_FILE...\n"
    "       tabulor --source [--out FILE] RECORD_FILE...\n"
    "  --param P          output parameter 1..9 (default 1, number of events; 8 share of time, %,\n"
    "                     9 presses per minute)\n"
    "  --by-events        columns grouped by event (default: grouped by interval)\n"
    "  --whole            whole recording (the default without --interval)\n"
    "  --interval B-E     an interval such as 0-1:00 or 60-120; repeat for more\n"
    "  --bins W           cut each interval (or whole recordings) into bins of W seconds\n"
    "  --while NAME       count only while the held or toggle event NAME is on\n"
    "  --while-not NAME   count only while it is not\n"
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
    ExactSetsOptions exactSets;
    QStringList files;
};

std::optional<Options> Parse(const QStringList& arguments) {
    if (arguments.isEmpty() || (arguments[0] != kTableMode && arguments[0] != kSourceMode))
        return std::nullopt;
    Options options;
    options.table = arguments[0] == kTableMode;
    const auto split = options.table ? SplitCommandLine(arguments,
                                                        QStringList{"--out", "--param", "--interval",
                                                                    "--events", "--key-file", "--format"} +
                                                            ExactSetsOptions::OptionNames(),
                                                        {"--by-events", "--whole"})
                                     : SplitCommandLine(arguments, {"--out"});
    if (!split)
        return std::nullopt;
    for (const auto& [name, value] : split->options) {
        if (name == u"--out") {
            options.outFile = value;
        } else if (name == u"--param") {
            bool ok = false;
            options.param = value.toInt(&ok);
            if (!ok || options.param < 1 || options.param > kOutputParameterCount)
                return std::nullopt;
        } else if (name == u"--interval") {
            const auto interval = SplitInterval(value);
            if (!interval)
                return std::nullopt;
            options.intervals.append(*interval);
        } else if (name == u"--events") {
            options.eventNames = value.split(u',');
        } else if (name == u"--key-file") {
            options.keyFile = value;
        } else if (name == u"--format") {
            options.format = TableFileFormatNamed(value);
            if (!options.format)
                return std::nullopt;
        } else if (ExactSetsOptions::OptionNames().contains(name)) {
            if (!options.exactSets.Take(name, value))
                return std::nullopt;
        } else if (name == u"--by-events") {
            options.byEvents = true;
        } else {
            options.whole = true;
        }
    }
    if (options.whole && !options.intervals.isEmpty())
        return std::nullopt;
    options.files = split->files;
    return options;
}

// Keeps only the events shown under one of the names; false (with a message) when a name shows none.
bool SelectEvents(EventList& events, const QStringList& names, QIODevice& err) {
    QSet<QString> matched;
    for (EventEntry& event : events) {
        const QString shown = TrimmedRight(event.ShownText());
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

using namespace CommandLineExit;

int ExitCode(CommandLineOutput& output, const CommandLineFeedback& feedback) {
    if (!output.Finish())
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
            labels.AddCell(std::string_view(cell.constData(), size_t(cell.size())));
        for (const QString& label : labels.labels()) {
            const EventEntry entry = EventOfLabel(label);
            const QString shown = TrimmedRight(entry.ShownText());
            if (wanted.contains(shown) && std::none_of(found.begin(), found.end(), [&](const EventEntry& e) {
                    return TrimmedRight(e.ShownText()) == shown;
                }))
                found.append(entry);
        }
    };
    for (const QString& file : files) {
        if (found.size() == wanted.size())
            break;
        RecordFilePass pass(file);
        pass.GatherEventCells();
        bool listed = false;
        pass.Run([&](RecordingEntry& r, const LoadedTable*) {
            listed = listed || !r.comments.isEmpty() || r.eventCount != 0;
            // Once the file is known to be listed, its labels so far settle the order of every name
            // among them; the rest of the file can only add names not yet seen.
            if (listed)
                takeLabels(pass.eventCellsSoFar());
            return found.size() < wanted.size();
        });
        if (listed && found.size() < wanted.size())
            takeLabels(pass.eventCellsSoFar());
    }
    session.events = found;
    if (found.size() == wanted.size())
        return true;
    // The same message as for any event list: the first name no label shows.
    return SelectEvents(session.events, names, err);
}

int RunSource(const Options& options, CommandLineFeedback& feedback, CommandLineOutput& output) {
    const FilesWritten written = WriteSourceOfFiles(
        options.files, QLocale::system(), [&output](QByteArray&& text) { output.WriteUtf8(text); }, feedback);
    for (const QString& path : written.notRead)
        feedback.ReportUnreadable(path);
    return ExitCode(output, feedback);
}

int RunTable(const Options& options, CommandLineFeedback& feedback, CommandLineOutput& output,
             QIODevice& err) {
    TabulorSession session(&feedback);
    const TableStructure structure =
        options.byEvents ? TableStructure::ByEvents : TableStructure::ByIntervals;
    const auto sink = [&output](QString&& text) { output.write(text); };
    // Each file is read once: its recordings are found and their rows made in the same reading, and
    // so are its events when no list of them is given, and the events' kinds the exact time sets
    // need when no command list gives them.
    const bool eventsKnown = !options.keyFile.isEmpty() || options.eventNames.has_value();
    if (!options.keyFile.isEmpty()) {
        EventsFromKeyFile(session, options.keyFile);
        if (options.eventNames && !SelectEvents(session.events, *options.eventNames, err))
            return kUsageError;
    } else if (options.eventNames) {
        if (!EventsOfNames(session, options.files, *options.eventNames, err))
            return kUsageError;
    }
    if (options.intervals.isEmpty())
        session.intervals.FullTimeOn();
    else if (!AddIntervals(session.intervals, options.intervals, err))
        return kUsageError;

    TableLayout layout = LayoutOf(session, options.param - 1, structure);
    if (!ApplyExactSetsOptions(options.exactSets, options.files, options.keyFile, session.intervals, layout,
                               err))
        return kUsageError;
    // A state learnt to be no held or toggle event refuses the table before any of it is written.
    bool refused = false;
    const KindsCheck check = [&](const EventKinds& kinds) {
        refused = !StateFilterUsable(options.exactSets, layout, kinds, err);
        return !refused;
    };
    if (!eventsKnown) {
        const TableOfFoundEvents table =
            WriteTableFindingEvents(options.files, layout, QLocale::system(), sink, feedback, check);
        if (table.refused)
            return kUsageError;
        for (const QString& path : table.notRead)
            feedback.ReportUnreadable(path);
        if (!table.missingSections.isEmpty())
            return MissingSectionsExit(table.missingSections, err);
        return ExitCode(output, feedback);
    }
    if (!layout.columns.isEmpty()) {
        const FilesWritten written =
            WriteTableOfFiles(options.files, layout, QLocale::system(), sink, feedback, check);
        if (refused)
            return kUsageError;
        for (const QString& path : written.notRead)
            feedback.ReportUnreadable(path);
        if (!written.anyRecording)
            return MissingSectionsExit(MissingSections(layout, true), err);
        return ExitCode(output, feedback);
    }
    // A command list without events: the table is refused, naming the files too when no recording is
    // listed.
    for (const FileNotRead& file : ScanRecordFiles(session, options.files))
        feedback.ReportUnreadable(file.path);
    DropEmptyRecordings(session);
    const QStringList missing = WriteTable(session, layout, QLocale::system(), sink);
    if (!missing.isEmpty())
        return MissingSectionsExit(missing, err);
    return ExitCode(output, feedback);
}

} // namespace

bool IsTabulorCommandLine(const QStringList& arguments) {
    return IsAgreementCommandLine(arguments) || IsOccurrencesCommandLine(arguments) ||
           IsTransitionsCommandLine(arguments) ||
           (!arguments.isEmpty() && (arguments[0] == kTableMode || arguments[0] == kSourceMode));
}

int RunTabulorCommandLine(const QStringList& arguments, QIODevice& out, QIODevice& err) {
    KeepFreedMemoryForReuse();
    if (IsAgreementCommandLine(arguments))
        return RunAgreementCommandLine(arguments, out, err);
    if (IsOccurrencesCommandLine(arguments))
        return RunOccurrencesCommandLine(arguments, out, err);
    if (IsTransitionsCommandLine(arguments))
        return RunTransitionsCommandLine(arguments, out, err);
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
    CommandLineOutput output(options->outFile, format, out, err);
    return options->table ? RunTable(*options, feedback, output, err) : RunSource(*options, feedback, output);
}
