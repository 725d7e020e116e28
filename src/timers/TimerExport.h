#pragma once

#include "Translator.h"

#include <QDateTime>
#include <QLocale>
#include <QString>

class Clipboard;
class TimerTable;

// The readings of all timers in seconds as a TAB-separated table for a spreadsheet, CR LF line ends:
// five header lines (date and time, profile name, interval between animals, column titles, column
// intervals), then one line per animal row. Texts a spreadsheet must keep as text are in apostrophes.
// Next-animal timers and timers still blinking after their chain moved on are not exported.
QString ExportText(const TimerTable& table, const QDateTime& now, const Translator& translate,
                   const QLocale& locale = QLocale::system());

// Puts the export text on the clipboard (as UTF-8 and as code page 1251 text).
void ExportTimers(const TimerTable& table, Clipboard& clipboard, const Translator& translate);
