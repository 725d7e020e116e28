#include "NumberText.h"

#include <charconv>
#include <cmath>
#include <cstring>

NumberTextFormat::NumberTextFormat(const QLocale& locale)
    : m_decimalPoint(locale.decimalPoint()), m_decimalPointUtf8(m_decimalPoint.toUtf8()) {}

char* NumberTextFormat::Format(char* buffer, float value) {
    const double x = double(value) + 0.0; // no "-0"
    char* end;
    const double hundredths = std::nearbyint(x * 100);
    if (x == std::floor(x) && std::fabs(x) < 1e7) {
        end = std::to_chars(buffer, buffer + kBufferSize, static_cast<long>(x)).ptr;
    } else if (std::fabs(hundredths) < 1e7 && float(hundredths / 100) == value) {
        // Whole hundredths below 10^5, as durations and latencies are: single precision holds them
        // closer than half a unit of the seventh digit, so "%.7G" shows them as they are.
        const long whole = static_cast<long>(std::fabs(hundredths));
        end = buffer;
        if (hundredths < 0)
            *end++ = '-';
        end = std::to_chars(end, buffer + kBufferSize, whole / 100).ptr;
        *end++ = '.';
        *end++ = char('0' + whole % 100 / 10);
        if (whole % 10 != 0)
            *end++ = char('0' + whole % 10);
    } else {
        end = std::to_chars(buffer, buffer + kBufferSize, x, std::chars_format::general, 7).ptr;
        // Only this form has letters ("1.234568e+07", "inf"); the others are digits, sign and point.
        for (char* p = buffer; p < end; ++p) {
            if (*p >= 'a' && *p <= 'z')
                *p = char(*p - 'a' + 'A');
        }
    }
    return end;
}

char16_t* NumberTextFormat::WriteUtf16(char16_t* out, float value) const {
    char buffer[kBufferSize];
    const char* end = Format(buffer, value);
    for (const char* p = buffer; p < end; ++p) {
        if (*p == '.') {
            for (QChar c : m_decimalPoint)
                *out++ = c.unicode();
        } else {
            *out++ = char16_t(*p);
        }
    }
    return out;
}

void NumberTextFormat::append(QString& out, float value) const {
    char16_t text[kMaxUtf16Length];
    out.append(QStringView(text, WriteUtf16(text, value)));
}

void NumberTextFormat::AppendCell(QString& out, float value) const {
    // Written in place and cut to length: an append of a short text costs several times the writing.
    const qsizetype at = out.size();
    out.resize(at + 1 + qsizetype(kMaxUtf16Length));
    char16_t* const text = reinterpret_cast<char16_t*>(out.data());
    text[at] = u'\t';
    out.resize(WriteUtf16(text + at + 1, value) - text);
}

char* NumberTextFormat::WriteUtf8(char* out, float value) const {
    char buffer[kBufferSize];
    const char* end = Format(buffer, value);
    for (const char* p = buffer; p < end; ++p) {
        if (*p == '.') {
            std::memcpy(out, m_decimalPointUtf8.constData(), size_t(m_decimalPointUtf8.size()));
            out += m_decimalPointUtf8.size();
        } else {
            *out++ = *p;
        }
    }
    return out;
}

QString NumberText(float value, const QLocale& locale) {
    QString text;
    NumberTextFormat(locale).append(text, value);
    return text;
}
