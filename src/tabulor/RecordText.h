#pragma once

#include "RecordFormat.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstddef>
#include <cstdint>

// Text helpers of the record-file reader. Record lines stay bytes until a text is needed: no byte of
// the row conversion becomes or stops being a TAB, digit, sign, point or ASCII letter, so field
// splitting, number values and the line-kind tests can all work on the bytes as read.

// FromDosCyrillic with two more pairs: "~" becomes "Ё" and "`" becomes "ё".
QString FromDosCyrillicT(QByteArrayView bytes);
// FromDosCyrillicT, then lower case: the form in which cells are stored and compared.
QString CellText(QByteArrayView bytes);
// The same as UTF-8, written at out, which has room for three bytes per byte; returns its end.
char* WriteCellUtf8(char* out, QByteArrayView bytes);
// The same per byte, as the code page 1251 byte of the lower-case character (every one of them is
// in the code page), for comparing and hashing cells without building texts.
unsigned char CellByte(unsigned char rawByte);

// The n-th TAB-separated field (n from 1), as it stands; empty when the line has fewer fields.
QByteArrayView TabField(QByteArrayView line, int n);

// The value after key + "=" anywhere in the line (letter case ignored), trailing blanks removed;
// empty when the key is not there. Header lines are code page 1251 text.
QString HeaderValue(QByteArrayView line, QByteArrayView key);

// The number value of a record cell: the leading-number rule (LeadingNumber) applied to the cell's
// text, read straight from its bytes. NUL bytes count as the blanks they become in the text.
double NumberValueOfAnyCell(QByteArrayView cell);

// A plain decimal from p on ("12", "12.34"; whatever follows it but an exponent is ignored) of up to
// 15 digits: the digits as an integer divided by a power of ten, both exact in a double, give the
// correctly rounded value the full rule gives. False for anything else.
inline bool PlainDecimalValue(const char* p, const char* end, double& value) {
    static constexpr double kPowersOfTen[] = {1,   1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const auto digitAt = [end](const char* q) { return q < end && *q >= '0' && *q <= '9'; };
    uint64_t digits = 0; // wraps only for more than 15 digits, which are refused below
    const char* q = p;
    for (; digitAt(q); ++q)
        digits = digits * 10 + uint64_t(*q - '0');
    const ptrdiff_t whole = q - p;
    ptrdiff_t decimals = 0;
    if (whole > 0 && q < end && *q == '.') {
        const char* fraction = ++q;
        for (; digitAt(q); ++q)
            digits = digits * 10 + uint64_t(*q - '0');
        decimals = q - fraction;
    }
    if (whole == 0 || whole + decimals > 15 || (q < end && (*q == 'e' || *q == 'E')))
        return false;
    value = double(digits) / kPowersOfTen[decimals];
    return true;
}

// The same as NumberValueOfAnyCell. Inline for the plain decimals that make up nearly every row's
// time and duration: there a call costs as much as the reading.
inline double NumberValue(QByteArrayView cell) {
    double value;
    return PlainDecimalValue(cell.data(), cell.data() + cell.size(), value) ? value
                                                                            : NumberValueOfAnyCell(cell);
}

// Blank after trailing blanks are removed (NUL bytes read as blanks). Inline, as the tests below:
// they are asked of every line, and mostly settled by its first byte or its length.
inline bool IsBlankLine(QByteArrayView line) {
    for (char c : line) {
        if (c != ' ' && c != '\0')
            return false;
    }
    return true;
}
// ASCII letters in lower case, every other byte as it is.
inline char AsciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? char(c + ('a' - 'A')) : c;
}
// The line starts with the ASCII word, letter case ignored.
inline bool StartsWithWord(QByteArrayView line, QByteArrayView word) {
    if (line.size() < word.size())
        return false;
    for (qsizetype i = 0; i < word.size(); ++i) {
        if (AsciiLower(line[i]) != AsciiLower(word[i]))
            return false;
    }
    return true;
}
// Equal to the ASCII text, letter case ignored.
inline bool EqualsIgnoringCase(QByteArrayView line, QByteArrayView text) {
    return line.size() == text.size() && StartsWithWord(line, text);
}
// What a table line is, by its first characters (letter case ignored).
enum class LineKind { Other, Comm, Open, Exit, Reset };
inline LineKind KindOfLine(QByteArrayView line) {
    if (line.isEmpty())
        return LineKind::Other;
    // Most lines are event lines starting with a key name: one look at the first letter settles them.
    switch (AsciiLower(line[0])) {
    case 'c':
        return StartsWithWord(line, RecordFormat::kCommentRow) ? LineKind::Comm : LineKind::Other;
    case 'o':
        return StartsWithWord(line, RecordFormat::kOpenRow) ? LineKind::Open : LineKind::Other;
    case 'e':
        return StartsWithWord(line, RecordFormat::kExitRow) ? LineKind::Exit : LineKind::Other;
    case 'r':
        return StartsWithWord(line, RecordFormat::kResetRow) ? LineKind::Reset : LineKind::Other;
    default:
        return LineKind::Other;
    }
}

// Seconds as [h:]mm:ss, fractions dropped: 5.9 gives 0:05, 75 gives 01:15, 3605 gives 1:0:05,
// -12 gives "- 0:12".
QString FormatRecordTime(double seconds);

// The file name of a path written on either system: the text after the last "\" or "/".
QString FileNameOfAnyPath(const QString& path);

// The text without blanks at either end.
QString TrimmedBlanks(const QString& text);
// Empty or nothing but blanks.
bool IsBlank(QStringView text);
