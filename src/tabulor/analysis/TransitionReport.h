#pragma once

#include "EventSequences.h"
#include "TransitionCounts.h"
#include "TransitionTable.h"

#include <QLocale>
#include <QString>
#include <QStringList>

// The least P(j | i) a diagram draws an arrow for, unless told otherwise.
inline constexpr double kDefaultMinProbability = 0.1;

// One block of the table: all the recordings, or one of them.
struct TransitionBlock {
    // The heading's cells after "transitions": "all recordings" and their number, or the file, number
    // and comment of the one recording.
    QStringList scope;
    TransitionTable table;
    std::vector<double> occurrences; // how often each event was counted
};

// A counted block with the model its options call for fitted.
TransitionBlock AnalysedBlock(const CountedBlock& counted, const TransitionOptions& options);

// The blocks of the table: one for all the recordings, or one per recording in their order.
std::vector<TransitionBlock> TransitionBlocks(const TransitionCounts& counts,
                                              const TransitionOptions& options);
std::vector<TransitionBlock> TransitionBlocks(const EventSequences& sequences,
                                              const TransitionOptions& options);

// One block of the transitions table as TAB-separated lines ending in CR LF, then an empty line:
// a heading ("transitions" and the cells of scope), how it was counted and the model, then the counts
// with row and column totals, P(j | i), the expected counts and the adjusted residuals, each as an event
// by event table under its own header row, and the cells held at 0 in the fit, if any. P and E to 0.001,
// z to 0.01, in the locale's number format; an empty cell where a figure does not exist.
QString TransitionBlockText(const QStringList& scope, const QStringList& names, const TransitionTable& table,
                            const TransitionOptions& options, const QLocale& locale = QLocale::system());

// One counted block's text, fitted as AnalysedBlock fits it.
QString TransitionBlockText(const CountedBlock& counted, const QStringList& names,
                            const TransitionOptions& options, const QLocale& locale = QLocale::system());

// The whole table, block after block.
QString TransitionsText(const TransitionCounts& counts, const TransitionOptions& options,
                        const QLocale& locale = QLocale::system());
QString TransitionsText(const EventSequences& sequences, const TransitionOptions& options,
                        const QLocale& locale = QLocale::system());
