#pragma once

#include "AtomicFile.h"
#include "TableFile.h"

#include <QByteArrayView>
#include <QLocale>
#include <QString>
#include <QStringView>

#include <optional>

class QIODevice;

// Where a command line's text goes: --out's file, or standard output without one. Opened when the first
// text comes, so that a run that ends in an error leaves the file as it was; a file is written aside and
// put in place whole by finish(), so a failed write leaves no half-written file either.
class CommandLineOutput {
public:
    // format: what the text becomes; a text file takes it as it stands. locale: the one the text's numbers
    // are written in. shape: how its lines read as a workbook's cells.
    CommandLineOutput(const QString& outFile, TableFileFormat format, QIODevice& out, QIODevice& err,
                      const QLocale& locale = QLocale::system(), const SheetShape& shape = {});

    void write(QStringView text);
    // Text already in UTF-8, in pieces that end between characters; the text format takes it as it
    // stands.
    void WriteUtf8(QByteArrayView bytes);
    // False (with the reason on stderr) when anything could not be written.
    bool Finish();

private:
    const ByteSink& Sink();
    // reason: what the format could not hold; empty for a failed write, whose reason the file knows.
    bool Fail(const QString& reason);

    QString m_outFile;
    TableFileFormat m_format;
    QLocale m_locale;
    SheetShape m_shape;
    QIODevice& m_out;
    QIODevice& m_err;
    std::optional<AtomicFileWriter> m_file;
    ByteSink m_sink; // set when the output is opened
    std::optional<TableFileWriter> m_table;
    bool m_bytesFailed = false;
};
