#include "TableRowsOut.h"

namespace {

// Bytes are handed on in pieces of about this size.
constexpr qsizetype kPieceBytes = 64 * 1024;

// Comma-separated text as spreadsheets read it: UTF-8 with a byte-order mark (without one, most
// spreadsheets take the Cyrillic letters for another code page), CR LF line ends, a field in double
// quotes when it holds the separator, a quote or a line break. The numbers keep the locale's decimal
// separator, so that a spreadsheet in the same locale reads them as numbers; where that separator is
// the comma, fields are separated by semicolons, as spreadsheets of such locales expect.
class CsvRows final : public TableRowsOut {
public:
    CsvRows(const QLocale& locale, ByteSink sink)
        : m_separator(locale.decimalPoint() == u"," ? u';' : u','), m_sink(std::move(sink)) {
        m_buffer = QByteArrayLiteral("\xEF\xBB\xBF");
    }

    bool AddRow(const QList<QStringView>& cells) override {
        QString line;
        for (qsizetype i = 0; i < cells.size(); ++i) {
            if (i > 0)
                line += m_separator;
            AppendField(line, cells[i]);
        }
        line += QStringLiteral("\r\n");
        m_buffer += line.toUtf8();
        return m_buffer.size() < kPieceBytes || flush();
    }

    bool Finish() override { return flush(); }

    // Only the bytes can fail to be written, and the sink knows why.
    QString error() const override { return QString(); }

private:
    void AppendField(QString& line, QStringView cell) const {
        const bool quoted =
            cell.contains(m_separator) || cell.contains(u'"') || cell.contains(u'\r') || cell.contains(u'\n');
        if (!quoted) {
            line += cell;
            return;
        }
        line += u'"';
        for (const QChar c : cell) {
            if (c == u'"')
                line += u'"';
            line += c;
        }
        line += u'"';
    }

    bool flush() {
        if (m_failed)
            return false;
        m_failed = !m_buffer.isEmpty() && !m_sink(m_buffer);
        m_buffer.clear();
        return !m_failed;
    }

    QChar m_separator;
    ByteSink m_sink;
    QByteArray m_buffer;
    bool m_failed = false;
};

} // namespace

std::unique_ptr<TableRowsOut> MakeCsvRows(const QLocale& locale, ByteSink sink) {
    return std::make_unique<CsvRows>(locale, std::move(sink));
}
