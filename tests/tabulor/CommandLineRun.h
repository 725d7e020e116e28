#pragma once

#include "TabulorCommandLine.h"

#include <QBuffer>
#include <QByteArray>
#include <QString>
#include <QStringList>

// What one run of Tabulor's command line gave, run in this process on in-memory streams.
struct CommandLineRun {
    int exitCode = -1;
    QByteArray outBytes;
    QString out; // outBytes read as UTF-8
    QString err;
};

inline CommandLineRun RunCommandLine(const QStringList& arguments) {
    QBuffer out, err;
    out.open(QIODevice::WriteOnly);
    err.open(QIODevice::WriteOnly);
    const int code = RunTabulorCommandLine(arguments, out, err);
    return {code, out.data(), QString::fromUtf8(out.data()), QString::fromUtf8(err.data())};
}
