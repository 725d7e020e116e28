#include "TabulorCommandLine.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>

#include <cstdio>

int main(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    if (IsTabulorCommandLine(arguments)) {
        // No display needed: the command line works on a terminal or in a pipeline.
        QCoreApplication app(argc, argv);
        QFile out, err;
        out.open(stdout, QIODevice::WriteOnly);
        err.open(stderr, QIODevice::WriteOnly);
        return RunTabulorCommandLine(app.arguments().mid(1), out, err);
    }
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("Обработка записей - Kestrelog"));
    window.setWindowTitle(QStringLiteral("Обработка записей - Kestrelog"));
    window.show();
    return app.exec();
}
