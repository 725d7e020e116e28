#include "AtomicFile.h"

#include <QSaveFile>

bool WriteFileAtomically(const QString& path, QByteArrayView bytes, QString* error, bool allowDirectWrite) {
    QSaveFile file(path);
    file.setDirectWriteFallback(allowDirectWrite);
    // Unbuffered, so a short write (a full disk) shows here: a buffered QSaveFile commits a cut file.
    bool complete = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    for (qint64 done = 0; complete && done < bytes.size();) {
        const qint64 written = file.write(bytes.data() + done, bytes.size() - done);
        complete = written > 0;
        done += written;
    }
    if (complete && file.commit())
        return true;
    if (error)
        *error = file.errorString();
    file.cancelWriting();
    return false;
}
