/*
 * Reads command-line intervals: SplitInterval splits one argument into begin and end texts, and
 * AddIntervals passes each pair to the interval list, stopping at the first refusal.
 */
#include "IntervalArgument.h"

#include "Intervals.h"

#include <QIODevice>

std::optional<QPair<QString, QString>> SplitInterval(const QString& text) {
    // Searching from index 1 keeps a leading minus in the begin text.
    const qsizetype dash = text.indexOf(u'-', 1);
    if (dash < 0)
        return std::nullopt;
    return QPair<QString, QString>(text.left(dash).trimmed(), text.mid(dash + 1).trimmed());
}

bool AddIntervals(IntervalList& list, const QList<QPair<QString, QString>>& intervals, QIODevice& err) {
    for (const auto& [begin, end] : intervals) {
        const AddIntervalResult added = list.AddInterval(begin, end);
        if (!added.added) {
            err.write((added.refusal + u'\n').toUtf8());
            return false;
        }
    }
    return true;
}
