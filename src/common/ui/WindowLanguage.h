#pragma once

class LanguageFile;
class QObject;
class QString;
class QWidget;

// Windows and controls carry their language tag in the "tag" property ("1011", "0001_Ok", "cmdStartReal").
inline constexpr const char* kTagProperty = "tag";
// The font character set given by ApplyCharset; Qt text is Unicode, so it is recorded, not used.
inline constexpr const char* kCharsetProperty = "charset";

QString TagOf(const QObject& object);
void SetTag(QObject& object, const QString& tag);

// Applies the language file to the window's caption and to the tooltips and captions of all its
// controls, in the window's control order. Keys missing from the file are written into it, empty; an
// empty text never replaces a built-in one.
void TranslateWindow(QWidget& window, LanguageFile& language);

// Gives the language's character set to the window's font and to the fonts of its numbered-tag controls.
void ApplyCharset(QWidget& window, const LanguageFile& language);
