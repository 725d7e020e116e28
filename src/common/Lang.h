#pragma once

#include "IniFile.h"
#include "LangText.h"

#include <QString>
#include <QStringList>

#include <optional>

// Where a run finds its language files. program: the program folder. user: empty for a program run from
// its own folder; for an installed program, whose program folder belongs to the package, the user's
// settings folder.
struct LanguageFolders {
    QString program;
    QString user;
};

// The language of a run and its language file: every text the programs show is built in and may be
// replaced from "Kestrelog_<code>.lng" in the program folder. Each key asked for is written back into
// the file (with its built-in text, or empty for window and control tags), so the file lists every text a
// program uses. A folder that cannot be written leaves the file as it is; the texts still work.
// An installed program never writes its program folder's file, which lists every key: a file of the same
// name in the user's settings folder is read first, and the write-back goes there, with the text in use
// (the program folder's, else the built-in one), so that file is the user's list of texts to replace.
class LanguageFile {
public:
    static constexpr const char* kSection = "Translation";

    // programFolder: the folder of the running executable. The code is fixed for the whole run.
    explicit LanguageFile(const QString& programFolder, QString languageCode = QStringLiteral("ru"));
    explicit LanguageFile(const LanguageFolders& folders, QString languageCode = QStringLiteral("ru"));

    const QString& LanguageCode() const { return m_code; }
    // The file that takes the write-back: the user's one where there is one, else the program folder's.
    const QString& path() const { return written().path(); }

    // The text for key, or builtIn when the file has none (and then builtIn is written into the file; a
    // text the file cannot hold as it is gets an empty entry, which keeps builtIn).
    QString Translate(const QString& key, const QString& builtIn);
    // The same for a keyed text; a text without a key is its built-in text.
    QString Translate(const LangText& text);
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
    IniFile& written() { return m_userFile ? *m_userFile : m_file; }
    const IniFile& written() const { return m_userFile ? *m_userFile : m_file; }
    // The program folder's text for key when the user's file is read first, else an empty text.
    QString SharedText(const QString& key) const;

    QString m_code;
    IniFile m_file;
    std::optional<IniFile> m_userFile;
};
