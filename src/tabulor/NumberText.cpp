#include "NumberText.h"

#include <charconv>
#include <cmath>

NumberTextFormat::NumberTextFormat(const QLocale& locale) : m_decimalPoint(locale.decimalPoint()) {}

void NumberTextFormat::append(QString& out, float value) const {
    const double x = double(value) + 0.0; // no "-0"
    char buffer[64];
    char* end;
    if (x == std::floor(x) && std::fabs(x) < 1e7) {
        end = std::to_chars(buffer, buffer + sizeof buffer, static_cast<long>(x)).ptr;
    } else {
        end = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::general, 7).ptr;
    }
    for (const char* p = buffer; p < end; ++p) {
        if (*p == '.')
            out += m_decimalPoint;
        else
            out += QChar::fromLatin1(char(std::toupper(static_cast<unsigned char>(*p))));
    }
}

QString NumberText(float value, const QLocale& locale) {
    QString text;
    NumberTextFormat(locale).append(text, value);
    return text;
}
