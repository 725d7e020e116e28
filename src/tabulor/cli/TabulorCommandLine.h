#pragma once

#include <QStringList>

class QIODevice;

// The command-line mode of Tabulor, for scripts and pipelines:
//   tabulor --table [--param P] [--by-events] [--whole | --interval BEGIN-END ...]
//                   [--events NAMES] [--key-file FILE] [--out FILE] [--format F] RECORD_FILE...
//   tabulor --source [--out FILE] RECORD_FILE...
//   tabulor --agreement ... A_FILE B_FILE (AgreementCommandLine.h)
//   tabulor --occurrences ... RECORD_FILE... (OccurrencesCommandLine.h)
// It runs the same functions as the main window and writes the text the window would put on the
// clipboard (UTF-8, CR LF line ends), or the table as a file of the format --format or the extension of
// --out names (.xlsx, .csv).

// Whether the arguments (without the program name) ask for the command-line mode.
bool IsTabulorCommandLine(const QStringList& arguments);

// Exit codes: 0 done; 1 a section of the table is missing (files, intervals, events); 2 a usage error,
// a refused interval or an unknown event name; 3 some input could not be read (each such file is named
// on stderr; what could be read is written); 4 the output could not be written.
int RunTabulorCommandLine(const QStringList& arguments, QIODevice& out, QIODevice& err);
