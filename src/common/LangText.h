#pragma once

#include <QString>

// A text the code builds, with the language key under which a language file may replace it. A text with
// an empty key has no entry of its own and is always shown as built in.
struct LangText {
    const char* key;
    const char16_t* text;
    QString toString() const { return QString::fromUtf16(text); }
};
