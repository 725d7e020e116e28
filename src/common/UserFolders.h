#pragma once

#include <QString>

struct LanguageFolders;

// Where Kestrelog keeps its files. Handed in rather than looked up, so tests can point everything at
// temporary folders.
struct UserFolders {
    QString configRoot;    // parent of the application-data folder ($XDG_CONFIG_HOME)
    QString documentsRoot; // parent of the user data folder (the documents folder)
    QString programFolder; // shipped data: sample *.key, *.tmr, template Kestrelog.INI, language file

    // The user's configuration and documents folders of this session.
    static UserFolders FromSystem(const QString& programFolder);
};

// The folder of shipped data for an executable in executableFolder: <prefix>/share/kestrelog when the
// program is installed under <prefix>/bin, otherwise the executable's own folder (the build tree).
QString LocateProgramFolder(const QString& executableFolder);

// The language folders of a program in executableFolder whose settings live in settingsFolder: the
// program folder, and for an installed program, whose program folder is the package's, the settings
// folder for the user's own language file.
LanguageFolders LanguageFoldersOf(const QString& executableFolder, const QString& settingsFolder);
