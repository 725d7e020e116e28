#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QLocale>
#include <QString>

// Writes the record file (RecordFormat::FileBytes) through a temporary file in the same folder that then
// replaces the target, so a failure never leaves a half-written record where a good one was. On failure,
// error says why.
bool WriteRecordFile(const QString& path, const QList<QString>& lines, bool videoMode, QString* error);

// The date as the dated default names carry it: the short date of the locale with "/" and "?" as "-"
// and "." as "_" (14_12_2026 on a Russian system).
QString RecordDatePart(const QDate& date, const QLocale& locale);

// <datePart>_NNN for the first NNN (at least three digits) without a file <folder>/<name>.txt.
QString DefaultRecordName(const QString& folder, const QString& datePart);
