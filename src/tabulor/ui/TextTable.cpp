#include "TextTable.h"

#include <QStringList>
#include <QTableWidget>

#include <algorithm>

void ShowTextInTable(QTableWidget& table, const QString& text) {
    QStringList lines = text.split(QStringLiteral("\r\n"));
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    int columns = 0;
    for (const QString& line : std::as_const(lines))
        columns = std::max(columns, int(line.count(u'\t')) + 1);
    table.clear();
    table.setRowCount(int(lines.size()));
    table.setColumnCount(columns);
    for (int row = 0; row < lines.size(); ++row) {
        const QStringList cells = lines[row].split(u'\t');
        for (int column = 0; column < cells.size(); ++column)
            table.setItem(row, column, new QTableWidgetItem(cells[column]));
    }
    table.resizeColumnsToContents();
}
