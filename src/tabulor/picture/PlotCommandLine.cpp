/*
 * Runs the --plot mode. It parses the options, scans one record file into a session, and adds the
 * asked-for intervals and the file's events. It then builds a timeline for each chosen recording,
 * saves each as a PNG or SVG, and names each written file on out. Arguments for the transition
 * diagrams are passed on to their own runner before any of this parsing. Each failure writes a
 * line to err and returns its exit code.
 */
#include "PlotCommandLine.h"

#include "CommandLineArguments.h"
#include "CommandLineExitCodes.h"
#include "CommandLineFeedback.h"
#include "EventLists.h"
#include "IntervalArgument.h"
#include "RecordScan.h"
#include "TabulorSession.h"
#include "TabulorTexts.h"
#include "Timeline.h"
#include "TimelineFile.h"
#include "TransitionsCommandLine.h"
#include "TransitionsPlotCommandLine.h"

#include <QFileInfo>
#include <QIODevice>

#include <optional>

namespace {

const QString kPlotMode = QStringLiteral("--plot");

// Written to err for any argument list Parse refuses.
const char kUsage[] =
    "usage: tabulor --plot [--recording N] [--interval BEGIN-END ...] --out FILE.png|FILE.svg "
    "RECORD_FILE\n"
    "  --recording N      only the N-th recording of the file (from 1); without it one\n"
    "                     picture per recording, FILE-1.png, FILE-2.png, ...\n"
    "  --interval B-E     an interval shown as a shaded band, such as 0-1:00; repeat for more\n"
    "  --out FILE         the picture: PNG or SVG by the extension\n";

using namespace CommandLineExit;

struct Options {
    int recording = 0; // from 1; 0 for every recording
    QList<QPair<QString, QString>> intervals;
    QString outFile;
    QString recordFile;
};

// Refuses anything but exactly one record file, a positive whole --recording, well-formed
// intervals and an --out ending in .png or .svg. A missing --out leaves outFile empty, which
// PictureFormatOf refuses.
std::optional<Options> Parse(const QStringList& arguments) {
    if (arguments.isEmpty() || arguments[0] != kPlotMode)
        return std::nullopt;
    const auto split = SplitCommandLine(arguments, {"--out", "--recording", "--interval"});
    if (!split || split->files.size() != 1)
        return std::nullopt;
    Options options;
    for (const auto& [name, value] : split->options) {
        if (name == u"--out") {
            options.outFile = value;
        } else if (name == u"--recording") {
            bool ok = false;
            options.recording = value.toInt(&ok);
            if (!ok || options.recording < 1)
                return std::nullopt;
        } else {
            const auto interval = SplitInterval(value);
            if (!interval)
                return std::nullopt;
            options.intervals.append(*interval);
        }
    }
    if (!PictureFormatOf(options.outFile))
        return std::nullopt;
    options.recordFile = split->files[0];
    return options;
}

// The command line's feedback, but a table that cannot be drawn for want of a time column is named as
// such with its file, not only with the window's message.
class PlotFeedback final : public TabulorFeedback {
public:
    PlotFeedback(QIODevice& err, const QString& path) : m_lines(err), m_err(err), m_path(path) {}
    // A command line shows no progress.
    void ShowProgress(double) override {}
    void ClearProgress() override {}
    void ShowMessage(const QString& text) override {
        // The message is recognised by its text, so the file's name is added only while this text
        // equals TabulorTexts::CantReadTableHeader.
        if (text == TabulorTexts::CantReadTableHeader.toString())
            m_err.write(QStringLiteral("tabulor: cannot read %1: its table has no time column (%2)\n")
                            .arg(m_path, text)
                            .toUtf8());
        else
            m_lines.ShowMessage(text);
    }
    void ReportUnreadable(const QString& path) override { m_lines.ReportUnreadable(path); }

private:
    CommandLineFeedback m_lines;
    QIODevice& m_err;
    QString m_path;
};

} // namespace

bool IsPlotCommandLine(const QStringList& arguments) {
    // The transition diagrams are asked for with --transitions --plot, so they count as a picture
    // too.
    return (!arguments.isEmpty() && arguments[0] == kPlotMode) || IsTransitionsDiagramCommandLine(arguments);
}

int RunPlotCommandLine(const QStringList& arguments, QIODevice& out, QIODevice& err) {
    if (IsTransitionsDiagramCommandLine(arguments))
        return RunTransitionsPlotCommandLine(arguments, out, err);
    const std::optional<Options> options = Parse(arguments);
    if (!options) {
        err.write(kUsage);
        return kUsageError;
    }
    PlotFeedback feedback(err, options->recordFile);
    TabulorSession session(&feedback);
    // A missing path or a directory is reported as unreadable before any scan.
    if (!QFileInfo(options->recordFile).isFile()) {
        feedback.ReportUnreadable(options->recordFile);
        return kInputNotRead;
    }
    const QList<FileNotRead> notRead = ScanRecordFiles(session, {options->recordFile});
    if (!notRead.isEmpty()) {
        feedback.ReportUnreadable(options->recordFile);
        return kInputNotRead;
    }
    // A file that scans without error yet yields no recordings is not a record file.
    if (session.recordings.isEmpty()) {
        err.write(QStringLiteral("tabulor: %1 is not a record file\n").arg(options->recordFile).toUtf8());
        return kInputNotRead;
    }
    const int count = int(session.recordings.size());
    // Asking for recording 5 of a file of 3 is a usage error (2), not an input error.
    if (options->recording > count) {
        err.write(QStringLiteral("tabulor: %1 holds %2 recording(s), not %3\n")
                      .arg(options->recordFile)
                      .arg(count)
                      .arg(options->recording)
                      .toUtf8());
        return kUsageError;
    }
    if (!AddIntervals(session.intervals, options->intervals, err))
        return kUsageError;
    // Every label of the file has a lane in every picture, in the order the event list shows them.
    EventsFromRecordings(session);

    const TimelineWords words = TimelineWords::BuiltIn();
    // With --recording 3, only recording 3 is drawn; without it (0), the loop runs from 1 to
    // count.
    const int first = options->recording ? options->recording : 1;
    const int last = options->recording ? options->recording : count;
    for (int number = first; number <= last; ++number) {
        Timeline timeline;
        // TimelineOf counts recordings from 0.
        if (!TimelineOf(session, number - 1, timeline))
            return kInputNotRead;
        // Without --recording, even a file of one recording gets a numbered name, "plot-1.png".
        const QString path =
            options->recording ? options->outFile : NumberedPicturePath(options->outFile, number);
        QString error;
        if (!SaveTimelinePicture(timeline, path, words, &error)) {
            err.write(QStringLiteral("tabulor: cannot write %1: %2\n").arg(path, error).toUtf8());
            // Pictures already written in this run stay, and the loop stops at the first one that
            // fails.
            return kOutputNotWritten;
        }
        // Each path is printed only after its picture is saved.
        out.write((path + u'\n').toUtf8());
    }
    return kDone;
}
