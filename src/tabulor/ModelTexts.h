#pragma once

#include <QString>

class LanguageFile;
struct TabulorText;

// The text in the language of the run (texts without a key of their own stay as built in).
QString Translated(LanguageFile& language, const TabulorText& text);

// A text the Tabulor models handed over (a refusal, a missing section): translated when it is one of
// their keyed texts, otherwise as it stands.
QString TranslatedModelText(LanguageFile& language, const QString& builtIn);
