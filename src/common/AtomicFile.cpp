/*
 * Replaces a file so that readers see either the old contents or the new ones. The bytes go to a
 * hidden, locked temporary file in the target's folder, which is synced, renamed over the target,
 * and followed by a sync of the folder. AtomicFileWriter holds the descriptor, the temporary path
 * and the first errno: write() may be called any number of times, then commit() once, and
 * destruction without a commit unlinks the temporary file. WriteFileAtomically wraps one write and
 * commit, and can fall back to rewriting the file in place when the folder refuses new files.
 * RemoveLeftoverTemporaryFiles uses the lock each writer holds until its rename to tell abandoned
 * files from live ones.
 */
#include "AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Hidden, so no file dialog lists it, and with an ending no user file has, so a start can tell it is ours.
const QString kTemporaryEnding = QStringLiteral(".kestrelog-part");

// Gives the path in the file system's byte encoding for the POSIX calls below.
QByteArray NativePath(const QString& path) {
    return QFile::encodeName(path);
}

// Always returns false, so callers can end with `return Fail(...)`. A null error pointer only
// skips the message.
bool Fail(QString* error, int errorNumber) {
    if (error)
        *error = qt_error_string(errorNumber);
    return false;
}

// The fsync on the folder makes the rename itself durable. If the folder cannot be opened, the
// sync is silently skipped.
void SyncFolder(const QString& folder) {
    const int fd = ::open(NativePath(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Creates folder/.NAME.XXXXXX.kestrelog-part, locked while this process writes it. -1 when the folder
// refuses it.
int CreateTemporary(const QString& folder, const QString& name, QString* temporaryPath) {
    // sizeof includes the terminating NUL, hence the `- 1`: 62 letters to choose from for each of
    // the 6 places.
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    // O_EXCL makes the open fail with EEXIST when the name is taken, and then a new random name is
    // tried, up to 100 times. Any other error ends the search at once and leaves errno for the
    // caller.
    for (int attempt = 0; attempt < 100; ++attempt) {
        QString unique;
        for (int i = 0; i < 6; ++i)
            unique += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))]);
        *temporaryPath = folder + QStringLiteral("/.") + name + u'.' + unique + kTemporaryEnding;
        // 0666 less the umask, as a new file gets from any program.
        const int fd =
            ::open(NativePath(*temporaryPath).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // The lock is taken before the descriptor is handed out, so RemoveLeftoverTemporaryFiles
        // sees the file as in use.
        if (fd >= 0) {
            ::flock(fd, LOCK_EX);
            return fd;
        }
        if (errno != EEXIST)
            return -1;
    }
    return -1;
}

// The open truncates, so the old contents are replaced as the bytes are written, not in one step
// as on the temporary-file path.
bool WriteInPlace(const QString& path, QByteArrayView bytes, QString* error) {
    const int fd = ::open(NativePath(path).constData(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0)
        return Fail(error, errno);
    const bool written = WriteAll(fd, bytes) && ::fdatasync(fd) == 0;
    // errno is saved before close(), which may change it.
    const int errorNumber = errno;
    ::close(fd);
    // Returns true on success; otherwise it records the saved errno and returns false.
    return written || Fail(error, errorNumber);
}

} // namespace

// write() may take fewer bytes than offered, so the loop resumes at the offset reached. For
// example, with 10 bytes and a first write of 4, the next call starts at offset 4 with 6 bytes.
// EINTR is retried, and a write of 0 bytes is reported as ENOSPC so the caller still gets a
// reason.
bool WriteAll(int fd, QByteArrayView bytes) {
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t written = ::write(fd, bytes.data() + done, static_cast<size_t>(bytes.size() - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (written == 0)
                errno = ENOSPC;
            return false;
        }
        done += written;
    }
    return true;
}

