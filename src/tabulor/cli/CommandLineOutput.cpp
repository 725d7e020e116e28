/*
 * Sends a command line's output to standard output or to a file that is written aside and put in
 * place whole. Sink opens it on the first write. Text goes through a TableFileWriter in the chosen
 * format, and UTF-8 bytes bypass that writer only for TSV. Finish closes the writer, checks the
 * byte writes and commits the file, reporting the first failure through Fail.
 */
#include "CommandLineOutput.h"

#include <QIODevice>
#include <QLocale>

CommandLineOutput::CommandLineOutput(const QString& outFile, TableFileFormat format, QIODevice& out,
                                     QIODevice& err, const QLocale& locale, const SheetShape& shape)
    : m_outFile(outFile), m_format(format), m_locale(locale), m_shape(shape), m_out(out), m_err(err) {}

void CommandLineOutput::write(QStringView text) {
    if (!m_table)
        m_table.emplace(m_format, m_locale, Sink(), m_shape);
    m_table->write(text);
}

void CommandLineOutput::WriteUtf8(QByteArrayView bytes) {
    if (m_format != TableFileFormat::Tsv)
        return write(QString::fromUtf8(bytes));
    // A failed byte write is remembered rather than reported, and later byte writes are skipped;
    // Finish reports it.
    if (!m_bytesFailed && !Sink()(bytes))
        m_bytesFailed = true;
}

bool CommandLineOutput::Finish() {
    // Nothing written means nothing was opened, so the run succeeds and leaves any --out file
    // untouched.
    if (!m_sink)
        return true;
    if (m_table && !m_table->Finish())
        return Fail(m_table->error());
    if (m_bytesFailed)
        return Fail(QString());
    return !m_file || m_file->commit() || Fail(QString());
}

const ByteSink& CommandLineOutput::Sink() {
    if (m_sink)
        return m_sink;
    m_sink = [this](QByteArrayView bytes) { return m_out.write(bytes.data(), bytes.size()) == bytes.size(); };
    // With --out, the file's writer replaces the standard-output lambda as the sink.
    if (!m_outFile.isEmpty()) {
        m_file.emplace(m_outFile);
        m_sink = [this](QByteArrayView bytes) { return m_file->write(bytes); };
    }
    return m_sink;
}

bool CommandLineOutput::Fail(const QString& reason) {
    const QString name = m_outFile.isEmpty() ? QStringLiteral("standard output") : m_outFile;
    const QString why = !reason.isEmpty() ? reason : m_file ? m_file->error() : QString();
    m_err.write(QStringLiteral("tabulor: cannot write %1%2\n")
                    .arg(name, why.isEmpty() ? QString() : QStringLiteral(": ") + why)
                    .toUtf8());
    return false;
}
