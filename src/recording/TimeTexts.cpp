/*
 * Turns times and numbers into the texts of event lines, record files and the run's windows, and
 * cuts fields and words out of text lines. The decimal forms come from DecimalText, some with a
 * leading zero removed afterwards. The two clock forms take whole hours, then whole minutes, then
 * seconds off the absolute value to build "h:m:ss". The last helper pulls a twips rectangle back
 * onto the screen.
 */
#include "TimeTexts.h"

#include "Numbers.h"

#include <cmath>

namespace {

// Only a "0" right before the point is removed: "0.5" becomes ".5" and "-0.5" becomes "-.5", while
// "0" and "10.5" stay as they are.
QString WithoutLeadingZero(QString text) {
    if (text.startsWith(QLatin1String("0.")))
        text.remove(0, 1);
    else if (text.startsWith(QLatin1String("-0.")))
        text.remove(1, 1);
    return text;
}

// Pads to two digits; a negative value also gets the zero, which ClockText relies on.
void AppendZeroBelowTen(QString& text, long long value) {
    if (value < 10)
        text += u'0';
}

} // namespace

QString EventTimeText(double x) {
    return DecimalText(static_cast<float>(x), 7);
}

QString PlainNumberText(double x) {
    return WithoutLeadingZero(DecimalText(x, 15));
}

QString PlainNumberText(float x) {
    return WithoutLeadingZero(DecimalText(x, 7));
}

QString ClockText(double t) {
    double x = std::fabs(t);
    // The sign shows only from one whole second on: -0.4 gives "0:00" without "- ".
    const QString prefix = (t < 0 && std::trunc(x) != 0) ? QStringLiteral("- ") : QString();
    QString text;
    // Hours and minutes come from the rounded value, seconds from the truncated one: 59.5 shows 01:00.
    const long long hours = static_cast<long long>(RoundWhole(x)) / 3600;
    if (hours > 0) {
        text += QString::number(hours) + u':';
        x -= 3600.0 * hours;
    }
    const long long minutes = static_cast<long long>(RoundWhole(x)) / 60;
    AppendZeroBelowTen(text, minutes);
    if (minutes > 0) {
        text += QString::number(minutes);
        x -= 60.0 * minutes;
    }
    text += u':';
    // After the minutes were rounded up, the rest can be negative: 59.5 leaves -0.5 and floor
    // gives -1. The padding zero is added before the clamp, which then writes "0", so the text is
    // "01:00".
    long long seconds = static_cast<long long>(std::floor(x));
    AppendZeroBelowTen(text, seconds);
    if (seconds < 0)
        seconds = 0;
    text += QString::number(seconds);
    return prefix + text;
}

QString LimitTimeText(double t) {
    const QString prefix = t < 0 ? QStringLiteral("- ") : QString();
    double x = std::fabs(t);
    QString text;
    const long long hours = static_cast<long long>(std::floor(x / 3600));
    if (hours > 0) {
        text += QString::number(hours) + u':';
        x -= 3600.0 * hours;
    }
    const long long minutes = static_cast<long long>(std::floor(x / 60));
    AppendZeroBelowTen(text, minutes);
    if (minutes > 0) {
        text += QString::number(minutes);
        x -= 60.0 * minutes;
    }
    text += u':';
    const long long seconds = static_cast<long long>(std::floor(x));
    AppendZeroBelowTen(text, seconds);
    text += QString::number(seconds);
    // Only a fractional limit gets hundredths. They are capped at 99, so 12.999 prints "0:12.99"
    // and not ".100". One trailing zero is dropped, so 12.5 gives "0:12.5".
    if (t != RoundWhole(t)) {
        const long long hundredths = std::min(99LL, static_cast<long long>(RoundWhole((x - seconds) * 100)));
        text += u'.';
        AppendZeroBelowTen(text, hundredths);
        text += QString::number(hundredths);
        if (text.endsWith(u'0'))
            text.chop(1);
    }
    return prefix + text;
}

QString LineField(const QString& line, int n) {
    qsizetype start = 0;
    // Skips n-1 tabs; empty fields count, so field 2 of "a\t\tc" is empty.
    for (int field = 1; field < n; ++field) {
        const qsizetype tab = line.indexOf(u'\t', start);
        if (tab < 0)
            return QString();
        start = tab + 1;
    }
    if (n < 1)
        return QString();
    const qsizetype end = line.indexOf(u'\t', start);
    return line.mid(start, end < 0 ? -1 : end - start);
}

QString WordOfText(const QString& text, int n) {
    qsizetype start = 0;
    for (int word = 1; n >= 1; ++word) {
        if (start >= text.size())
            return QString();
        // The end is searched from one past start, so a word has at least one character; the run
        // of blanks after it is skipped.
        qsizetype end = text.indexOf(u' ', start + 1);
        if (end < 0)
            end = text.size();
        if (word == n)
            return text.mid(start, end - start);
        start = end;
        while (start < text.size() && text[start] == u' ')
            ++start;
    }
    return QString();
}

TwipsRect KeepOnScreen(TwipsRect window, double screenWidth, double screenHeight) {
    // Only moves left and up; a window wider than the screen ends with a negative left.
    if (window.left + window.width > screenWidth)
        window.left = screenWidth - window.width;
    if (window.top + window.height > screenHeight)
        window.top = screenHeight - window.height;
    return window;
}
