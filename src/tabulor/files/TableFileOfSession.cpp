/*
 * Streams the session's table through a TableFileWriter into an atomically replaced file.
 */
#include "TableFileOfSession.h"

#include "AtomicFile.h"
#include "TableAssembly.h"

QString WriteTableFile(TabulorSession& session, const TableLayout& layout, const QLocale& locale,
                       const QString& path, TableFileFormat format) {
    AtomicFileWriter file(path);
    TableFileWriter table(format, locale, [&file](QByteArrayView bytes) { return file.write(bytes); });
    const QStringList missing =
        WriteTable(session, layout, locale, [&table](QString&& text) { table.write(text); });
    // When sections are missing, their names are the result, and the file is neither finished nor
    // committed.
    if (!missing.isEmpty())
        return missing.join(QStringLiteral(", "));
    if (!table.Finish())
        return table.error().isEmpty() ? file.error() : table.error();
    return file.commit() ? QString() : file.error();
}
