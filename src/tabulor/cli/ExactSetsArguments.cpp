/*
 * Turns the --bins, --while and --while-not options into the table's intervals, bins and state
 * filter. Take gathers the options one at a time as they are parsed. ApplyExactSetsOptions then
 * replaces the interval list with bins and sets the filter. The bins are cut from the given
 * intervals, or from 0 to the longest recording surveyed when there are none. When the layout uses
 * exact sets, it also fixes the events' kinds from the command list or from a survey already made,
 * and checks the state with StateFilterUsable.
 */
#include "ExactSetsArguments.h"

#include "EventEntry.h"
#include "Intervals.h"
#include "RecordingsSurvey.h"
#include "TableRows.h"
#include "TimeBins.h"

#include <QIODevice>

bool ExactSetsOptions::Take(const QString& name, const QString& value) {
    if (name == u"--bins") {
        binWidth = BinWidthOf(value);
        return binWidth.has_value();
    }
    // A second --while or --while-not, or a blank name, is refused, so whileEvent and whileNot
    // come from one option.
    if (!whileEvent.isEmpty() || value.trimmed().isEmpty())
        return false; // one state at a time
    whileEvent = value;
    whileNot = name == u"--while-not";
    return true;
}

QStringList ExactSetsOptions::OptionNames() {
    return {QStringLiteral("--bins"), QStringLiteral("--while"), QStringLiteral("--while-not")};
}

bool ApplyExactSetsOptions(const ExactSetsOptions& options, const QStringList& files, const QString& keyFile,
                           IntervalList& intervals, TableLayout& layout, QIODevice& err) {
    std::optional<RecordingsSurvey> survey;
    // The files are surveyed at most once, and only when whole-recording bins need the longest
    // length; that same survey can later give the kinds.
    const auto surveyed = [&]() -> const RecordingsSurvey& {
        if (!survey)
            survey = SurveyFiles(files);
        return *survey;
    };
    if (options.binWidth) {
        const BinsOutcome outcome = intervals.intervals().isEmpty()
                                        ? BinsUpTo(surveyed().longest, *options.binWidth)
                                        : SplitIntoBins(intervals.intervals(), *options.binWidth);
        if (!outcome.refusal.isEmpty()) {
            err.write((outcome.refusal + u'\n').toUtf8());
            return false;
        }
        // The old columns are dropped before the bins are appended, so bounds, labels and
        // intervals stay index for index in step.
        layout.bounds.clear();
        layout.labels.clear();
        intervals.FullTimeOff();
        intervals.clear();
        for (const Interval& bin : outcome.bins) {
            intervals.append(bin);
            layout.bounds.push_back({bin.begin, bin.end, false});
            layout.labels.append(bin.label);
        }
    }
    if (!options.whileEvent.isEmpty()) {
        EventEntry state;
        // The name is cut to the code length and matched by its match text, as the other modes
        // match event names.
        state.code = options.whileEvent.left(EventEntry::kCodeLength);
        layout.filter = StateFilter{state.MatchText(), !options.whileNot};
    }
    if (!layout.UsesExactSets())
        return true;
    if (!keyFile.isEmpty())
        layout.kinds = EventKindsOfKeyFile(keyFile);
    else if (survey)
        layout.kinds = survey->kinds;
    else
        return true; // the table learns them from the rows it reads
    return StateFilterUsable(options, layout, *layout.kinds, err);
}

bool StateFilterUsable(const ExactSetsOptions& options, const TableLayout& layout, const EventKinds& kinds,
                       QIODevice& err) {
    if (layout.StateIsAPoint(kinds)) {
        err.write(
            QStringLiteral("tabulor: \"%1\" is no held or toggle event: --while and --while-not need one\n")
                .arg(options.whileEvent)
                .toUtf8());
        return false;
    }
    return true;
}
