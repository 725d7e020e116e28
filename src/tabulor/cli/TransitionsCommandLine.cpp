/*
 * Parses and runs the --transitions mode, which counts how often one event follows another in the
 * recordings. ParseTransitionsCommandLine turns the arguments into TransitionsArguments, accepting
 * both the table and the diagram options. ReadTransitionsCommandLineCounts reads the counts and
 * refuses a named event that no recording has. RunTransitionsCommandLine writes tables only.
 * IsTransitionsDiagramCommandLine tells a diagram command line apart, and IsTransitionsCommandLine
 * does not claim it.
 */
#include "TransitionsCommandLine.h"

#include "CommandLineArguments.h"
#include "CommandLineExitCodes.h"
#include "CommandLineFeedback.h"
#include "CommandLineOutput.h"
#include "EventEntry.h"
#include "TransitionCounts.h"
#include "TransitionReport.h"

#include <QIODevice>
#include <QLocale>

#include <algorithm>
#include <optional>

using namespace CommandLineExit;

// Written to stderr for every usage error of this mode, table or diagram.
const char kTransitionsUsage[] =
    "usage: tabulor --transitions [--events NAMES] [--lag N] [--no-repeats] [--per-recording]\n"
    "                             [--out FILE] [--format F] RECORD_FILE...\n"
    "       tabulor --transitions [...] --plot [--min-probability P] --out FILE.png|FILE.svg RECORD_FILE...\n"
    "  --events NAMES     comma-separated events of the sequences, in this order (default: all)\n"
    "  --lag N            count event j N places after event i (default 1)\n"
    "  --no-repeats       merge runs of one event into one before counting\n"
    "  --per-recording    one block per recording instead of one for all of them\n"
    "  --out FILE         write to FILE instead of standard output; its extension (.xlsx, .csv, .tsv)\n"
    "                     gives the format unless --format does\n"
    "  --format F         xlsx, csv or tsv (the default, TAB-separated text)\n"
    "  --plot             draw the transitions as a diagram in FILE (PNG or SVG by the extension);\n"
    "                     per recording FILE-1.png, FILE-2.png, ...\n"
    "  --min-probability P  arrows for P(j | i) of at least P, above 0 and at most 1 (default 0.1)\n";

namespace {

const QString kMode = QStringLiteral("--transitions");

const QString kPlot = QStringLiteral("--plot");

// "0.25" as anywhere, or "0,25" as a Russian keyboard types it.
std::optional<double> ProbabilityOf(const QString& text) {
    bool ok = false;
    double value = QLocale::c().toDouble(text, &ok);
    // The C locale is tried first, so "0.25" reads the same whatever the system locale; "0,25"
    // fails there and gives 0.25 in the Russian locale. A NaN fails the range test, since it
    // compares false with 0.
    if (!ok)
        value = QLocale(QLocale::Russian).toDouble(text, &ok);
    // An arrow for P = 0 would join every pair of events and show nothing.
    if (!ok || !(value > 0 && value <= 1))
        return std::nullopt;
    return value;
}

// The first event named on the command line that no recording has; empty when each has one.
QString NameNotFound(const TransitionCounts& counts, qsizetype named) {
    // The named events are numbered first, from 0.
    for (qsizetype n = 0; n < named; ++n) {
        // Each block counts occurrences by event number. With --events a,b, b is reported when its
        // count is 0 in every block, even if a has counts.
        const auto has = [n](const CountedBlock& block) {
            return block.counter.occurrences()[size_t(n)] > 0;
        };
        if (std::none_of(counts.blocks.begin(), counts.blocks.end(), has))
            return counts.names[n];
    }
    return QString();
}

} // namespace