// An existing target that is neither a regular file nor a folder (a device or a pipe) is opened
// and written directly, with m_temporary left empty. Anything else, including a path that does not
// exist yet, goes through a temporary file.
AtomicFileWriter::AtomicFileWriter(const QString& path) {
    struct stat existing {};
    const bool exists = ::stat(NativePath(path).constData(), &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode) && !S_ISDIR(existing.st_mode)) {
        m_target = path;
        m_fd = ::open(NativePath(path).constData(), O_WRONLY | O_CLOEXEC);
        // Records the errno, so isOpen() is false and errorNumber() tells why.
        if (m_fd < 0)
            Fail(errno);
        return;
    }
    // A link is followed: the file it names gets the new contents and the link stays.
    const QFileInfo info(path);
    // canonicalFilePath resolves the whole chain of links. It is empty when the link's final
    // target does not exist, and the link's own absolute path is then used.
    const QString linked = info.isSymLink() ? info.canonicalFilePath() : QString();
    m_target = linked.isEmpty() ? info.absoluteFilePath() : linked;
    const QFileInfo targetInfo(m_target);
    // The temporary file is made in the folder of the resolved target, so that the rename stays
    // within one file system.
    m_fd = CreateTemporary(targetInfo.absolutePath(), targetInfo.fileName(), &m_temporary);
    if (m_fd < 0) {
        m_temporary.clear();
        Fail(errno);
        return;
    }
    // Keeps the old file's permission bits, set-id and sticky bits included, on the replacement.
    // Without this, it would get 0666 less the umask.
    if (exists)
        ::fchmod(m_fd, existing.st_mode & 07777);
}

// Without a commit, the temporary file is unlinked, so an abandoned write leaves the target
// untouched.
AtomicFileWriter::~AtomicFileWriter() {
    if (m_fd >= 0)
        ::close(m_fd);
    if (!m_committed && !m_temporary.isEmpty())
        ::unlink(NativePath(m_temporary).constData());
}

// Only the first failure is kept; later failures do not overwrite it.
bool AtomicFileWriter::Fail(int errorNumber) {
    if (m_errorNumber == 0)
        m_errorNumber = errorNumber;
    return false;
}

QString AtomicFileWriter::error() const {
    return qt_error_string(m_errorNumber);
}

// Once any call has failed or commit() has run, further writes are refused.
bool AtomicFileWriter::write(QByteArrayView bytes) {
    if (m_fd < 0 || m_errorNumber != 0 || m_committed)
        return false;
    return WriteAll(m_fd, bytes) || Fail(errno);
}

// Has the same preconditions as write(): an open descriptor, no earlier failure and no earlier
// commit.
bool AtomicFileWriter::commit() {
    if (m_fd < 0 || m_errorNumber != 0 || m_committed)
        return false;
    // A target written in place has nothing to rename, so the commit only marks it done.
    if (m_temporary.isEmpty()) {
        m_committed = true;
        return true;
    }
    // Renamed while still open, so the lock covers it until it has its real name.
    if (::fdatasync(m_fd) != 0 ||
        ::rename(NativePath(m_temporary).constData(), NativePath(m_target).constData()) != 0)
        return Fail(errno);
    // The commit counts as done once the rename succeeded. The folder sync that follows cannot
    // turn it into a failure.
    m_committed = true;
    SyncFolder(QFileInfo(m_target).absolutePath());
    return true;
}

// Error handling runs in three steps. If the writer cannot be opened, its errno decides whether an
// in-place write is tried. Otherwise one write and a commit are attempted, and the writer's first
// errno is reported on failure.
bool WriteFileAtomically(const QString& path, QByteArrayView bytes, QString* error, bool allowDirectWrite) {
    AtomicFileWriter writer(path);
    if (!writer.isOpen()) {
        const int errorNumber = writer.errorNumber();
        const QFileInfo target(path);
        // The in-place fallback is tried only for permission and read-only errors, and only when
        // the path names an existing regular file (isFile follows links).
        if (allowDirectWrite && (errorNumber == EACCES || errorNumber == EPERM || errorNumber == EROFS) &&
            target.isFile())
            return WriteInPlace(target.isSymLink() ? target.canonicalFilePath() : target.absoluteFilePath(),
                                bytes, error);
        return Fail(error, errorNumber);
    }
    // commit() runs only when every byte was written.
    if (writer.write(bytes) && writer.commit())
        return true;
    return Fail(error, writer.errorNumber());
}

// An empty folder string returns at once rather than falling through to QDir's default folder.
void RemoveLeftoverTemporaryFiles(const QString& folder) {
    if (folder.isEmpty())
        return;
    const QDir dir(folder);
    // QDir::Hidden is needed because every temporary name starts with a dot.
    const QStringList names =
        dir.entryList({QStringLiteral(".*") + kTemporaryEnding}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        const QByteArray path = NativePath(dir.filePath(name));
        // O_NOFOLLOW makes the open fail on a link with a matching name, so links are skipped
        // rather than followed.
        const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0)
            continue;
        // The writer holds its lock until the rename; a free lock means the writer is gone.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlink(path.constData());
        ::close(fd);
    }
}
