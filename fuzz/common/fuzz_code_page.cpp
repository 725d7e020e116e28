// Round trips of the code-page conversions on arbitrary bytes.
#include "CodePage.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    // Every code page 1251 byte string survives text and back.
    if (ToWindows1251(FromWindows1251(bytes)) != bytes)
        abort();

    // Record rows: reading then writing gives the same bytes, except NUL (read as a space) and the bytes
    // C0-DF and F0-FF, which the reader takes for code page 1251 letters.
    const QString text = FromDosCyrillic(bytes);
    if (text.size() != bytes.size())
        abort();
    const QByteArray rewritten = ToDosCyrillic(text);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        const auto r = static_cast<unsigned char>(rewritten[i]);
        if (b == 0) {
            if (r != ' ')
                abort();
        } else if ((b >= 0xC0 && b <= 0xDF) || b >= 0xF0) {
            if (r != DosFromWindowsByte(b))
                abort();
        } else if (r != b) {
            abort();
        }
    }

    // Arbitrary UTF-16 text: one byte per character, and letters land in the DOS letter ranges.
    const QString utf16 = QString::fromUtf16(reinterpret_cast<const char16_t*>(data), size / 2);
    const QByteArray dos = ToDosCyrillic(utf16);
    if (dos.size() != utf16.size())
        abort();
    for (qsizetype i = 0; i < utf16.size(); ++i) {
        const char16_t c = utf16[i].unicode();
        if (c >= 0x0410 && c <= 0x044F) {
            const auto b = static_cast<unsigned char>(dos[i]);
            if (!((b >= 0x80 && b <= 0xAF) || (b >= 0xE0 && b <= 0xEF)))
                abort();
        }
    }
    return 0;
}
