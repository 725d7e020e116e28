/*
 * Runs the --occurrences mode. It parses the options, turns event names into match texts and
 * streams the occurrence rows of the record files to standard output or to --out. The rows reach
 * the output as UTF-8 chunks from WriteOccurrences, formatted in the C locale. The exit code
 * reports a usage error, output that could not be written, or unreadable input, checked in that
 * order.
 */
#include "OccurrencesCommandLine.h"

#include "CommandLineArguments.h"
#include "CommandLineExitCodes.h"
#include "CommandLineFeedback.h"
#include "CommandLineOutput.h"
#include "EventEntry.h"
#include "OccurrencesFile.h"
#include "TabulorTexts.h"

#include <QIODevice>
#include <QLocale>

using namespace CommandLineExit;

namespace {

const QString kMode = QStringLiteral("--occurrences");

const char kUsage[] =
    "usage: tabulor --occurrences [--events NAMES] [--out FILE] [--format F] RECORD_FILE...\n"
    "  --events NAMES     comma-separated event names to list (default: all); comments are listed always\n"
    "  --out FILE         write to FILE instead of standard output; its extension (.xlsx, .csv, .tsv)\n"
    "                     gives the format unless --format does\n"
    "  --format F         xlsx, csv or tsv (the default, TAB-separated text)\n";

} // namespace

bool IsOccurrencesCommandLine(const QStringList& arguments) {
    return !arguments.isEmpty() && arguments[0] == kMode;
}

int RunOccurrencesCommandLine(const QStringList& arguments, QIODevice& out, QIODevice& err) {
    const auto split = SplitCommandLine(arguments, {"--events", "--out", "--format"});
    OccurrenceChoice choice;
    QString outFile;
    std::optional<TableFileFormat> format;
    // A command line that does not split, or one without record files, is a usage error; the loop
    // then walks no options.
    bool usable = split && !split->files.isEmpty();
    for (const CommandLineOption& option : split ? split->options : QList<CommandLineOption>{}) {
        if (option.name == u"--events") {
            // emplace replaces the list of an earlier --events, so only the last one counts; a
            // value of only commas leaves it empty and is refused.
            QStringList& events = choice.events.emplace();
            for (const QString& name : option.value.split(u',', Qt::SkipEmptyParts)) {
                EventEntry event;
                event.code = name.trimmed().left(EventEntry::kCodeLength);
                events.append(event.MatchText());
            }
            usable = usable && !events.isEmpty();
        } else if (option.name == u"--out") {
            outFile = option.value;
        } else {
            // Any option besides --events and --out is --format, since only those three take
            // values here.
            format = TableFileFormatNamed(option.value);
            usable = usable && format.has_value();
        }
    }
    if (!usable) {
        err.write(kUsage);
        return kUsageError;
    }
    CommandLineFeedback feedback(err);
    // Without --format the format follows the extension of --out.
    CommandLineOutput output(outFile, format.value_or(TableFileFormatOfPath(outFile)), out, err, QLocale::c(),
                             OccurrencesSheetShape());
    WriteOccurrences(
        split->files, choice, [&output](QByteArray&& lines) { output.WriteUtf8(lines); }, feedback);
    if (!output.Finish())
        return kOutputNotWritten;
    // Unreadable files still let the rows of the others be written, but change the exit code.
    return feedback.anyUnreadable() ? kInputNotRead : kDone;
}
