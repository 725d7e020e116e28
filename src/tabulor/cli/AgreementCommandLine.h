#pragma once

#include <QStringList>

class QIODevice;

// The observer-agreement mode of Tabulor's command line:
//   tabulor --agreement [--bin S] [--tolerance S] [--events NAMES] [--out FILE] A_FILE B_FILE
// The recordings of the two files are paired in their order (as the records list shows them) and each
// pair gets one block of the agreement table (UTF-8, CR LF line ends). Exit codes as the other modes.
bool IsAgreementCommandLine(const QStringList& arguments);
int RunAgreementCommandLine(const QStringList& arguments, QIODevice& out, QIODevice& err);
