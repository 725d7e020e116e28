#pragma once

#include <QFile>
#include <QList>
#include <QString>

#include <optional>

// A copy of the event log on disk while it holds unsaved command events, so that a crash of the program
// or the machine does not lose a scored run. Every line is written and synced as it is made; the file
// goes when the log is saved, cleared on purpose, or the user declines to recover it.
class RecoveryJournal {
public:
    struct Contents {
        QList<QString> lines;
        bool videoMode = false;
    };

    // An empty path keeps no journal.
    explicit RecoveryJournal(QString path);

    // The log gained its last line. Only a log with unsaved events is journalled.
    void lineAppended(const QList<QString>& lines, bool unsaved, bool videoMode);
    // Lines were removed: the journal is written again.
    void logChanged(const QList<QString>& lines, bool unsaved, bool videoMode);
    void discard();

    // The journal a previous run left behind, when it holds lines.
    std::optional<Contents> read() const;

private:
    void rewrite(const QList<QString>& lines, bool videoMode);
    void appendLine(const QString& line);

    QString m_path;
    QFile m_file;
};
