/*
 * Turns a text of CR LF lines and TAB-separated fields into the cells of a QTableWidget, and
 * builds the row of copy and close controls at the foot of a dialog. The copy button's handler
 * calls the given text function at each click. So it puts whatever text the dialog holds at that
 * moment on the clipboard, then shows the confirmation text in the label beside it.
 */
#include "TextTable.h"

#include "AgreementTexts.h"
#include "Clipboard.h"
#include "ModelTexts.h"
#include "Skin.h"
#include "TabulorContext.h"
#include "TabulorLook.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QTableWidget>

#include <algorithm>

void ShowTextInTable(QTableWidget& table, const QString& text) {
    QStringList lines = text.split(QStringLiteral("\r\n"));
    // Trailing empty lines, such as the one after a final CR LF, would otherwise become blank
    // rows.
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    int columns = 0;
    // The line with the most TABs sets the column count: two TABs need three columns, and shorter
    // lines leave their last cells empty.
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

TableTextButtons AddTableTextButtons(QDialog& dialog, TabulorContext& context, const QString& name,
                                     const QString& copiedText, std::function<QString()> text) {
    using namespace TabulorLook;
    // The row sits 36 pixels above the dialog's bottom edge, so the dialog must already have its
    // final size.
    const int top = dialog.height() - 36;
    TableTextButtons row{TextButton(Translated(context.language, AgreementTexts::Copy), context.skin, &dialog,
                                    {8, top, 200, 26}),
                         Caption(QString(), &dialog, {216, top, 330, 26}),
                         TextButton(Translated(context.language, AgreementTexts::Close), context.skin,
                                    &dialog, {dialog.width() - 108, top, 100, 26})};
    row.copy->setObjectName(name + QStringLiteral("Copy"));
    row.copied->setObjectName(name + QStringLiteral("Copied"));
    row.close->setObjectName(name + QStringLiteral("Close"));
    QLabel* copied = row.copied;
    QObject::connect(row.copy, &QPushButton::clicked, &dialog,
                     [&context, copied, copiedText, text = std::move(text)] {
                         context.clipboard.setText(text());
                         copied->setText(copiedText);
                     });
    QObject::connect(row.close, &QPushButton::clicked, &dialog, &QDialog::accept);
    return row;
}
