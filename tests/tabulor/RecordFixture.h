#pragma once

#include "CodePage.h"
#include "TabulorFeedback.h"

#include <QFile>
#include <QString>
#include <QStringList>

// A record file as Kestrelog writes it: the fixed header, the column line, then the rows (TAB-separated
// text, Cyrillic letters stored in the DOS code page), CR LF line ends.
inline QByteArray RecordFileBytes(const QStringList& rows,
                                  const QByteArray& columns = "key\tevent\ttime\tdur\ttmofday") {
    QByteArray bytes =
        "<header>\r\nKLComments=\r\nDataPeriod=10000\r\nTimeMeasure=c\r\n</header>\r\n<table>\r\n";
    bytes += columns + "\r\n";
    for (const QString& row : rows)
        bytes += ToDosCyrillic(row) + "\r\n";
    return bytes;
}

inline QString WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// Keeps what the models tell the user.
class RecordedFeedback final : public TabulorFeedback {
public:
    QStringList messages;
    QList<double> progress;
    int cleared = 0;
    void showProgress(double fraction) override { progress.append(fraction); }
    void clearProgress() override { ++cleared; }
    void showMessage(const QString& text) override { messages.append(text); }
    void reportUnreadable(const QString& path) override { unreadable.append(path); }
    QStringList unreadable;
};
