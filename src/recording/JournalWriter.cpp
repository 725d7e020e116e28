/*
 * Writes a journal file on a thread of its own, so callers never wait for the disk. The public
 * calls only queue a task under the mutex and wake Run. Run takes the whole queue at once,
 * performs it outside the lock, and reports idle through m_done, which WaitUntilDone waits on. The
 * destructor lets every queued task be carried out before the thread ends.
 */
#include "JournalWriter.h"

#include "AtomicFile.h"

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

JournalWriter::JournalWriter(QString path) : m_path(std::move(path)), m_thread([this] { Run(); }) {}

JournalWriter::~JournalWriter() {
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_one();
    m_thread.join();
}

void JournalWriter::replace(QByteArray bytes) {
    push(Kind::Replace, std::move(bytes));
}

void JournalWriter::append(QByteArray bytes, bool sync) {
    push(sync ? Kind::Append : Kind::AppendUnsynced, std::move(bytes));
}

void JournalWriter::Finish(QByteArray marker) {
    push(Kind::Finish, std::move(marker));
}

void JournalWriter::remove() {
    push(Kind::Remove, QByteArray());
}

void JournalWriter::WaitUntilDone() {
    std::unique_lock lock(m_mutex);
    m_done.wait(lock, [this] { return m_queue.empty() && !m_busy; });
}

void JournalWriter::push(Kind kind, QByteArray bytes) {
    {
        const std::lock_guard lock(m_mutex);
        m_queue.push_back({kind, std::move(bytes)});
    }
    m_wake.notify_one();
}

void JournalWriter::Run() {
    for (;;) {
        std::deque<Task> tasks;
        {
            std::unique_lock lock(m_mutex);
            // Cleared and announced before each wait, so WaitUntilDone returns only after a batch
            // it saw taken has been fully performed.
            m_busy = false;
            m_done.notify_all();
            m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
            // Returns only once the queue is empty, so tasks queued before stopping are still
            // done.
            if (m_queue.empty()) {
                CloseFile();
                return;
            }
            tasks.swap(m_queue);
            m_busy = true;
        }
        Perform(tasks);
    }
}

void JournalWriter::Perform(std::deque<Task>& tasks) {
    // Whatever came before the last replacement or removal of the file is void.
    auto first = tasks.begin();
    // For [Append a, Replace r, Append b], only r and then b are performed; a batch with no
    // Replace, Finish or Remove starts at its first task.
    for (auto it = tasks.begin(); it != tasks.end(); ++it)
        if (it->kind == Kind::Replace || it->kind == Kind::Finish || it->kind == Kind::Remove)
            first = it;
    const QByteArray path = QFile::encodeName(m_path);
    QByteArray appended;
    bool sync = false;
    for (auto it = first; it != tasks.end(); ++it) {
        switch (it->kind) {
        case Kind::Replace:
            CloseFile();
            // If the atomic write fails, the file stays closed and later appends are dropped until
            // a later Replace succeeds.
            if (WriteFileAtomically(m_path, it->bytes))
                m_fd = ::open(path.constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
            break;
        case Kind::Append:
            // Appends are gathered and written together after the loop; one synced append makes
            // the whole batch synced.
            sync = true;
            [[fallthrough]];
        case Kind::AppendUnsynced:
            appended += it->bytes;
            break;
        case Kind::Finish:
            // A journal of an earlier program run is marked as well before it goes.
            if (m_fd < 0)
                m_fd = ::open(path.constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
            if (m_fd >= 0) {
                WriteAll(m_fd, it->bytes);
                ::fdatasync(m_fd);
            }
            // The file is closed and unlinked after the synced marker, so appends after a Finish
            // in the same batch are dropped.
            CloseFile();
            ::unlink(path.constData());
            break;
        case Kind::Remove:
            CloseFile();
            ::unlink(path.constData());
            break;
        }
    }
    if (m_fd < 0)
        return;
    // One write and one sync for every line that arrived while the last sync ran.
    // A full disk is let pass: the journal is a safety net, the run goes on.
    WriteAll(m_fd, appended);
    if (sync)
        ::fdatasync(m_fd);
}

void JournalWriter::CloseFile() {
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}
