#pragma once

#include "CodePage.h"
#include "RecordFormat.h"
#include "TabulorFeedback.h"

#include <QFile>
#include <QString>
#include <QStringList>

// A record file as Kestrelog writes it, with these rows under these column names.
inline QByteArray RecordFileBytes(const QStringList& rows,
                                  const QByteArray& columns = RecordFormat::ColumnLine(false)) {
    QByteArray bytes = RecordFormat::HeaderBytes() + columns + "\r\n";
    for (const QString& row : rows)
        bytes += RecordFormat::RowBytes(row);
    return bytes;
}

// Replaces the file's contents, or with append adds to them (a record file that grows while it is read).
inline QString WriteFile(const QString& path, const QByteArray& bytes, bool append = false) {
    QFile file(path);
    if (!file.open(append ? QIODevice::Append : (QIODevice::WriteOnly | QIODevice::Truncate)) ||
        file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// The rows of one animal: its "reset" line with the comment, the event rows, its "exit" line.
inline QStringList Animal(const QString& comment, const QStringList& events, const QString& exitTime) {
    QStringList rows{QStringLiteral("Reset\t\t0\t\t") + comment};
    rows += events;
    rows.append(QStringLiteral("Exit\t\t") + exitTime + QStringLiteral("\t\t"));
    return rows;
}

// Two files in folder: a.txt with rats "Крыса 1" (run, sit) and "Крыса 2" (run); b.txt with one rat (sit,
// groom).
inline void WriteTwoRecordFiles(const QString& folder) {
    WriteFile(
        folder + QStringLiteral("/a.txt"),
        RecordFileBytes(Animal(QStringLiteral("Крыса 1"),
                               {"A\trun\t10\t2.5\t0:10", "S\tsit\t20\t4\t0:20", "A\trun\t40\t1\t0:40"},
                               QStringLiteral("60")) +
                        Animal(QStringLiteral("Крыса 2"), {"A\trun\t5\t1\t0:05"}, QStringLiteral("60"))));
    WriteFile(
        folder + QStringLiteral("/b.txt"),
        RecordFileBytes(Animal(QStringLiteral("Крыса 3"),
                               {"S\tsit\t15\t2\t0:15", "G\tgroom\t35\t3\t0:35", "G\tgroom\t50\t1\t0:50"},
                               QStringLiteral("60"))));
}

// Keeps what the models tell the user.
class RecordedFeedback final : public TabulorFeedback {
public:
    QStringList messages;
    QList<double> progress;
    int cleared = 0;
    void ShowProgress(double fraction) override { progress.append(fraction); }
    void ClearProgress() override { ++cleared; }
    void ShowMessage(const QString& text) override { messages.append(text); }
    void ReportUnreadable(const QString& path) override { unreadable.append(path); }
    QStringList unreadable;
};
