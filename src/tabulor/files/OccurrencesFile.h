#pragma once

#include "Occurrences.h"
#include "TableFile.h"

#include <QString>
#include <QStringList>

class TabulorFeedback;

// Writes the occurrence list of the files as a table file, as it is made. The file is replaced only when
// all of it is written. Returns why it could not be written; empty when it was.
QString WriteOccurrencesFile(const QStringList& paths, const OccurrenceChoice& choice, const QString& path,
                             TableFileFormat format, TabulorFeedback& feedback);

// How the list's lines read as a workbook's cells: one header row, no row names.
SheetShape OccurrencesSheetShape();
