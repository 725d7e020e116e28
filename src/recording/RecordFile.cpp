#include "RecordFile.h"

#include "CodePage.h"
#include "Paths.h"

#include <QFileInfo>
#include <QSaveFile>

QByteArray RecordFileBytes(const QList<QString>& lines, bool videoMode) {
    QByteArray bytes = QByteArrayLiteral("<header>\r\n"
                                         "KLComments=\r\n"
                                         "DataPeriod=10000\r\n"
                                         "TimeMeasure=c\r\n"
                                         "</header>\r\n"
                                         "<table>\r\n"
                                         "key\tevent\ttime\tdur\t");
    bytes += videoMode ? "time2\r\n" : "tmofday\r\n";
    for (const QString& line : lines) {
        bytes += ToDosCyrillic(line);
        bytes += "\r\n";
    }
    return bytes;
}

bool WriteRecordFile(const QString& path, const QList<QString>& lines, bool videoMode, QString* error) {
    const QByteArray bytes = RecordFileBytes(lines, videoMode);
    QSaveFile file(path);
    // Unbuffered, so a short write (a full disk) shows here: a buffered QSaveFile commits a cut file.
    bool complete = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    for (qint64 done = 0; complete && done < bytes.size();) {
        const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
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

QString RecordDatePart(const QDate& date, const QLocale& locale) {
    QString text = locale.toString(date, QLocale::ShortFormat);
    text.replace(u'?', u'-').replace(u'/', u'-').replace(u'.', u'_');
    return text;
}

QString DefaultRecordName(const QString& folder, const QString& datePart) {
    for (int n = 1;; ++n) {
        const QString name = datePart + u'_' + QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
        if (!QFileInfo::exists(WithTrailingSeparator(folder) + name + QStringLiteral(".txt")))
            return name;
    }
}
