#include "TabulorCommandLine.h"

#include "EventLists.h"
#include "Paths.h"
#include "RecordScan.h"
#include "TableAssembly.h"
#include "TabulorSession.h"

#include <QFile>
#include <QIODevice>
#include <QSet>

#include <optional>

namespace {

const QString kTableMode = QStringLiteral("--table");
const QString kSourceMode = QStringLiteral("--source");

const char kUsage[] =
    "usage: tabulor --table [--param P] [--by-events] [--whole | --interval BEGIN-END ...]\n"
    "                       [--events NAMES] [--key-file FILE] [--out FILE] RECORD_FILE...\n"
    "       tabulor --source [--out FILE] RECORD_FILE...\n"
    "  --param P          output parameter 1..7 (default 1, number of events)\n"
    "  --by-events        columns grouped by event (default: grouped by interval)\n"
    "  --whole            whole recording (the default without --interval)\n"
    "  --interval B-E     an interval such as 0-1:00 or 60-120; repeat for more\n"
    "  --events NAMES     comma-separated event names to count (default: all)\n"
    "  --key-file FILE    take the events from a command-list file\n"
    "  --out FILE         write to FILE instead of standard output\n";

struct Options {
    bool table = false;
    int param = 1;
    bool byEvents = false;
    bool whole = false;
    QList<QPair<QString, QString>> intervals; // begin and end texts
    std::optional<QStringList> eventNames;
    QString keyFile;
    QString outFile;
    QStringList files;
};

// Splits "BEGIN-END" at the first "-" after its first character.
std::optional<QPair<QString, QString>> SplitInterval(const QString& text) {
    const qsizetype dash = text.indexOf(u'-', 1);
    if (dash < 0)
        return std::nullopt;
    return QPair<QString, QString>(text.left(dash).trimmed(), text.mid(dash + 1).trimmed());
}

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
                                                       argument == u"--events" || argument == u"--key-file"));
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

private:
    QIODevice& m_err;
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

bool Write(const QString& text, const QString& outFile, QIODevice& out, QIODevice& err) {
    const QByteArray bytes = text.toUtf8();
    if (outFile.isEmpty())
        return out.write(bytes) == bytes.size();
    QFile file(outFile);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size() &&
        file.flush())
        return true;
    err.write(QStringLiteral("tabulor: cannot write %1\n").arg(outFile).toUtf8());
    return false;
}

} // namespace

bool IsTabulorCommandLine(const QStringList& arguments) {
    return !arguments.isEmpty() && (arguments[0] == kTableMode || arguments[0] == kSourceMode);
}

int RunTabulorCommandLine(const QStringList& arguments, QIODevice& out, QIODevice& err) {
    const std::optional<Options> options = Parse(arguments);
    if (!options) {
        err.write(kUsage);
        return 2;
    }
    CommandLineFeedback feedback(err);
    TabulorSession session(&feedback);
    for (const QString& file : options->files)
        ScanRecordFile(session, file);
    DropEmptyRecordings(session);

    if (!options->table)
        return Write(CopySourceData(session), options->outFile, out, err) ? 0 : 3;

    if (options->keyFile.isEmpty())
        EventsFromRecordings(session);
    else
        EventsFromKeyFile(session, options->keyFile);
    if (options->eventNames && !SelectEvents(session.events, *options->eventNames, err))
        return 2;

    if (options->intervals.isEmpty()) {
        session.intervals.FullTimeOn();
    } else {
        for (const auto& [begin, end] : options->intervals) {
            const AddIntervalResult added = session.intervals.addInterval(begin, end);
            if (!added.added) {
                err.write((added.refusal + u'\n').toUtf8());
                return 2;
            }
        }
    }

    const TableOutcome table =
        BuildTable(session, options->param - 1,
                   options->byEvents ? TableStructure::ByEvents : TableStructure::ByIntervals);
    if (!table.missingSections.isEmpty()) {
        err.write((table.missingSections.join(u'\n') + u'\n').toUtf8());
        return 1;
    }
    return Write(table.text, options->outFile, out, err) ? 0 : 3;
}
