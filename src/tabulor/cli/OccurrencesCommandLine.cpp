#include "OccurrencesCommandLine.h"

#include "CommandLineArguments.h"
#include "CommandLineExitCodes.h"
#include "CommandLineFeedback.h"
#include "CommandLineOutput.h"
#include "EventEntry.h"
#include "Occurrences.h"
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
    QStringList events;
    QString outFile;
    std::optional<TableFileFormat> format;
    bool usable = split && !split->files.isEmpty();
    for (const CommandLineOption& option : split ? split->options : QList<CommandLineOption>{}) {
        if (option.name == u"--events") {
            for (const QString& name : option.value.split(u',', Qt::SkipEmptyParts)) {
                EventEntry event;
                event.code = name.trimmed().left(EventEntry::kCodeLength);
                events.append(event.MatchText());
            }
            usable = usable && !events.isEmpty();
        } else if (option.name == u"--out") {
            outFile = option.value;
        } else {
            format = TableFileFormatNamed(option.value);
            usable = usable && format.has_value();
        }
    }
    if (!usable) {
        err.write(kUsage);
        return kUsageError;
    }
    CommandLineFeedback feedback(err);
    // One header row and no row names: nothing but the header stays in view.
    const SheetShape shape{1, OccurrencesTextColumns(), 0};
    CommandLineOutput output(outFile, format.value_or(TableFileFormatOfPath(outFile)), out, err, QLocale::c(),
                             shape);
    WriteOccurrences(
        split->files, events, [&output](const QString& lines) { output.write(lines); }, feedback);
    if (!output.Finish())
        return kOutputNotWritten;
    return feedback.anyUnreadable() ? kInputNotRead : kDone;
}