// Returns nullopt for any malformed value, a repeated conflict or no record file; the caller
// prints the usage.
std::optional<TransitionsArguments> ParseTransitionsCommandLine(const QStringList& arguments) {
    if (arguments.isEmpty() || arguments[0] != kMode)
        return std::nullopt;
    const auto split =
        SplitCommandLine(arguments, {"--events", "--lag", "--out", "--format", "--min-probability"},
                         {"--no-repeats", "--per-recording", "--plot"});
    if (!split || split->files.isEmpty())
        return std::nullopt;
    TransitionsArguments options;
    options.files = split->files;
    bool thresholdGiven = false;
    for (const CommandLineOption& option : split->options) {
        if (option.name == u"--events") {
            // Empty parts are skipped, so "a,,b" names two events. Each name is cut to the code
            // length and kept as match text. A repeated --events appends to the same list.
            for (const QString& name : option.value.split(u',', Qt::SkipEmptyParts)) {
                EventEntry event;
                event.code = name.trimmed().left(EventEntry::kCodeLength);
                options.events.append(event.MatchText());
            }
            // Only a value made of commas leaves the list empty here.
            if (options.events.isEmpty())
                return std::nullopt;
        } else if (option.name == u"--lag") {
            bool ok = false;
            // Lag 2 pairs each event with the one two places after it; a lag below 1 is refused.
            options.counting.lag = option.value.toInt(&ok);
            if (!ok || options.counting.lag < 1)
                return std::nullopt;
        } else if (option.name == u"--out") {
            options.outFile = option.value;
        } else if (option.name == u"--format") {
            options.format = TableFileFormatNamed(option.value);
            if (!options.format)
                return std::nullopt;
        } else if (option.name == u"--min-probability") {
            const std::optional<double> probability = ProbabilityOf(option.value);
            if (!probability)
                return std::nullopt;
            options.minProbability = *probability;
            thresholdGiven = true;
        } else if (option.name == u"--no-repeats") {
            options.counting.noRepeats = true;
        } else if (option.name == u"--per-recording") {
            options.counting.perRecording = true;
        } else {
            // The only flag left in the split lists is --plot.
            options.plot = true;
        }
    }
    // A threshold only draws; a table format only tabulates; a diagram goes to a file named for it.
    if (thresholdGiven && !options.plot)
        return std::nullopt;
    // For example, --plot --out d.png passes, while adding --format csv or leaving out --out
    // fails.
    if (options.plot && (options.format || options.outFile.isEmpty()))
        return std::nullopt;
    return options;
}

std::optional<TransitionCounts> ReadTransitionsCommandLineCounts(const TransitionsArguments& arguments,
                                                                 TabulorFeedback& feedback, QIODevice& err) {
    TransitionCounts counts =
        ReadTransitionCounts(arguments.files, arguments.events, arguments.counting, feedback);
    // Only names from --events are checked; without them named is 0 and nothing is refused.
    if (const QString missing = NameNotFound(counts, arguments.events.size()); !missing.isEmpty()) {
        err.write(QStringLiteral("tabulor: no event named \"%1\"\n").arg(missing).toUtf8());
        return std::nullopt;
    }
    return counts;
}

bool IsTransitionsDiagramCommandLine(const QStringList& arguments) {
    if (arguments.isEmpty() || arguments[0] != kMode)
        return false;
    // Only arguments before "--" are looked at, so a --plot after it does not make a diagram
    // command line.
    for (const QString& argument : arguments.mid(1)) {
        if (argument == u"--")
            return false;
        if (argument == kPlot)
            return true;
    }
    return false;
}

bool IsTransitionsCommandLine(const QStringList& arguments) {
    // For arguments with --plot this answers false, so IsTabulorCommandLine does not take them as
    // the table form of this mode.
    return !arguments.isEmpty() && arguments[0] == kMode && !IsTransitionsDiagramCommandLine(arguments);
}

int RunTransitionsCommandLine(const QStringList& arguments, QIODevice& out, QIODevice& err) {
    const std::optional<TransitionsArguments> options = ParseTransitionsCommandLine(arguments);
    // A parsed --plot is refused here as well, since this run writes tables only.
    if (!options || options->plot) {
        err.write(kTransitionsUsage);
        return kUsageError;
    }
    CommandLineFeedback feedback(err);
    const std::optional<TransitionCounts> counts = ReadTransitionsCommandLineCounts(*options, feedback, err);
    // An unknown event name has already been reported on err and gives the usage exit code.
    if (!counts)
        return kUsageError;
    CommandLineOutput output(options->outFile,
                             options->format.value_or(TableFileFormatOfPath(options->outFile)), out, err);
    // Block by block, so that a table per recording is never held whole as text.
    for (const CountedBlock& block : counts->blocks)
        output.write(TransitionBlockText(block, counts->names, options->counting));
    // Output that could not be written outranks unreadable input in the exit code.
    if (!output.Finish())
        return kOutputNotWritten;
    // Unreadable files still let the counts of the rest be written, but change the exit code.
    return feedback.anyUnreadable() ? kInputNotRead : kDone;
}
