#pragma once

#include <QByteArrayView>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringView>

#include <functional>
#include <memory>
#include <optional>

// The kinds of file a summary table is saved as.
enum class TableFileFormat {
    Tsv,  // the TAB-separated text of the clipboard, byte for byte
    Csv,  // comma- or semicolon-separated text, UTF-8 with a byte-order mark
    Xlsx, // a spreadsheet workbook of one sheet
};

// The format a file's name asks for: ".xlsx" and ".csv" (in any case) theirs, any other name the text.
TableFileFormat TableFileFormatOfPath(const QString& path);
// The format called "xlsx", "csv" or "tsv" (in any case); none for any other name.
std::optional<TableFileFormat> TableFileFormatNamed(QStringView name);
// "xlsx", "csv" or "tsv".
QString TableFileExtension(TableFileFormat format);

// How the lines of a table read as a workbook's cells: the header lines and the text columns stay text
// however they look (a comment "5", a key "1"); every other cell that reads as a number is a number.
struct SheetShape {
    int headerRows = 2;        // kept in view while the rest scrolls
    QList<int> textColumns{0}; // the summary table's row names
    int frozenColumns = 1;     // kept in view beside the rest
};

// Takes the bytes of the file in order; false when they could not be written.
using ByteSink = std::function<bool(QByteArrayView bytes)>;

class TableRowsOut;

// Turns the table text, as the table builder hands it on piece by piece, into a file of one format.
// The text is written as it comes, except an .xlsx workbook, which comes out whole at finish().
// locale: the one the table's numbers were written in.
class TableFileWriter {
public:
    TableFileWriter(TableFileFormat format, const QLocale& locale, ByteSink sink,
                    const SheetShape& shape = {});
    ~TableFileWriter();

    // The next piece of the text; pieces may end anywhere, lines end with CR LF.
    void write(QStringView text);
    // The same text as UTF-8, in pieces that end between characters.
    void WriteUtf8(QByteArrayView text);
    // Writes what is held back. False when anything failed: error() says what the format could not
    // hold; it is empty when the bytes could not be written (the sink knows why).
    bool Finish();
    QString error() const { return m_error; }

private:
    void WriteLines(bool toTheEnd);
    void Fail(const QString& error);

    ByteSink m_sink;
    std::unique_ptr<TableRowsOut> m_rows; // the cells of a .csv or .xlsx file
    QString m_pending;                    // the text after the last whole line
    QString m_error;
    bool m_failed = false;
};
