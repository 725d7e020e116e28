#include "RecordFile.h"

#include "AtomicFile.h"
#include "CodePage.h"
#include "Paths.h"

#include <QFileInfo>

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
    return WriteFileAtomically(path, RecordFileBytes(lines, videoMode), error);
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
