/*
 * Turns the TAB-separated table text into a file of one format. Plain text goes straight to the
 * sink. CSV and XLSX text is held in m_pending until a line's CR LF arrives, and each whole line
 * goes to a TableRowsOut as its cells. Finish sends the last line even without its line end, then
 * finishes the rows object. The first error is kept, and every later write is dropped.
 */
#include "TableFile.h"

#include "TableRowsOut.h"

#include <QFileInfo>

namespace {

const QString kLineEnd = QStringLiteral("\r\n");

} // namespace

TableFileFormat TableFileFormatOfPath(const QString& path) {
    // QFileInfo::suffix is the text after the last dot: "out.XLSX" gives Xlsx, while "out.txt" and
    // a name without a dot give Tsv.
    return TableFileFormatNamed(QFileInfo(path).suffix()).value_or(TableFileFormat::Tsv);
}

std::optional<TableFileFormat> TableFileFormatNamed(QStringView name) {
    for (const TableFileFormat format : {TableFileFormat::Tsv, TableFileFormat::Csv, TableFileFormat::Xlsx}) {
        if (name.compare(TableFileExtension(format), Qt::CaseInsensitive) == 0)
            return format;
    }
    return std::nullopt;
}

QString TableFileExtension(TableFileFormat format) {
    switch (format) {
    case TableFileFormat::Csv:
        return QStringLiteral("csv");
    case TableFileFormat::Xlsx:
        return QStringLiteral("xlsx");
    case TableFileFormat::Tsv:
        break;
    }
    return QStringLiteral("tsv");
}

TableFileWriter::TableFileWriter(TableFileFormat format, const QLocale& locale, ByteSink sink,
                                 const SheetShape& shape)
    : m_sink(std::move(sink)) {
    if (format == TableFileFormat::Csv)
        m_rows = MakeCsvRows(locale, m_sink);
    else if (format == TableFileFormat::Xlsx)
        m_rows = MakeXlsxRows(locale, m_sink, shape);
    // A rows object that could not start, such as an XLSX one without its temporary file, fails
    // the writer at once.
    if (m_rows && !m_rows->error().isEmpty())
        Fail(m_rows->error());
}

TableFileWriter::~TableFileWriter() = default;

void TableFileWriter::Fail(const QString& error) {
    m_failed = true;
    if (m_error.isEmpty())
        m_error = error;
}

void TableFileWriter::write(QStringView text) {
    if (m_failed)
        return;
    if (!m_rows) {
        // The text file is the table text itself.
        if (!m_sink(text.toUtf8()))
            m_failed = true;
        return;
    }
    m_pending += text;
    WriteLines(false);
}

void TableFileWriter::WriteUtf8(QByteArrayView text) {
    if (m_rows)
        write(QString::fromUtf8(text));
    else if (!m_failed && !m_sink(text))
        m_failed = true;
}

void TableFileWriter::WriteLines(bool toTheEnd) {
    qsizetype start = 0;
    while (!m_failed) {
        qsizetype end = m_pending.indexOf(kLineEnd, start);
        if (end < 0) {
            // A partial line without its line end waits for the next piece unless Finish asked for
            // the rest. An empty rest adds no row, so text ending in CR LF gives no blank last
            // row.
            if (!toTheEnd || start == m_pending.size())
                break;
            end = m_pending.size(); // a last line without its line end
        }
        QList<QStringView> cells = QStringView(m_pending).mid(start, end - start).split(u'\t');
        // The clipboard's text pads names to a fixed width for the eye; a program reading the file
        // matches column names, and "run" must be "run" there. A blank of the header stays a blank.
        for (QStringView& cell : cells) {
            const QStringView name = cell.trimmed();
            if (!name.isEmpty())
                cell = cell.first(name.data() - cell.data() + name.size());
        }
        if (!m_rows->AddRow(cells))
            Fail(m_rows->error());
        // For a last line without its line end, end + 2 would pass the text's end; the clamp makes
        // start the size, so the next pass stops.
        start = std::min(end + kLineEnd.size(), m_pending.size());
    }
    m_pending.remove(0, start);
}

bool TableFileWriter::Finish() {
    if (m_rows && !m_failed) {
        WriteLines(true);
        if (!m_failed && !m_rows->Finish())
            Fail(m_rows->error());
    }
    return !m_failed;
}
