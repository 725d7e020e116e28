#pragma once

#include <QList>
#include <QString>

#include <memory>
#include <optional>

class JournalWriter;

// A copy of the event log on disk while it holds unsaved command events, so that a crash of the program
// or the machine does not lose a scored run. Lines are handed to a writer thread and synced there; the
// file goes when the log is saved, cleared on purpose, or the user declines to recover it. Besides the
// log's lines (which always hold TABs) it keeps lines of its own: the count's time, noted now and then,
// and the mark that the run was saved.
class RecoveryJournal {
public:
    struct Contents {
        QList<QString> lines;
        bool videoMode = false;
        // The last time known of a count that has events but no "Exit" line yet.
        std::optional<double> openCountEnd;
    };

    // An empty path keeps no journal.
    explicit RecoveryJournal(QString path);
    ~RecoveryJournal();

    // The log gained its last line. Only a log with unsaved events is journalled.
    void LineAppended(const QList<QString>& lines, bool unsaved, bool videoMode);
    // Lines were removed: the journal is written again.
    void LogChanged(const QList<QString>& lines, bool unsaved, bool videoMode);
    // The count's present time (or its pending end), without a sync of its own.
    void NoteCountTime(double seconds);
    // The run is in a record file: the journal says so on disk before it goes, so a crash in between
    // does not offer the same run again. Returns once that is on disk.
    void MarkSaved();
    void Discard();
    // Returns once every line handed in is on disk.
    void WaitUntilWritten();

    // The journal a previous run left behind, when it holds lines not yet saved.
    std::optional<Contents> read() const;

private:
    void Rewrite(const QList<QString>& lines, bool videoMode);

    QString m_path;
    std::unique_ptr<JournalWriter> m_writer;
    bool m_begun = false;
    QString m_lastNotedTime;
};
