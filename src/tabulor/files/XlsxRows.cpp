#include "TableRowsOut.h"

#include "TabulorTexts.h"

#include <QDir>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace {

// Column widths in characters of the sheet's font, with a little room on both sides.
constexpr double kWidthPadding = 2;
constexpr double kMaxWidth = 60;
constexpr qint64 kCopyPieceBytes = 1024 * 1024;

// The library prints the numbers of the workbook's XML (values, column widths, margins) with the C
// library's printf, which follows the locale: under ru_RU it would write 12,5, and no reader opens such
// a workbook. Its calls run with this thread alone in the "C" locale.
class CLocaleOfThisThread {
public:
    CLocaleOfThisThread()
        : m_c(newlocale(LC_ALL_MASK, "C", locale_t(nullptr))), m_previous(m_c ? uselocale(m_c) : nullptr) {}
    ~CLocaleOfThisThread() {
        if (m_c) {
            uselocale(m_previous);
            freelocale(m_c);
        }
    }
    CLocaleOfThisThread(const CLocaleOfThisThread&) = delete;
    CLocaleOfThisThread& operator=(const CLocaleOfThisThread&) = delete;

private:
    locale_t m_c;
    locale_t m_previous;
};

// One sheet of the workbook, written row by row to the library's temporary file as the rows come, so
// memory does not grow with the table; the workbook is put together at finish().
class XlsxRows final : public TableRowsOut {
public:
    XlsxRows(const QLocale& locale, ByteSink sink, const SheetShape& shape)
        : m_decimalPoint(locale.decimalPoint()), m_shape(shape), m_sink(std::move(sink)),
          m_file(QDir::temp().filePath(QStringLiteral("tabulor-XXXXXX.xlsx"))) {
        if (!m_file.open()) {
            m_error = m_file.errorString();
            return;
        }
        const CLocaleOfThisThread cLocale;
        lxw_workbook_options options{};
        options.constant_memory = LXW_TRUE;
        m_workbook = workbook_new_opt(QFile::encodeName(m_file.fileName()).constData(), &options);
        m_sheet = m_workbook
                      ? workbook_add_worksheet(m_workbook, QStringLiteral("Таблица").toUtf8().constData())
                      : nullptr;
        if (!m_sheet)
            m_error = QString::fromUtf8(lxw_strerror(LXW_ERROR_MEMORY_MALLOC_FAILED));
    }

    ~XlsxRows() override {
        const CLocaleOfThisThread cLocale;
        if (m_workbook)
            lxw_workbook_free(m_workbook);
    }

    bool AddRow(const QList<QStringView>& cells) override {
        if (!m_error.isEmpty())
            return false;
        if (m_row >= LXW_ROW_MAX || cells.size() > LXW_COL_MAX)
            return Fail(TabulorTexts::TableTooLargeForSheet.toString());
        const CLocaleOfThisThread cLocale;
        const auto row = lxw_row_t(m_row);
        for (qsizetype c = 0; c < cells.size(); ++c) {
            const QStringView cell = cells[c];
            if (cell.isEmpty())
                continue;
            const auto column = lxw_col_t(c);
            const bool text = m_row < m_shape.headerRows || m_shape.textColumns.contains(int(c));
            const std::optional<double> number = text ? std::nullopt : NumberOf(cell);
            const lxw_error error =
                number ? worksheet_write_number(m_sheet, row, column, *number, nullptr)
                       : worksheet_write_string(m_sheet, row, column, cell.toUtf8().constData(), nullptr);
            if (error != LXW_NO_ERROR)
                return Fail(error);
            FitColumn(c, cell);
        }
        ++m_row;
        return true;
    }

    bool Finish() override {
        if (!m_error.isEmpty())
            return false;
        const CLocaleOfThisThread cLocale;
        for (size_t c = 0; c < m_widths.size(); ++c) {
            if (m_widths[c] > 0)
                worksheet_set_column(m_sheet, lxw_col_t(c), lxw_col_t(c), m_widths[c], nullptr);
        }
        worksheet_freeze_panes(m_sheet, lxw_row_t(m_shape.headerRows), lxw_col_t(m_shape.frozenColumns));
        const lxw_error error = workbook_close(std::exchange(m_workbook, nullptr));
        if (error != LXW_NO_ERROR)
            return Fail(error);
        // The library wrote the file by its name; this handle still reads it from the start.
        while (!m_file.atEnd()) {
            const QByteArray piece = m_file.read(kCopyPieceBytes);
            if (piece.isEmpty() && !m_file.atEnd())
                return Fail(m_file.errorString());
            if (!m_sink(piece))
                return false;
        }
        return true;
    }

    QString error() const override { return m_error; }

private:
    // The value of a number cell as the table writes it (12,5 or 1,234568E+07 in a locale with the
    // decimal comma); none for any other text, which stays text.
    std::optional<double> NumberOf(QStringView cell) const {
        QByteArray ascii;
        ascii.reserve(cell.size());
        for (qsizetype i = 0; i < cell.size(); ++i) {
            if (cell.mid(i).startsWith(m_decimalPoint)) {
                ascii += '.';
                i += m_decimalPoint.size() - 1;
            } else if (cell[i].unicode() < 128) {
                ascii += char(cell[i].unicode());
            } else {
                return std::nullopt;
            }
        }
        double value = 0;
        const char* end = ascii.constData() + ascii.size();
        const auto [stop, error] = std::from_chars(ascii.constData(), end, value);
        if (error != std::errc() || stop != end || !std::isfinite(value))
            return std::nullopt;
        return value;
    }

    void FitColumn(qsizetype column, QStringView cell) {
        if (m_widths.size() <= size_t(column))
            m_widths.resize(size_t(column) + 1, 0);
        // The event names of the header are padded with blanks, which need no room.
        qsizetype length = cell.size();
        while (length > 0 && cell[length - 1].isSpace())
            --length;
        const double width = std::min(kMaxWidth, double(length) + kWidthPadding);
        m_widths[size_t(column)] = std::max(m_widths[size_t(column)], width);
    }

    bool Fail(lxw_error error) {
        switch (error) {
        case LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE:
            return Fail(TabulorTexts::TableTooLargeForSheet.toString());
        case LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED:
            return Fail(TabulorTexts::CellTextTooLong.toString());
        default:
            return Fail(QString::fromUtf8(lxw_strerror(error)));
        }
    }
    bool Fail(const QString& error) {
        if (m_error.isEmpty())
            m_error = error;
        return false;
    }

    QString m_decimalPoint;
    SheetShape m_shape;
    ByteSink m_sink;
    QTemporaryFile m_file;
    lxw_workbook* m_workbook = nullptr;
    lxw_worksheet* m_sheet = nullptr;
    qint64 m_row = 0;
    std::vector<double> m_widths;
    QString m_error;
};

} // namespace

std::unique_ptr<TableRowsOut> MakeXlsxRows(const QLocale& locale, ByteSink sink, const SheetShape& shape) {
    return std::make_unique<XlsxRows>(locale, std::move(sink), shape);
}
