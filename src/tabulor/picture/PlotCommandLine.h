#pragma once

#include <QStringList>

class QIODevice;

// Timeline pictures from the command line, without a display:
//   tabulor --plot [--recording N] [--interval BEGIN-END ...] --out FILE.png|FILE.svg RECORD_FILE
// N counts the recordings of the file from 1 ("Reset" lines; a file without them is one recording).
// Without --recording every recording gets its own picture, FILE-1.png, FILE-2.png and so on. Each
// file written is named on stdout. The diagrams of --transitions --plot are drawn here too
// (TransitionsPlotCommandLine.h).

// Whether the arguments (without the program name) ask for a picture.
bool IsPlotCommandLine(const QStringList& arguments);

// Exit codes as for the tables: 0 done; 2 a usage error, a refused interval or no such recording; 3 the
// record file is missing, unreadable or not a record file; 4 a picture could not be written (no part
// of it is left behind).
int RunPlotCommandLine(const QStringList& arguments, QIODevice& out, QIODevice& err);
