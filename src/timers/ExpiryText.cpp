/*
 * Formats the clock time at which an interval ends, counting from today's midnight.
 */
#include "ExpiryText.h"

#include "TimeTexts.h"
#include "TimerTexts.h"

#include <algorithm>
#include <cmath>

QString ExpiryText(double secondsOfDay, const QDate& today, const Translator& translate,
                   const QLocale& locale) {
    constexpr double kDay = 86400;
    // A typed interval of 1e400 reads as infinite; it still gets a (far) clock time.
    double x = std::clamp(secondsOfDay, -1e12, 1e12);
    QString prefix;
    // 90000 seconds is one day and 3600 seconds, so the date is tomorrow's and the clock reads an
    // hour past midnight.
    if (x > kDay) {
        const double days = std::floor(x / kDay);
        x -= days * kDay;
        const QDate date = today.addDays(static_cast<qint64>(std::min(days, 1e7)));
        prefix = u' ' + locale.toString(date, QLocale::ShortFormat).left(5);
    }
    QString clock = ClockText(x);
    // A five-character clock such as 10:00 gets a zero hours field.
    if (clock.size() < 6)
        clock.prepend(QStringLiteral("0:"));
    while (prefix.endsWith(u' '))
        prefix.chop(1);
    return prefix + u' ' + Translated(translate, TimerTexts::At) + u' ' + clock;
}
