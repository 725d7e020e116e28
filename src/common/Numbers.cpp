#include "Numbers.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <string>
#include <string_view>

namespace {

// For a number text too large or too small for a double: roughly how many digits its value has before the
// point (negative for a value below 1). Only its sign matters.
long DecimalMagnitude(std::string_view number) {
    const std::size_t e = number.find_first_of("eE");
    const std::string_view mantissa = number.substr(0, e);
    // The exponent saturates: its digits may run far beyond what a long holds.
    long exponent = 0;
    if (e != std::string_view::npos) {
        std::size_t i = e + 1;
        const bool negativeExponent = i < number.size() && number[i] == '-';
        if (i < number.size() && (number[i] == '-' || number[i] == '+'))
            ++i;
        for (; i < number.size() && number[i] >= '0' && number[i] <= '9'; ++i)
            exponent = std::min(exponent * 10 + (number[i] - '0'), 100000L);
        if (negativeExponent)
            exponent = -exponent;
    }
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const std::size_t firstDigit = mantissa.find_first_of("123456789");
    if (firstDigit == std::string_view::npos)
        return -1;
    const long digitsBeforePoint =
        firstDigit < point ? long(point - firstDigit) : -long(firstDigit - point - 1);
    return digitsBeforePoint + exponent;
}

} // namespace

double RoundHundredths(double x) {
    return std::nearbyint(x * 100.0) / 100.0;
}

double RoundWhole(double x) {
    return std::nearbyint(x);
}

double LeadingNumber(QStringView text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    // Collect the candidate characters as ASCII; from_chars then takes the longest valid prefix.
    std::string ascii;
    ascii.reserve(32);
    qsizetype j = i;
    if (j < n && (text[j] == u'-' || text[j] == u'+'))
        ++j;
    for (; j < n && ascii.size() < 400; ++j) {
        const char16_t c = text[j].unicode();
        if ((c >= u'0' && c <= u'9') || c == u'.' || c == u'e' || c == u'E' || c == u'-' || c == u'+')
            ascii.push_back(static_cast<char>(c));
        else
            break;
    }
    if (!ascii.empty() && (ascii[0] == '-' || ascii[0] == '+'))
        return 0;
    const bool negative = i < n && text[i] == u'-';
    double value = 0;
    const char* first = ascii.data();
    const char* last = ascii.data() + ascii.size();
    // from_chars rejects a leading '+' or '-', and a bare "." prefix such as ".5" is fine.
    const auto result = std::from_chars(first, last, value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range)
        value = DecimalMagnitude(std::string_view(first, result.ptr)) > 0 ? HUGE_VAL : 0.0;
    else if (result.ec != std::errc())
        return 0;
    return negative ? -value : value;
}

int LeadingInteger(QStringView text) {
    const double v = RoundWhole(LeadingNumber(text));
    if (!(v > INT_MIN))
        return INT_MIN;
    if (!(v < INT_MAX))
        return INT_MAX;
    return static_cast<int>(v);
}

QString DecimalText(double x, int significantDigits) {
    if (x == 0 || !std::isfinite(x))
        return x == 0 ? QStringLiteral("0") : QString::number(x);
    // Scientific form rounds correctly to the digits asked for; the mantissa and exponent are then laid out
    // again. to_chars, unlike the C library's "%e", never takes the point from the process locale: Qt sets
    // that from the environment, and under ru_RU it is a comma.
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::scientific,
                                       significantDigits - 1);
    const std::string scientific(buffer, written.ptr);
    const std::size_t ePos = scientific.find('e');
    const bool negative = scientific[0] == '-';
    std::string digits;
    for (std::size_t i = negative ? 1 : 0; i < ePos; ++i)
        if (scientific[i] != '.')
            digits.push_back(scientific[i]);
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    int exponent = 0;
    const char* exponentText = scientific.c_str() + ePos + 1;
    if (*exponentText == '+')
        ++exponentText;
    std::from_chars(exponentText, scientific.c_str() + scientific.size(), exponent);
    std::string text = negative ? "-" : "";
    if (exponent < 0) {
        text += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    } else {
        const std::size_t whole = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= whole) {
            text += digits + std::string(whole - digits.size(), '0');
        } else {
            text += digits.substr(0, whole) + "." + digits.substr(whole);
        }
    }
    return QString::fromLatin1(text.c_str());
}
