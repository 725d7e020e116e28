#pragma once

#include <QStringList>

class QIODevice;

//   tabulor --occurrences [--events NAMES] [--out FILE] [--format F] RECORD_FILE...
// Every occurrence of the recordings as one row (Occurrences.h), as text, .csv or .xlsx as --format or
// the name of --out asks; numbers with a decimal point in every locale, so a .csv is comma-separated.
bool IsOccurrencesCommandLine(const QStringList& arguments);
int RunOccurrencesCommandLine(const QStringList& arguments, QIODevice& out, QIODevice& err);
