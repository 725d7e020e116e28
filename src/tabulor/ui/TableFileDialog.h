#pragma once

#include "TableFile.h"

#include <QString>

#include <optional>

class LanguageFile;
class QWidget;

struct TableFileChoice {
    QString path;
    TableFileFormat format;
};

// The system's save dialog for a table file, with a filter per format (the workbook's chosen first),
// opening in folder with suggestedName (no extension). It asks before replacing a file. None when
// cancelled.
std::optional<TableFileChoice> AskTableFile(QWidget* owner, LanguageFile& language, const QString& folder,
                                            const QString& suggestedName);

// The format of a chosen name: its own extension when that is a table file's, else the chosen filter's.
TableFileFormat ChosenTableFileFormat(const QString& path, TableFileFormat filterFormat);
