#pragma once

#include "LangText.h"

#include <QString>

#include <functional>

// Looks up the text shown under a language key; returns the built-in Russian text when the language file
// has none. The program hands in its language file's lookup; tests use the built-in texts.
using Translator = std::function<QString(const QString& key, const QString& builtInText)>;

inline QString BuiltInText(const QString& /*key*/, const QString& builtInText) {
    return builtInText;
}

// A keyed text in the language of the run.
inline QString Translated(const Translator& translate, const LangText& text) {
    return translate(QString::fromLatin1(text.key), text.toString());
}
