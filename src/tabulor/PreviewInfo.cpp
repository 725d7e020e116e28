/*
 * Builds the preview text of one recording: its file name, its event count and its record time
 * when that is positive. Then, when intervals are set, it adds one line per interval with the
 * number of the recording's rows whose time falls in that interval.
 */
#include "PreviewInfo.h"

#include "EventStats.h"
#include "Lang.h"
#include "ModelTexts.h"
#include "RecordScan.h"
#include "RecordText.h"
#include "TabulorSession.h"
#include "TabulorTexts.h"

namespace {

constexpr int kLabelWidth = 20;
constexpr int kLineWidth = 30;
const QString kLineEnd = QStringLiteral("\r\n");

int RowsWithin(const TabulorSession& session, const RecordingRows& rows, const Interval& interval) {
    int count = 0;
    for (int row = rows.first; row <= rows.last; ++row) {
        const float t = session.table.RowTime(row);
        // The interval is half-open, so a row at exactly interval.end is not counted in this
        // interval.
        if (t >= interval.begin && t < interval.end)
            ++count;
    }
    return count;
}

} // namespace

QString PreviewInfo(TabulorSession& session, int recording, LanguageFile& language) {
    // A bad index and a file that cannot be loaded both give an empty text.
    if (recording < 0 || recording >= session.recordings.size() || !EnsureLoaded(session, recording))
        return QString();
    const RecordingEntry& r = session.recordings[recording];
    QString text = FileNameOfAnyPath(r.openedFile) + kLineEnd;
    text += Translated(language, TabulorTexts::TotalEvents) + QStringLiteral("  ") +
            QString::number(r.eventCount) + kLineEnd;
    if (r.totalTime > 0) {
        text += Translated(language, TabulorTexts::TotalRecordTime) + u' ' + FormatRecordTime(r.totalTime) +
                kLineEnd;
    }
    if (session.intervals.wholeRecording())
        return text;
    text += Translated(language, TabulorTexts::IntervalDistribution) + kLineEnd;
    const QList<Interval>& intervals = session.intervals.intervals();
    if (intervals.isEmpty()) {
        text += kLineEnd + Translated(language, TabulorTexts::NoIntervals) + kLineEnd;
        return text;
    }
    const RecordingRows rows = RowsOf(session, recording);
    for (const Interval& interval : intervals) {
        // The label is cut or padded to 20 characters, then the count follows. For example,
        // "Walking" with 12 rows gives "Walking", 13 spaces, a space and "12", padded to 30.
        const QString line = interval.label.left(kLabelWidth).leftJustified(kLabelWidth) + u' ' +
                             QString::number(RowsWithin(session, rows, interval));
        text += line.leftJustified(kLineWidth) + kLineEnd;
    }
    return text;
}
