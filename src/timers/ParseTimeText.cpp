/*
 * Converts a typed duration to seconds, either a number with a unit letter or a colon-separated
 * clock form.
 */
#include "ParseTimeText.h"

#include "Numbers.h"

#include <QStringList>

float ParseTimeText(const QString& text) {
    // Hours are tested first, so a text holding both h and m counts only its leading number, as
    // hours.
    if (text.contains(u'h') || text.contains(u'ч'))
        return static_cast<float>(LeadingNumber(text) * 3600);
    if (text.contains(u'м') || text.contains(u'm'))
        return static_cast<float>(LeadingNumber(text) * 60);
    if (text.contains(u'с') || text.contains(u's'))
        return static_cast<float>(LeadingNumber(text));

    // Clock form: a "." brings hundredths and ends the field it stands in.
    QString clock = text;
    double hundredths = 0;
    const qsizetype point = clock.indexOf(u'.');
    if (point >= 0) {
        hundredths = LeadingNumber(QStringView(clock).mid(point + 1)) / 100;
        const qsizetype nextColon = clock.indexOf(u':', point);
        // 1:30.25 gives hundredths 0.25 and clock 1:30, so 90.25 seconds; the text after the point
        // up to the next colon is dropped.
        clock = clock.left(point) + (nextColon >= 0 ? clock.mid(nextColon) : QString());
    }
    const QStringList fields = clock.split(u':');
    auto field = [&](int i) { return LeadingNumber(fields.at(i)); };
    double seconds = 0;
    if (fields.size() >= 3)
        seconds = field(0) * 3600 + field(1) * 60 + field(2);
    else if (fields.size() == 2)
        seconds = field(0) * 60 + field(1);
    else
        seconds = field(0);
    return static_cast<float>(seconds + hundredths);
}
