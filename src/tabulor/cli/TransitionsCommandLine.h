#pragma once

#include <QStringList>

class QIODevice;

//   tabulor --transitions [--events NAMES] [--lag N] [--no-repeats] [--per-recording] [--out FILE]
//                         [--format F] RECORD_FILE...
// How often each event followed each other, pooled over the recordings or one block per recording, with
// P(j | i), expected counts and adjusted residuals (TransitionReport.h), in the locale's numbers.
bool IsTransitionsCommandLine(const QStringList& arguments);
int RunTransitionsCommandLine(const QStringList& arguments, QIODevice& out, QIODevice& err);
