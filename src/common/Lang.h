#pragma once

#include "IniFile.h"

#include <QString>
#include <QStringList>

// The language of a run and its language file: every text the programs show is built in and may be
// replaced from "Kestrelog_<code>.lng" in the program folder. Each key asked for is written back into
// the file (with its built-in text, or empty for window and control tags), so the file lists every text a
// program uses. A folder that cannot be written leaves the file as it is; the texts still work.
class LanguageFile {
public:
    static constexpr const char* kSection = "Translation";

    // programFolder: the folder of the running executable. The code is fixed for the whole run.
    explicit LanguageFile(const QString& programFolder, QString languageCode = QStringLiteral("ru"));

    const QString& LanguageCode() const { return m_code; }
    const QString& path() const { return m_file.path(); }

    // The text for key, or builtIn when the file has none (and then builtIn is written into the file).
    QString Translate(const QString& key, const QString& builtIn);
    // The text for a tag key, or an empty text; a missing key is written into the file with an empty value.
    QString TagText(const QString& key);
    // TagText of each key, in order: the texts of a whole window at once.
    QStringList TagTexts(const QStringList& keys);

    // The font character set of the language: 204 (Cyrillic) for "ru", else 0 (ANSI).
    int Charset() const;

    // A numbered tag starts with a decimal number greater than zero ("1011", "0001_Ok", "1RealHelp");
    // it selects a caption as well as a tooltip. Every other non-empty tag is a named tag.
    static bool IsNumberedTag(const QString& tag);

private:
    QString ReadSetting(const QString& key, const QString& fallback);

    QString m_code;
    IniFile m_file;
};
