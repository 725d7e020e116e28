#pragma once

#include "Translator.h"

#include <QDate>
#include <QLocale>
#include <QString>

// The clock time at which an interval ends, as a timer shows it: " в 14:05:30". secondsOfDay counts from
// today's midnight; past the end of the day the day and month come first in the locale's short date
// (" 22.12 в 0:10:00" in a Russian locale).
QString ExpiryText(double secondsOfDay, const QDate& today, const Translator& translate,
                   const QLocale& locale = QLocale::system());
