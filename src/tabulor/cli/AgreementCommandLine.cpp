/*
 * Runs the observer-agreement command line: it reads two record files, pairs their recordings in
 * order and writes one agreement block per pair. Parse turns --bin and --tolerance into whole
 * hundredths of a second through HundredthsOf, and gathers the event names. ScoreFile runs a
 * RecordFilePass over each file, keeping the rows so that each listed recording gets a Scoring.
 * RunAgreementCommandLine then warns about unreadable files, unequal recording counts and unknown
 * event names before comparing the pairs and passing the text to CommandLineOutput. Its exit code
 * tells usage errors, a missing files section, unread input and failed output apart.
 */
#include "AgreementCommandLine.h"

#include "AgreementTable.h"
#include "CommandLineArguments.h"
#include "CommandLineExitCodes.h"
#include "CommandLineFeedback.h"
#include "CommandLineOutput.h"
#include "EventStats.h"
#include "RecordFilePass.h"
#include "TableRows.h"
#include "TabulorTexts.h"

#include <QIODevice>

#include <cmath>
#include <optional>

using namespace CommandLineExit;

namespace {

const QString kMode = QStringLiteral("--agreement");

const char kUsage[] =
    "usage: tabulor --agreement [--bin S] [--tolerance S] [--events NAMES] [--out FILE] A_FILE B_FILE\n"
    "  --bin S            time unit in seconds (default 0.1, at least 0.01)\n"
    "  --tolerance S      largest time difference of matched events in seconds (default 1)\n"
    "  --events NAMES     comma-separated event names to compare (default: all)\n"
    "  --out FILE         write to FILE instead of standard output\n";

// Seconds as hundredths can hold them without reaching absurd spans.
constexpr double kLargestSeconds = 1e6;

// settings keeps its own defaults unless --bin or --tolerance is given. eventNames keeps the names
// as typed, for messages, while events holds each lower-cased name once.
struct Options {
    AgreementSettings settings;
    QStringList events; // lower case; empty: all
    QStringList eventNames;
    QString outFile;
    QStringList files;
};

// Seconds written with a point or a comma, from `least` hundredths up. Times in record files are whole
// hundredths, so a finer value is taken to the nearest hundredth, and the run says so: a value below
// the least is refused rather than rounded up to it.
std::optional<qint64> HundredthsOf(const QString& option, QString text, qint64 least, QIODevice& err) {
    bool ok = false;
    const double seconds = QLocale::c().toDouble(text.replace(u',', u'.'), &ok);
    // For example, --bin 0,005 reads as 0.005 seconds, which is 0.5 hundredths, below the least of
    // 1, so it is refused. --tolerance 0 passes, since its least is 0.
    if (!ok || !std::isfinite(seconds) || seconds > kLargestSeconds || seconds * 100 < double(least))
        return std::nullopt;
    const qint64 hundredths = Hundredths(seconds);
    // A value that is not a whole number of hundredths, such as 0.125, draws a note on stderr
    // showing the value actually used.
    if (std::abs(seconds * 100 - double(hundredths)) > 1e-6)
        err.write(QStringLiteral("tabulor: %1 %2 taken as %3 (times are whole hundredths of a second)\n")
                      .arg(option, text, QLocale::c().toString(double(hundredths) / 100, 'f', 2))
                      .toUtf8());
    return hundredths;
}

std::optional<Options> Parse(const QStringList& arguments, QIODevice& err) {
    const auto split = SplitCommandLine(arguments, {"--bin", "--tolerance", "--events", "--out"});
    // Exactly two files are required; SplitCommandLine already refuses any option outside the four
    // names, and a value missing at the end.
    if (!split || split->files.size() != 2)
        return std::nullopt;
    Options options;
    for (const auto& [name, value] : split->options) {
        if (name == u"--bin") {
            const auto bin = HundredthsOf(name, value, 1, err);
            if (!bin)
                return std::nullopt;
            options.settings.bin = *bin;
        } else if (name == u"--tolerance") {
            const auto tolerance = HundredthsOf(name, value, 0, err);
            if (!tolerance)
                return std::nullopt;
            options.settings.tolerance = *tolerance;
        } else if (name == u"--events") {
            options.eventNames = value.split(u',');
            for (const QString& event : std::as_const(options.eventNames)) {
                if (!options.events.contains(event.toLower()))
                    options.events.append(event.toLower());
            }
        } else {
            options.outFile = value;
        }
    }
    options.files = split->files;
    return options;
}

// A recording as the records list would show it, with what its observer scored.
struct ScoredRecording {
    ComparedRecording recording;
    std::optional<Scoring> scoring; // none when its rows cannot be read
};

struct ScoredFile {
    RecordFilePass::Outcome outcome;
    bool hasTimeColumn = true;
    QList<ScoredRecording> recordings;
};

ScoredFile ScoreFile(const QString& path) {
    ScoredFile file;
    RecordFilePass pass(path);
    pass.KeepRows();
    file.outcome = pass.Run([&](RecordingEntry& entry, const LoadedTable* rows) {
        // Recordings with neither comments nor events are skipped, so the pairing follows the
        // records list rather than the file's raw order.
        if (entry.comments.isEmpty() && entry.eventCount == 0)
            return true; // left out of the records list
        ScoredRecording scored{{RowNameOf(entry, pass.headerComments(), rows != nullptr), path}, {}};
        // rows is null when the recording's rows could not be read; scoring then stays empty and
        // the pair gets a block without a comparison.
        if (rows)
            scored.scoring = ScoringOf(*rows, RecordingRows{1, rows->rowCount(), entry.totalTime});
        file.recordings.append(std::move(scored));
        return true;
    });
    // A file in which no table was found counts as having a time column, so only a table found
    // without one draws the header message.
    file.hasTimeColumn = !pass.tableFound() || pass.hasTimeColumn();
    return file;
}

// False when a name is the label of no compared recording.
bool AllNamesScored(const Options& options, const QList<ScoredRecording>& a, const QList<ScoredRecording>& b,
                    qsizetype pairs, QIODevice& err) {
    // A name passes if any compared recording on either side has it as a label. Only the first
    // pairs recordings are searched, so a name found only in an unpaired recording is refused.
    for (const QString& name : options.eventNames) {
        bool scored = false;
        for (qsizetype i = 0; i < pairs && !scored; ++i) {
            for (const auto* recording : {&a[i], &b[i]})
                scored =
                    scored || (recording->scoring && recording->scoring->labels.contains(name.toLower()));
        }
        if (!scored) {
            err.write(QStringLiteral("tabulor: no event named \"%1\"\n").arg(name).toUtf8());
            return false;
        }
    }
    return true;
}

} // namespace

