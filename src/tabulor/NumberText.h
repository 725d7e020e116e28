#pragma once

#include <QByteArray>
#include <QLocale>
#include <QString>

// A single-precision value as the general format with at most 7 significant digits gives it (C's
// "%.7G": 3, 12.5, 1.234568E+07) with the locale's decimal separator.
QString NumberText(float value, const QLocale& locale = QLocale::system());

// The same with the separator looked up once, for many values.
class NumberTextFormat {
public:
    explicit NumberTextFormat(const QLocale& locale = QLocale::system());
    void append(QString& out, float value) const;
    // A TAB and the value, as each filled cell of a table row is written: one append instead of two.
    void AppendCell(QString& out, float value) const;
    // The same text as UTF-8, written at out, which has room for maxUtf8Length() bytes; returns its
    // end.
    char* WriteUtf8(char* out, float value) const;
    qsizetype maxUtf8Length() const { return kBufferSize + m_decimalPointUtf8.size(); }

private:
    static constexpr size_t kBufferSize = 64;
    // The text with "." for the separator into a buffer of kBufferSize; returns its end.
    static char* Format(char* buffer, float value);
    // Room for the longest UTF-16 text, whatever the locale's separator.
    static constexpr size_t kMaxUtf16Length = 80;
    // The text as UTF-16 at out, which has room for kMaxUtf16Length units; returns its end.
    char16_t* WriteUtf16(char16_t* out, float value) const;

    QString m_decimalPoint;
    QByteArray m_decimalPointUtf8;
};
