// The command-line mode of tabulor on its own, so the benchmark does not need the windows built.
#include "TabulorCommandLine.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QFile out, err;
    out.open(stdout, QIODevice::WriteOnly);
    err.open(stderr, QIODevice::WriteOnly);
    return RunTabulorCommandLine(app.arguments().mid(1), out, err);
}
