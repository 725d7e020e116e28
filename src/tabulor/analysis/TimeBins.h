#pragma once

#include "Intervals.h"

#include <QList>
#include <QString>

#include <optional>

// The most intervals the interval list holds.
inline constexpr int kMaxIntervals = 32767;

// A bin width typed in seconds, with a point or a comma ("30", "0,5"); in hundredths of a second, at
// least 1. Nothing for any other text.
std::optional<qint64> BinWidthOf(QStringView text);

struct BinsOutcome {
    QList<Interval> bins;
    QString refusal; // set when the bins cannot be made; no bins then
};
// Each interval cut into consecutive bins of width hundredths, in order; the last bin of each may be
// shorter. Labels are times the interval boxes read back as the same times.
BinsOutcome SplitIntoBins(const QList<Interval>& intervals, qint64 width);
// Bins from 0 to length (hundredths), for whole recordings.
BinsOutcome BinsUpTo(qint64 length, qint64 width);

// A time in hundredths as the interval boxes take it: "45", "1:30.50", "1:02:03".
QString BinTimeText(qint64 hundredths);