bool IsAgreementCommandLine(const QStringList& arguments) {
    return !arguments.isEmpty() && arguments[0] == kMode;
}

int RunAgreementCommandLine(const QStringList& arguments, QIODevice& out, QIODevice& err) {
    const std::optional<Options> options = Parse(arguments, err);
    if (!options) {
        err.write(kUsage);
        return kUsageError;
    }
    CommandLineFeedback feedback(err);
    ScoredFile files[2];
    for (int f = 0; f < 2; ++f) {
        const QString& path = options->files[f];
        files[f] = ScoreFile(path);
        if (files[f].outcome != RecordFilePass::Outcome::Read)
            feedback.ReportUnreadable(path);
        else if (!files[f].hasTimeColumn)
            err.write((TabulorTexts::CantReadTableHeader.toString() + QStringLiteral(": ") + path + u'\n')
                          .toUtf8());
    }
    const QList<ScoredRecording>& a = files[0].recordings;
    const QList<ScoredRecording>& b = files[1].recordings;
    const qsizetype pairs = std::min(a.size(), b.size());
    // With no pairs and every file read, the missing files section is the error. When a file could
    // not be read, the run goes on instead of stopping here.
    if (pairs == 0 && !feedback.anyUnreadable()) {
        err.write((TabulorTexts::SectionFiles.toString() + u'\n').toUtf8());
        return kSectionMissing;
    }
    if (a.size() != b.size() && pairs > 0) {
        err.write(QStringLiteral("tabulor: %1 has %2 recordings and %3 has %4: the first %5 are compared\n")
                      .arg(options->files[0])
                      .arg(a.size())
                      .arg(options->files[1])
                      .arg(b.size())
                      .arg(pairs)
                      .toUtf8());
        // Each recording of the longer file beyond the paired ones is named on stderr with its
        // path.
        for (const ScoredRecording& left : (a.size() > b.size() ? a : b).mid(pairs))
            err.write(QStringLiteral("tabulor: not compared: %1 in %2\n")
                          .arg(left.recording.name, left.recording.path)
                          .toUtf8());
    }
    if (!AllNamesScored(*options, a, b, pairs, err))
        return kUsageError;

    QString text;
    for (qsizetype i = 0; i < pairs; ++i) {
        std::optional<Agreement> agreement;
        // A pair where either side lacks a scoring still gets a block, written with no agreement.
        if (a[i].scoring && b[i].scoring)
            agreement = CompareScorings(*a[i].scoring, *b[i].scoring, options->settings, options->events);
        text += AgreementText(agreement, a[i].recording, b[i].recording, options->settings);
    }
    CommandLineOutput output(options->outFile, TableFileFormat::Tsv, out, err);
    // Output is opened only when there is text, so a run with nothing to write leaves the --out
    // file as it was.
    if (!text.isEmpty())
        output.write(text);
    if (!output.Finish())
        return kOutputNotWritten;
    // Unread input outranks success, even though whatever could be compared has been written.
    return feedback.anyUnreadable() ? kInputNotRead : kDone;
}
