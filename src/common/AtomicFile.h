#pragma once

#include <QByteArrayView>
#include <QString>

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
