/*
 * Turns typed times into seconds and keeps the interval list that AddInterval checks and extends.
 * Whole-recording mode empties the list, and intervals from saved sets are appended without
 * checks.
 */
#include "Intervals.h"

#include "Numbers.h"
#include "TabulorTexts.h"

#include <cstdint>

namespace {

std::optional<int> SixteenBitPart(QStringView part) {
    // Each part is rounded to a whole number and must lie in the signed 16-bit range. Because the
    // test is negated, a value that compares false both ways is refused too.
    const double value = RoundWhole(LeadingNumber(part));
    if (!(value >= INT16_MIN && value <= INT16_MAX))
        return std::nullopt;
    return int(value);
}

} // namespace

std::optional<float> ConvertInt(QStringView text) {
    double fraction = 0;
    const qsizetype point = text.indexOf(u'.');
    if (point >= 0) {
        // The digits after the point are read as a number and divided by 100, so "12.5" gives 5 /
        // 100 and the result is 12.05.
        fraction = LeadingNumber(text.sliced(point + 1)) / 100;
        text = text.first(point);
    }
    QList<QStringView> parts;
    for (int i = 0; i < 3; ++i) {
        const qsizetype colon = text.indexOf(u':');
        parts.append(colon < 0 ? text : text.first(colon));
        if (colon < 0)
            break;
        text = text.sliced(colon + 1);
    }
    QList<int> values;
    for (QStringView part : parts) {
        const std::optional<int> value = SixteenBitPart(part);
        if (!value)
            return std::nullopt;
        values.append(*value);
    }
    // The last part is seconds, the one before it minutes, and the first of three is hours:
    // "1:02:03" gives 3 + 2 × 60 + 1 × 3600 = 3723.
    int whole = values.last(); // seconds
    if (values.size() >= 2) {
        // Anything above 546 minutes fails here, since 547 × 60 = 32820 is more than 32767.
        const int minutes = values[values.size() - 2] * 60;
        if (minutes < INT16_MIN || minutes > INT16_MAX)
            return std::nullopt;
        whole += minutes;
    }
    if (values.size() == 3)
        whole += values[0] * 3600;
    return float(whole + fraction);
}

void IntervalList::FullTimeOn() {
    m_intervals.clear();
    m_wholeRecording = true;
}

void IntervalList::FullTimeOff() {
    m_wholeRecording = false;
}

AddIntervalResult IntervalList::AddInterval(const QString& beginText, const QString& endText) {
    AddIntervalResult result;
    result.beginText = beginText;
    result.endText = endText;
    const std::optional<float> begin = ConvertInt(beginText);
    const std::optional<float> end = ConvertInt(endText);
    if (!begin || !end) {
        result.refusal = TabulorTexts::IntervalPartTooLarge.toString();
        return result;
    }
    float b = *begin, e = *end;
    // The end is checked as typed, before any swap, so "5" to "-3" is refused rather than turned
    // around.
    if (e <= 0) {
        result.refusal = TabulorTexts::IntervalEndNotPositive.toString();
        return result;
    }
    if (e == b) {
        result.refusal = TabulorTexts::IntervalBoundsEqual.toString();
        return result;
    }
    if (e < b) {
        std::swap(b, e);
        std::swap(result.beginText, result.endText);
    }
    for (const Interval& listed : m_intervals) {
        // Intervals are half-open, so [10, 20) and [20, 30) only touch: 20 < 20 is false, and both
        // are kept.
        if (b < listed.end && listed.begin < e) {
            result.refusal = TabulorTexts::IntervalsOverlap.toString();
            return result;
        }
    }
    m_intervals.append({b, e, result.beginText + QStringLiteral(" - ") + result.endText});
    result.added = true;
    result.beginText = result.endText;
    return result;
}

void IntervalList::append(const Interval& interval) {
    m_intervals.append(interval);
}

void IntervalList::removeAt(int index) {
    m_intervals.removeAt(index);
}

void IntervalList::clear() {
    m_intervals.clear();
}
