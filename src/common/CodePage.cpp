#include "CodePage.h"

#include <array>

namespace {

// Code page 1251, bytes 0x80..0xFF. 0x98 is unassigned; it maps to U+0098 so that bytes round-trip.
constexpr std::array<char16_t, 128> kUpper1251 = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0098, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
    // 0xC0..0xFF: А..я
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418, 0x0419, 0x041A, 0x041B, 0x041C,
    0x041D, 0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429,
    0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F, 0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436,
    0x0437, 0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, 0x0440, 0x0441, 0x0442, 0x0443,
    0x0444, 0x0445, 0x0446, 0x0447, 0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F};

// Lookup runs in three steps. ASCII passes through. The letter block is computed, for example
// U+0416 gives 0xC0 + 6 = 0xC6. Everything else is searched in the first 64 table entries, and
// characters not found become '?'.
unsigned char Windows1251Byte(char16_t c) {
    if (c < 0x80)
        return static_cast<unsigned char>(c);
    if (c >= 0x0410 && c <= 0x044F)
        return static_cast<unsigned char>(0xC0 + (c - 0x0410));
    for (int i = 0; i < 0x40; ++i) {
        if (kUpper1251[i] == c)
            return static_cast<unsigned char>(0x80 + i);
    }
    return '?';
}

} // namespace

// Bytes below 0x80 are their own code point. Higher bytes index the table at byte - 0x80, so each
// of the 256 bytes has a character.
char16_t Windows1251Char(unsigned char byte) {
    return byte < 0x80 ? char16_t(byte) : kUpper1251[byte - 0x80];
}

QByteArray ToWindows1251(QStringView text) {
    // The output has exactly one byte per UTF-16 unit and is filled through a raw pointer.
    QByteArray out(text.size(), Qt::Uninitialized);
    char* p = out.data();
    for (QChar c : text)
        *p++ = static_cast<char>(Windows1251Byte(c.unicode()));
    return out;
}

QString FromWindows1251(QByteArrayView bytes) {
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* p = out.data();
    for (char b : bytes)
        *p++ = QChar(Windows1251Char(static_cast<unsigned char>(b)));
    return out;
}

// Worked examples: 0xC5 gives 0x85, 0xE5 gives 0xA5, and 0xF5 gives 0xE5. The first two ranges
// share the same shift of 0x40.
unsigned char DosFromWindowsByte(unsigned char byte) {
    if (byte >= 0xC0 && byte <= 0xDF)
        return byte - 0x40;
    if (byte >= 0xE0 && byte <= 0xEF)
        return byte - 0x40;
    if (byte >= 0xF0)
        return byte - 0x10;
    return byte;
}

// Worked examples: 0x85 gives 0xC5, 0xA5 gives 0xE5, and 0xE5 gives 0xF5. Bytes outside 80-AF and
// E0-EF pass unchanged and are then read as 1251 characters, letters C0-DF and F0-FF included.
unsigned char WindowsFromDosByte(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0xAF)
        return byte + 0x40;
    if (byte >= 0xE0 && byte <= 0xEF)
        return byte + 0x10;
    return byte;
}

QByteArray ToDosCyrillic(QStringView text) {
    QByteArray out = ToWindows1251(text);
    for (char& b : out)
        b = static_cast<char>(DosFromWindowsByte(static_cast<unsigned char>(b)));
    return out;
}

// The NUL check comes before any lookup, so a NUL byte becomes a space rather than U+0000.
QString FromDosCyrillic(QByteArrayView bytes) {
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* p = out.data();
    for (char b : bytes) {
        const auto byte = static_cast<unsigned char>(b);
        *p++ = byte == 0 ? QChar(u' ') : QChar(Windows1251Char(WindowsFromDosByte(byte)));
    }
    return out;
}
