/*
 * Reads a typed bin width into hundredths of a second, cuts intervals or a whole recording into
 * consecutive bins, and labels each bin with times written as the interval boxes take them. Both
 * splitting paths build their bins through AddBins. Once the list holds kMaxIntervals bins and
 * more are needed, the caller returns a refusal text and no bins.
 */
#include "TimeBins.h"

#include "AnalysisTexts.h"
#include "Scoring.h"

#include <cmath>

std::optional<qint64> BinWidthOf(QStringView text) {
    bool ok = false;
    // The comma is turned into a point, so "0,5" reads as 0.5 seconds. Widths above 1e9 seconds
    // are refused.
    const double seconds = text.trimmed().toString().replace(u',', u'.').toDouble(&ok);
    if (!ok || !std::isfinite(seconds) || seconds > 1e9)
        return std::nullopt;
    const qint64 width = Hundredths(seconds);
    // Zero, negative, or too-small widths such as "0.001" give no width.
    if (width < 1)
        return std::nullopt;
    return width;
}

QString BinTimeText(qint64 hundredths) {
    // For example, 372350 hundredths is 3723 s with fraction 50, which reads "1:02:03.50".
    const qint64 seconds = hundredths / 100;
    const qint64 fraction = hundredths % 100;
    QString text;
    if (seconds >= 3600)
        text = QStringLiteral("%1:%2:%3")
                   .arg(seconds / 3600)
                   .arg(seconds / 60 % 60, 2, 10, QChar(u'0'))
                   .arg(seconds % 60, 2, 10, QChar(u'0'));
    else if (seconds >= 60)
        text = QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QChar(u'0'));
    else
        text = QString::number(seconds);
    // Two digits always: the boxes read the digits after the point as hundredths.
    if (fraction != 0)
        text += QStringLiteral(".%1").arg(fraction, 2, 10, QChar(u'0'));
    return text;
}

namespace {

bool AddBins(QList<Interval>& bins, qint64 begin, qint64 end, qint64 width) {
    // For example, begin 0, end 250, width 100 give the bins 0-100, 100-200 and 200-250.
    for (qint64 b = begin; b < end; b += width) {
        // The check comes before each append, so the cap applies to the bins of all intervals
        // together.
        if (bins.size() == kMaxIntervals)
            return false;
        const qint64 e = std::min(b + width, end);
        bins.append({float(double(b) / 100), float(double(e) / 100),
                     BinTimeText(b) + QStringLiteral(" - ") + BinTimeText(e)});
    }
    return true;
}

} // namespace

BinsOutcome SplitIntoBins(const QList<Interval>& intervals, qint64 width) {
    BinsOutcome outcome;
    for (const Interval& interval : intervals) {
        if (!AddBins(outcome.bins, Hundredths(interval.begin), Hundredths(interval.end), width))
            return {{}, AnalysisTexts::TooManyBins.toString()};
    }
    return outcome;
}

BinsOutcome BinsUpTo(qint64 length, qint64 width) {
    BinsOutcome outcome;
    if (!AddBins(outcome.bins, 0, length, width))
        return {{}, AnalysisTexts::TooManyBins.toString()};
    return outcome;
}
