#include "PreviewInfo.h"

#include "EventStats.h"
#include "Lang.h"
#include "RecordScan.h"
#include "RecordText.h"
#include "TabulorSession.h"

namespace {

constexpr int kLabelWidth = 20;
constexpr int kLineWidth = 30;
const QString kLineEnd = QStringLiteral("\r\n");

int RowsWithin(const TabulorSession& session, const RecordingRows& rows, const Interval& interval) {
    int count = 0;
    for (int row = rows.first; row <= rows.last; ++row) {
        const float t = session.table.RowTime(row);
        if (t >= interval.begin && t < interval.end)
            ++count;
    }
    return count;
}

} // namespace

QString PreviewInfo(TabulorSession& session, int recording, LanguageFile& language) {
    if (recording < 0 || recording >= session.recordings.size() || !EnsureLoaded(session, recording))
        return QString();
    const RecordingEntry& r = session.recordings[recording];
    QString text = FileNameOfAnyPath(r.openedFile) + kLineEnd;
    text += language.Translate(QStringLiteral("c_1307"), QStringLiteral("Общее число событий:")) +
            QStringLiteral("  ") + QString::number(r.eventCount) + kLineEnd;
    if (r.totalTime > 0) {
        text += language.Translate(QStringLiteral("c_TotalRecordTime"),
                                   QStringLiteral("Общее время регистрации:")) +
                u' ' + FormatRecordTime(r.totalTime) + kLineEnd;
    }
    if (session.intervals.wholeRecording())
        return text;
    text += language.Translate(QStringLiteral("c_1308"), QStringLiteral("Распределение по интервалам:")) +
            kLineEnd;
    const QList<Interval>& intervals = session.intervals.intervals();
    if (intervals.isEmpty()) {
        text += kLineEnd +
                language.Translate(QStringLiteral("c_1322"), QStringLiteral("интервалы не определены")) +
                kLineEnd;
        return text;
    }
    const RecordingRows rows = RowsOf(session, recording);
    for (const Interval& interval : intervals) {
        const QString line = interval.label.left(kLabelWidth).leftJustified(kLabelWidth) + u' ' +
                             QString::number(RowsWithin(session, rows, interval));
        text += line.leftJustified(kLineWidth) + kLineEnd;
    }
    return text;
}
