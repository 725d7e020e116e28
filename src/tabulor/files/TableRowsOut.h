#pragma once

#include "TableFile.h"

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringView>

#include <memory>

// Where the lines of a table go, split into their cells: a .csv or an .xlsx file.
class TableRowsOut {
public:
    virtual ~TableRowsOut() = default;
    // The next line, one cell per TAB-separated field (trailing empty cells included).
    // False when it could not be written; error() says why.
    virtual bool AddRow(const QList<QStringView>& cells) = 0;
    // Writes what is held back.
    virtual bool Finish() = 0;
    virtual QString error() const = 0;
};

std::unique_ptr<TableRowsOut> MakeCsvRows(const QLocale& locale, ByteSink sink);
std::unique_ptr<TableRowsOut> MakeXlsxRows(const QLocale& locale, ByteSink sink, const SheetShape& shape);
