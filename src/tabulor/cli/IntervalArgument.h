#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include <optional>

class IntervalList;
class QIODevice;

// The begin and end texts of a command-line interval "BEGIN-END", split at the first "-" after its first
// character (so "-5-10" begins at -5); nullopt without one.
std::optional<QPair<QString, QString>> SplitInterval(const QString& text);

// Adds the intervals, in order, as the window's interval page would. False when one is refused; its
// refusal goes to stderr as the window would show it.
bool AddIntervals(IntervalList& list, const QList<QPair<QString, QString>>& intervals, QIODevice& err);
