#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Conversions at the file boundary. INI-type files are Windows code page 1251; record-file rows carry
// their Cyrillic letters in the DOS code page 866 and every other character in code page 1251.

// Characters that code page 1251 cannot hold become '?'.
QByteArray ToWindows1251(QStringView text);
QString FromWindows1251(QByteArrayView bytes);

// One code page 1251 byte → the Unicode character it stands for.
char16_t Windows1251Char(unsigned char byte);

// The 64 letters А..я move to their DOS places (C0-DF → 80-9F, E0-EF → A0-AF, F0-FF → E0-EF);
// every other byte, Ё and ё included, stays.
unsigned char DosFromWindowsByte(unsigned char byte);
// The reverse of DosFromWindowsByte.
unsigned char WindowsFromDosByte(unsigned char byte);

// Text → record-row bytes.
QByteArray ToDosCyrillic(QStringView text);
// Record-row bytes → text; NUL bytes become spaces.
QString FromDosCyrillic(QByteArrayView bytes);
