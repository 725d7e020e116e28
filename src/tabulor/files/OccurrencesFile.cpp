/*
 * Saves the occurrence list of record files as a table file: WriteOccurrences hands its UTF-8
 * lines to a TableFileWriter, whose bytes go to an AtomicFileWriter, and the file is committed
 * only after the table has finished.
 */
#include "OccurrencesFile.h"

#include "AtomicFile.h"

#include <QLocale>

SheetShape OccurrencesSheetShape() {
    return SheetShape{1, OccurrencesTextColumns(), 0};
}

QString WriteOccurrencesFile(const QStringList& paths, const OccurrenceChoice& choice, const QString& path,
                             TableFileFormat format, TabulorFeedback& feedback) {
    AtomicFileWriter file(path);
    // Numbers with a decimal point whatever the user's locale: the list is for statistics programs.
    TableFileWriter table(
        format, QLocale::c(), [&file](QByteArrayView bytes) { return file.write(bytes); },
        OccurrencesSheetShape());
    WriteOccurrences(
        paths, choice, [&table](QByteArray&& lines) { table.WriteUtf8(lines); }, feedback);
    // A format's own error, such as a cell too long, is reported before the file's.
    if (!table.Finish())
        return table.error().isEmpty() ? file.error() : table.error();
    return file.commit() ? QString() : file.error();
}
