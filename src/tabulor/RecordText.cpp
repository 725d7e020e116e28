/*
 * Converts record-file bytes (DOS Cyrillic with two extra letter pairs) into display text,
 * lower-case cell text, UTF-8 or single cell bytes. It does this through per-byte tables that are
 * built once on first use. It also splits TAB fields, finds header values, and reads numbers under
 * the leading-number rule: a fast plain-decimal path comes first, then std::from_chars. It formats
 * record times as [h:]mm:ss and trims blanks.
 */
#include "RecordText.h"

#include "CodePage.h"
#include "Paths.h"
#include "RecordFormat.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

// NUL becomes a blank, and the two ASCII characters become the extra capital and small letter.
// Every other byte goes from DOS through code page 1251 to Unicode.
char16_t TableChar(unsigned char byte) {
    switch (byte) {
    case 0:
        return u' ';
    case '~':
        return u'Ё';
    case '`':
        return u'ё';
    default:
        return Windows1251Char(WindowsFromDosByte(byte));
    }
}

// A character in UTF-8: its bytes (at most three, as every character of the code page needs).
struct Utf8Char {
    std::array<char, 3> bytes{};
    unsigned char length = 0;
};

// Built once, as a function-local static in Tables(), and read-only afterwards. For each byte,
// every table holds the same character: as displayed, in lower case, as a code page 1251 byte, and
// as UTF-8.
struct CellTables {
    std::array<char16_t, 256> tableChar{};
    std::array<char16_t, 256> cellChar{};
    std::array<unsigned char, 256> cellByte{};
    std::array<Utf8Char, 256> cellUtf8{};
    CellTables() {
        for (int b = 0; b < 256; ++b) {
            tableChar[b] = TableChar(static_cast<unsigned char>(b));
            cellChar[b] = QChar(tableChar[b]).toLower().unicode();
            cellByte[b] = static_cast<unsigned char>(ToWindows1251(QStringView(&cellChar[b], 1)).at(0));
            const QByteArray utf8 = QStringView(&cellChar[b], 1).toUtf8();
            std::copy(utf8.begin(), utf8.end(), cellUtf8[b].bytes.begin());
            cellUtf8[b].length = static_cast<unsigned char>(utf8.size());
        }
    }
};

const CellTables& Tables() {
    static const CellTables tables;
    return tables;
}

// Each byte yields exactly one QChar, so the text has as many characters as the view has bytes.
QString MapBytes(QByteArrayView bytes, const std::array<char16_t, 256>& map) {
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* p = out.data();
    for (char b : bytes)
        *p++ = QChar(map[static_cast<unsigned char>(b)]);
    return out;
}

// For a number that from_chars finds out of range: whether it is too large rather than too small.
bool TooLargeForDouble(const char* p, const char* end) {
    // For "0.004e-400" this comes to -3, and the exponent then makes -403, so the number is too
    // small. For "123e400" it is 2 + 400, so the number is too large.
    long long magnitude = 0; // decimal exponent of the first non-zero digit
    bool seenNonZero = false, afterPoint = false;
    for (; p < end && ((*p >= '0' && *p <= '9') || *p == '.'); ++p) {
        if (*p == '.') {
            afterPoint = true;
        } else if (!afterPoint) {
            if (seenNonZero)
                ++magnitude;
            else
                seenNonZero = *p != '0';
        } else if (!seenNonZero) {
            --magnitude;
            seenNonZero = *p != '0';
        }
    }
    long long exponent = 0;
    if (p < end && (*p == 'e' || *p == 'E')) {
        ++p;
        const bool negative = p < end && *p == '-';
        if (p < end && (*p == '-' || *p == '+'))
            ++p;
        for (; p < end && *p >= '0' && *p <= '9'; ++p)
            exponent = std::min(exponent * 10 + (*p - '0'), 1000000000LL);
        if (negative)
            exponent = -exponent;
    }
    return magnitude + exponent > 0;
}

} // namespace

QString FromDosCyrillicT(QByteArrayView bytes) {
    return MapBytes(bytes, Tables().tableChar);
}

QString CellText(QByteArrayView bytes) {
    return MapBytes(bytes, Tables().cellChar);
}

char* WriteCellUtf8(char* out, QByteArrayView bytes) {
    const std::array<Utf8Char, 256>& map = Tables().cellUtf8;
    for (char b : bytes) {
        const Utf8Char& c = map[static_cast<unsigned char>(b)];
        std::memcpy(out, c.bytes.data(), 3); // there is room for three; the length says how many count
        out += c.length;
    }
    return out;
}

unsigned char CellByte(unsigned char rawByte) {
    return Tables().cellByte[rawByte];
}

QByteArrayView TabField(QByteArrayView line, int n) {
    // Fields are short: a plain loop beats a library call per field.
    const char* p = line.data();
    const char* end = p + line.size();
    // Each step moves past one TAB. If the line ends before field n starts, the result is an empty
    // view, and so is an empty field itself.
    for (int field = 1; field < n; ++field) {
        while (p < end && *p != '\t')
            ++p;
        if (p == end)
            return {};
        ++p;
    }
    const char* fieldEnd = p;
    while (fieldEnd < end && *fieldEnd != '\t')
        ++fieldEnd;
    return QByteArrayView(p, fieldEnd);
}

