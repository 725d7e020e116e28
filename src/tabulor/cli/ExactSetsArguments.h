#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class EventKinds;
class IntervalList;
class QIODevice;
struct TableLayout;

// The table options that work on the exact time sets: time bins and "only while …".
struct ExactSetsOptions {
    std::optional<qint64> binWidth; // hundredths of a second
    QString whileEvent;             // empty: no filter
    bool whileNot = false;

    // Takes one of --bins, --while, --while-not; false for a bad value or both filters given.
    bool Take(const QString& name, const QString& value);
    static QStringList OptionNames();
};

// Cuts the interval list into bins (whole recordings: from 0 to the longest), sets the filter and, when
// the command list or the files read for the bins give them, the events' kinds the exact sets need;
// without them the table learns the kinds as it reads the files, and StateFilterUsable is for it to
// ask then. keyFile: the command list the events came from, or empty. False, with the reason on err,
// when the bins cannot be made or the state is no held or toggle event.
bool ApplyExactSetsOptions(const ExactSetsOptions& options, const QStringList& files, const QString& keyFile,
                           IntervalList& intervals, TableLayout& layout, QIODevice& err);
// False, with the reason on err, when the filter's state is no held or toggle event by these kinds.
bool StateFilterUsable(const ExactSetsOptions& options, const TableLayout& layout, const EventKinds& kinds,
                       QIODevice& err);
