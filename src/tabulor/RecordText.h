#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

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
double NumberValue(QByteArrayView cell);

// Blank after trailing blanks are removed (NUL bytes read as blanks).
bool IsBlankLine(QByteArrayView line);
// What a table line is, by its first characters (letter case ignored).
enum class LineKind { Other, Comm, Open, Exit, Reset };
LineKind KindOfLine(QByteArrayView line);
// The line starts with the ASCII word, letter case ignored.
bool StartsWithWord(QByteArrayView line, QByteArrayView word);
// Equal to the ASCII text, letter case ignored.
bool EqualsIgnoringCase(QByteArrayView line, QByteArrayView text);

// Seconds as [h:]mm:ss, fractions dropped: 5.9 gives 0:05, 75 gives 01:15, 3605 gives 1:0:05,
// -12 gives "- 0:12".
QString FormatRecordTime(double seconds);

// The file name of a path written on either system: the text after the last "\" or "/".
QString FileNameOfAnyPath(const QString& path);

// The text without blanks at either end.
QString TrimmedBlanks(const QString& text);
// Empty or nothing but blanks.
bool IsBlank(QStringView text);
