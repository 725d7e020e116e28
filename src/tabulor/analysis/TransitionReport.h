#pragma once

#include "EventSequences.h"
#include "TransitionTable.h"

#include <QLocale>
#include <QString>
#include <QStringList>

// How the transitions were counted, for the heading of each block.
struct TransitionOptions {
    int lag = 1;
    bool noRepeats = false;
    bool perRecording = false; // one block per recording instead of one for all
};

// One block of the transitions table as TAB-separated lines ending in CR LF, then an empty line:
// a heading ("transitions" and the cells of scope), how it was counted and the model, then the counts
// with row and column totals, P(j | i), the expected counts and the adjusted residuals, each as an event
// by event table under its own header row, and the cells held at 0 in the fit, if any. P and E to 0.001,
// z to 0.01, in the locale's number format; an empty cell where a figure does not exist.
QString TransitionBlockText(const QStringList& scope, const QStringList& names, const TransitionTable& table,
                            const TransitionOptions& options, const QLocale& locale = QLocale::system());

// The whole table: one block for all the recordings, or one per recording in their order.
QString TransitionsText(const EventSequences& sequences, const TransitionOptions& options,
                        const QLocale& locale = QLocale::system());
