#pragma once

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

private:
    QString m_decimalPoint;
};
