/*
 * Writes record files atomically from the bytes RecordFormat builds, and derives dated default
 * names that no .txt file in the folder uses yet.
 */
#include "RecordFile.h"

#include "AtomicFile.h"
#include "Paths.h"
#include "RecordFormat.h"

#include <QFileInfo>

bool WriteRecordFile(const QString& path, const QList<QString>& lines, bool videoMode, QString* error) {
    return WriteFileAtomically(path, RecordFormat::FileBytes(lines, videoMode), error);
}

QString RecordDatePart(const QDate& date, const QLocale& locale) {
    QString text = locale.toString(date, QLocale::ShortFormat);
    text.replace(u'?', u'-').replace(u'/', u'-').replace(u'.', u'_');
    return text;
}

QString DefaultRecordName(const QString& folder, const QString& datePart) {
    for (int n = 1;; ++n) {
        // The counter is padded to three digits, so n = 7 gives <datePart>_007 and n = 1000 gives
        // <datePart>_1000; the loop returns the first name whose .txt file does not exist.
        const QString name = datePart + u'_' + QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
        if (!QFileInfo::exists(WithTrailingSeparator(folder) + name + QStringLiteral(".txt")))
            return name;
    }
}
