#pragma once

#include "TableFile.h"

#include <QLocale>
#include <QString>

struct TableLayout;
struct TabulorSession;

// Writes the table "Создать таблицу" makes of the session as a file, row by row as it is made. The file
// is replaced only when all of it is written. Returns why it could not be written; empty when it was.
// The layout must have no missing section.
QString WriteTableFile(TabulorSession& session, const TableLayout& layout, const QLocale& locale,
                       const QString& path, TableFileFormat format);
