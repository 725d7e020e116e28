#include "TransitionsCommandLine.h"

#include "CommandLineArguments.h"
#include "CommandLineExitCodes.h"
#include "CommandLineFeedback.h"
#include "CommandLineOutput.h"
#include "EventEntry.h"
#include "EventSequences.h"
#include "TransitionReport.h"

#include <QIODevice>
#include <QLocale>

#include <optional>
#include <set>

using namespace CommandLineExit;

namespace {

const QString kMode = QStringLiteral("--transitions");

const char kUsage[] =
    "usage: tabulor --transitions [--events NAMES] [--lag N] [--no-repeats] [--per-recording]\n"
    "                             [--out FILE] [--format F] RECORD_FILE...\n"
    "  --events NAMES     comma-separated events of the sequences, in this order (default: all)\n"
    "  --lag N            count event j N places after event i (default 1)\n"
    "  --no-repeats       merge runs of one event into one before counting\n"
    "  --per-recording    one block per recording instead of one for all of them\n"
    "  --out FILE         write to FILE instead of standard output; its extension (.xlsx, .csv, .tsv)\n"
    "                     gives the format unless --format does\n"
    "  --format F         xlsx, csv or tsv (the default, TAB-separated text)\n";

struct Options {
    QStringList events;
    TransitionOptions counting;
    QString outFile;
    std::optional<TableFileFormat> format;
    QStringList files;
};

std::optional<Options> Parse(const QStringList& arguments) {
    const auto split = SplitCommandLine(arguments, {"--events", "--lag", "--out", "--format"},
                                        {"--no-repeats", "--per-recording"});
    if (!split || split->files.isEmpty())
        return std::nullopt;
    Options options;
    options.files = split->files;
    for (const CommandLineOption& option : split->options) {
        if (option.name == u"--events") {
            for (const QString& name : option.value.split(u',', Qt::SkipEmptyParts)) {
                EventEntry event;
                event.code = name.trimmed().left(EventEntry::kCodeLength);
                options.events.append(event.MatchText());
            }
            if (options.events.isEmpty())
                return std::nullopt;
        } else if (option.name == u"--lag") {
            bool ok = false;
            options.counting.lag = option.value.toInt(&ok);
            if (!ok || options.counting.lag < 1)
                return std::nullopt;
        } else if (option.name == u"--out") {
            options.outFile = option.value;
        } else if (option.name == u"--format") {
            options.format = TableFileFormatNamed(option.value);
            if (!options.format)
                return std::nullopt;
        } else if (option.name == u"--no-repeats") {
            options.counting.noRepeats = true;
        } else {
            options.counting.perRecording = true;
        }
    }
    return options;
}

// The first event named on the command line that no recording has; empty when each has one.
QString NameNotFound(const EventSequences& sequences, qsizetype named) {
    std::set<int> seen;
    for (const RecordingSequence& recording : sequences.recordings)
        seen.insert(recording.events.begin(), recording.events.end());
    for (qsizetype n = 0; n < named; ++n) {
        if (!seen.count(int(n)))
            return sequences.names[n];
    }
    return QString();
}

} // namespace

bool IsTransitionsCommandLine(const QStringList& arguments) {
    return !arguments.isEmpty() && arguments[0] == kMode;
}

int RunTransitionsCommandLine(const QStringList& arguments, QIODevice& out, QIODevice& err) {
    const std::optional<Options> options = Parse(arguments);
    if (!options) {
        err.write(kUsage);
        return kUsageError;
    }
    CommandLineFeedback feedback(err);
    const EventSequences sequences = ReadEventSequences(options->files, options->events, feedback);
    if (const QString missing = NameNotFound(sequences, options->events.size()); !missing.isEmpty()) {
        err.write(QStringLiteral("tabulor: no event named \"%1\"\n").arg(missing).toUtf8());
        return kUsageError;
    }
    CommandLineOutput output(options->outFile,
                             options->format.value_or(TableFileFormatOfPath(options->outFile)), out, err);
    output.write(TransitionsText(sequences, options->counting));
    if (!output.Finish())
        return kOutputNotWritten;
    return feedback.anyUnreadable() ? kInputNotRead : kDone;
}
