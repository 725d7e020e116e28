#include "RecordFormat.h"

#include "CodePage.h"

namespace RecordFormat {

QString OneField(QString text) {
    return text.replace(u'\t', u' ');
}

QString Row::text() const {
    return OneField(key) + u'\t' + OneField(event) + u'\t' + OneField(time) + u'\t' + OneField(duration) +
           u'\t' + OneField(last);
}

// The event and duration fields stay empty; kind is read as Latin-1, as the kind constants are.
Row SpecialRow(const char* kind, const QString& time, const QString& text) {
    return Row{QString::fromLatin1(kind), QString(), time, QString(), text};
}

QByteArray HeaderBytes() {
    // The comments value is written empty.
    return QByteArray(kHeaderBegin) + "\r\n" + kCommentsKey + "=\r\nDataPeriod=10000\r\nTimeMeasure=c\r\n" +
           kHeaderEnd + "\r\n" + kTableBegin + "\r\n";
}

QByteArray ColumnLine(bool videoMode) {
    return QByteArray(kKeyColumn) + '\t' + kEventColumn + '\t' + kTimeColumn + '\t' + kDurationColumn + '\t' +
           (videoMode ? kVideoTimeColumn : kClockColumn);
}

QByteArray RowBytes(QStringView row) {
    return ToDosCyrillic(row) + "\r\n";
}

QByteArray FileBytes(const QList<QString>& rows, bool videoMode) {
    // ColumnLine has no line end of its own, so one is added here.
    QByteArray bytes = HeaderBytes() + ColumnLine(videoMode) + "\r\n";
    for (const QString& row : rows)
        bytes += RowBytes(row);
    return bytes;
}

} // namespace RecordFormat
