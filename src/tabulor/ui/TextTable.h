#pragma once

#include <QString>

class QTableWidget;

// Shows a TAB-separated text with CR LF line ends, one cell per field, columns as wide as their texts.
void ShowTextInTable(QTableWidget& table, const QString& text);
