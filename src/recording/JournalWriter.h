#pragma once

#include <QByteArray>
#include <QString>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

// Writes one journal file on a thread of its own, so that whoever hands it lines never waits for the
// disk: a slow sync (a network home folder, a USB stick) must not hold up the key poll. Lines handed in
// while a sync runs go to the disk together with the next one, so a crash loses at most the lines of the
// last sync interval.
class JournalWriter {
public:
    explicit JournalWriter(QString path);
    // Writes what is still queued, then stops the thread.
    ~JournalWriter();
    JournalWriter(const JournalWriter&) = delete;
    JournalWriter& operator=(const JournalWriter&) = delete;

    // The file gets exactly these bytes (written whole, then synced) and is kept open for appending.
    void replace(QByteArray bytes);
    // Bytes added to the end of the open file; synced unless `sync` is false (they then reach the disk
    // with the next sync, or with the system's own writing).
    void append(QByteArray bytes, bool sync = true);
    // The marker bytes are appended and synced, then the file is removed.
    void Finish(QByteArray marker);
    // The file is removed.
    void remove();
    // Returns once everything handed in so far has been done.
    void WaitUntilDone();

private:
    enum class Kind { Replace, Append, AppendUnsynced, Finish, Remove };
    struct Task {
        Kind kind;
        QByteArray bytes;
    };

    void push(Kind kind, QByteArray bytes);
    void Run();
    void Perform(std::deque<Task>& tasks);
    void CloseFile();

    const QString m_path;
    int m_fd = -1; // touched by the writer thread only

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    std::deque<Task> m_queue;
    bool m_busy = false;
    bool m_stopping = false;
    std::thread m_thread;
};
