#pragma once

#include <QString>

#include <functional>

class QTableWidget;

// Shows a TAB-separated text with CR LF line ends, one cell per field, columns as wide as their texts.
void ShowTextInTable(QTableWidget& table, const QString& text);

class QDialog;
class QLabel;
class QPushButton;
struct TabulorContext;

// The row under a dialog's table: "Копировать" puts the dialog's text on the clipboard and says so beside
// it, "Закрыть" accepts the dialog. name: the dialog's word that starts the controls' object names.
struct TableTextButtons {
    QPushButton* copy;
    QLabel* copied;
    QPushButton* close;
};
TableTextButtons AddTableTextButtons(QDialog& dialog, TabulorContext& context, const QString& name,
                                     const QString& copiedText, std::function<QString()> text);
