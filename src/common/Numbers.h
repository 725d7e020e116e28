#pragma once

#include <QString>
#include <QStringView>

// Times and values are kept as multiples of 0.01: multiply by 100, round half to even, divide by 100.
double RoundHundredths(double x);
// Nearest whole number, ties to even.
double RoundWhole(double x);

// The number at the start of a text: leading blanks skipped, then the longest prefix that forms a decimal
// number with "." as the point (sign, digits, point, digits, exponent). A text without one gives 0.
double LeadingNumber(QStringView text);
// The same, rounded to an integer (ties to even) and clamped to the int range.
int LeadingInteger(QStringView text);

// x in plain decimal notation rounded to that many significant digits: "." as the point whatever the
// locale, no exponent, no trailing zeros, a "0" before a leading point, "-" for negatives, "0" for zero.
// Single-precision values are written with 7 digits, doubles with 15.
QString DecimalText(double x, int significantDigits);
