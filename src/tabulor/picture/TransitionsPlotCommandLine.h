#pragma once

#include <QStringList>

class QIODevice;

// The diagrams of the transitions table, without a display:
//   tabulor --transitions [--events NAMES] [--lag N] [--no-repeats] [--per-recording] --plot
//                         [--min-probability P] --out FILE.png|FILE.svg RECORD_FILE...
// One picture of all the recordings, or with --per-recording one per recording, FILE-1.png, FILE-2.png
// and so on. Each file written is named on stdout. Exit codes as the table's: 2 for refused arguments or
// an unknown event, 3 when a record file could not be read (the others are drawn), 4 when a picture
// could not be written (no part of it is left behind).
int RunTransitionsPlotCommandLine(const QStringList& arguments, QIODevice& out, QIODevice& err);