QString HeaderValue(QByteArrayView line, QByteArrayView key) {
    const qsizetype need = key.size() + 1;
    for (qsizetype i = 0; i + need <= line.size(); ++i) {
        // The first place where the key, in any letter case, is directly followed by "=" wins. The
        // rest of the line is its value.
        bool match = line[i + key.size()] == '=';
        for (qsizetype k = 0; match && k < key.size(); ++k)
            match = AsciiLower(line[i + k]) == AsciiLower(key[k]);
        if (match)
            return TrimmedRight(FromWindows1251(line.sliced(i + need)));
    }
    return {};
}

double NumberValueOfAnyCell(QByteArrayView cell) {
    const char* p = cell.data();
    const char* end = p + cell.size();
    while (p < end && (*p == ' ' || *p == '\t' || *p == '\0'))
        ++p;
    bool negative = false;
    // Only one sign is taken, because std::from_chars accepts no "+". A second sign, as in "--5"
    // or "+-5", gives 0.
    if (p < end && (*p == '-' || *p == '+')) {
        negative = *p == '-';
        ++p;
        if (p < end && (*p == '-' || *p == '+'))
            return 0;
    }
    // The leading-number rule looks at no more than 400 characters of the number.
    if (end - p > 400) {
        const char* q = p;
        while (q < end && q - p < 400 &&
               ((*q >= '0' && *q <= '9') || *q == '.' || *q == 'e' || *q == 'E' || *q == '-' || *q == '+'))
            ++q;
        end = q;
    }
    // Only a digit or a point can begin a number ("inf" and "nan" are words here).
    if (p == end || !((*p >= '0' && *p <= '9') || *p == '.'))
        return 0;
    double value = 0;
    if (PlainDecimalValue(p, end, value))
        return negative ? -value : value;
    // from_chars stops at the first character it cannot use, so "12abc" reads as 12. An
    // out-of-range exponent becomes HUGE_VAL or 0 depending on its magnitude, and any other
    // failure gives 0.
    const auto result = std::from_chars(p, end, value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range)
        value = TooLargeForDouble(p, end) ? HUGE_VAL : 0.0;
    else if (result.ec != std::errc())
        return 0;
    return negative ? -value : value;
}

namespace {
// A whole number of at least `width` digits. Below 1e15 its digits are written in place: every comment
// line of every recording read shows a time.
void AppendWhole(QString& text, double whole, int width = 1) {
    // The value does not fit in a qint64, so Qt writes the digits, padded with zeros to the width.
    if (whole >= 1e15) {
        text += QString::number(whole, 'f', 0).rightJustified(width, u'0');
        return;
    }
    char digits[20];
    // Twenty characters hold any qint64 below 1e15 with room to spare. For width 2, the value 5
    // becomes "05".
    const char* end = std::to_chars(digits, digits + sizeof digits, static_cast<qint64>(whole)).ptr;
    for (qsizetype pad = width - (end - digits); pad > 0; --pad)
        text += u'0';
    text += QLatin1StringView(digits, end);
}
} // namespace

QString FormatRecordTime(double seconds) {
    QString text;
    text.reserve(12);
    double a = std::fabs(seconds);
    if (!std::isfinite(a))
        a = 0;
    // The sign appears only when at least one whole second is shown, so -0.5 prints as "0:00" and
    // not "- 0:00". Infinity and NaN also print as "0:00".
    if (seconds < 0 && std::floor(a) != 0)
        text += QStringLiteral("- ");
    const double hours = std::floor(a / 3600);
    if (hours > 0) {
        AppendWhole(text, hours);
        text += u':';
        a -= hours * 3600;
    }
    const double minutes = std::floor(a / 60);
    // The zero is written even when the minutes are 0, which makes the "0" of "1:0:05". The
    // minutes' own digits are written only when they are above zero.
    if (minutes < 10)
        text += u'0';
    if (minutes > 0) {
        AppendWhole(text, minutes);
        a -= minutes * 60;
    }
    text += u':';
    AppendWhole(text, std::floor(a), 2);
    return text;
}

QString FileNameOfAnyPath(const QString& path) {
    // With neither separator present, max(-1, -1) + 1 is 0, and the whole path is returned.
    return path.mid(std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/')) + 1);
}

QString TrimmedBlanks(const QString& text) {
    qsizetype begin = 0;
    // Only U+0020 counts as a blank. The right end is left to TrimmedRight.
    while (begin < text.size() && text[begin] == u' ')
        ++begin;
    return TrimmedRight(text.mid(begin));
}

bool IsBlank(QStringView text) {
    // Only U+0020 counts as a blank, so empty text is blank, but a text holding a TAB is not.
    for (QChar c : text) {
        if (c != u' ')
            return false;
    }
    return true;
}
