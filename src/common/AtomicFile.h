#pragma once

#include <QByteArrayView>
#include <QString>

// A file written piece by piece that replaces the target as one step on commit(): the pieces go to a
// hidden temporary file in the same folder, renamed over the target only when every byte is on disk.
// Destroyed without a commit, it leaves the target as it was and no temporary file behind. A target that
// is no regular file (a terminal, a pipe, /dev/null) has nothing to replace and is written straight into.
class AtomicFileWriter {
public:
    explicit AtomicFileWriter(const QString& path);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // False when the temporary file could not be made; error() says why.
    bool isOpen() const { return m_fd >= 0; }
    bool write(QByteArrayView bytes);
    // Puts the file in place; false when it could not (the target is then as it was).
    bool commit();
    // The system's reason of the first failure.
    QString error() const;
    // errno of the first failure, 0 while all went well.
    int errorNumber() const { return m_errorNumber; }

private:
    bool Fail(int errorNumber);

    QString m_target;
    QString m_temporary; // empty when the target is written straight into
    int m_fd = -1;
    int m_errorNumber = 0;
    bool m_committed = false;
};

// Replaces the file's contents as one step: the bytes go to a hidden temporary file in the same folder,
// which is renamed over the target only when every byte is on disk, and the folder is synced so the new
// name survives a power cut. A crash or a full disk leaves the old file as it was. allowDirectWrite: when
// the folder refuses the temporary file but the file itself may be written, write it in place (a
// settings file in a read-only folder). False with error set on failure.
bool WriteFileAtomically(const QString& path, QByteArrayView bytes, QString* error = nullptr,
                         bool allowDirectWrite = false);

// Removes the temporary files WriteFileAtomically left in the folder when the program died during a
// write. Files another running program is still writing are left alone.
void RemoveLeftoverTemporaryFiles(const QString& folder);

// Writes every byte to the open file descriptor, going on after interruptions. False with errno set when
// the system takes no more (a full disk gives ENOSPC).
bool WriteAll(int fd, QByteArrayView bytes);
