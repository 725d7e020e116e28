#pragma once

#include "CommandLineOutput.h"
#include "TransitionCounts.h"
#include "TransitionReport.h"

#include <QStringList>

#include <optional>

class QIODevice;
class TabulorFeedback;

//   tabulor --transitions [--events NAMES] [--lag N] [--no-repeats] [--per-recording] [--out FILE]
//                         [--format F] RECORD_FILE...
// How often each event followed each other, pooled over the recordings or one block per recording, with
// P(j | i), expected counts and adjusted residuals (TransitionReport.h), in the locale's numbers.
// With --plot [--min-probability P] --out FILE.png|FILE.svg the same blocks are drawn as diagrams
// instead (TransitionsPlotCommandLine.h), which needs the picture library.
struct TransitionsArguments {
    QStringList events;
    TransitionOptions counting;
    bool plot = false;
    double minProbability = kDefaultMinProbability;
    QString outFile;
    std::optional<TableFileFormat> format;
    QStringList files;
};

extern const char kTransitionsUsage[];

// nullopt for arguments the mode refuses.
std::optional<TransitionsArguments> ParseTransitionsCommandLine(const QStringList& arguments);
// The counts of the events asked for, each file counted as it is read; nullopt, with the reason on err,
// when an event named on the command line is in no recording.
std::optional<TransitionCounts> ReadTransitionsCommandLineCounts(const TransitionsArguments& arguments,
                                                                 TabulorFeedback& feedback, QIODevice& err);

// The table's form and the diagram's.
bool IsTransitionsCommandLine(const QStringList& arguments);
bool IsTransitionsDiagramCommandLine(const QStringList& arguments);
int RunTransitionsCommandLine(const QStringList& arguments, QIODevice& out, QIODevice& err);
