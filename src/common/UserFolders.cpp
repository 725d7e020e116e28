/*
 * Builds the folder set from Qt's standard locations and finds the shipped-data folder, which
 * differs from the executable's folder only for an installed program.
 */
#include "UserFolders.h"

#include "Lang.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

UserFolders UserFolders::FromSystem(const QString& programFolder) {
    UserFolders folders;
    folders.configRoot = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    folders.documentsRoot = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    folders.programFolder = programFolder;
    return folders;
}

QString LocateProgramFolder(const QString& executableFolder) {
    const QDir executableDir(executableFolder);
    // E.g. /usr/bin with /usr/share/kestrelog present gives that folder; a bin folder without it
    // falls back to the executable's own folder.
    if (executableDir.dirName() == QLatin1String("bin")) {
        const QString installed =
            QDir::cleanPath(executableDir.filePath(QStringLiteral("../share/kestrelog")));
        if (QFileInfo(installed).isDir())
            return installed;
    }
    return QDir::cleanPath(executableFolder);
}

LanguageFolders LanguageFoldersOf(const QString& executableFolder, const QString& settingsFolder) {
    const QString programFolder = LocateProgramFolder(executableFolder);
    // installed is true exactly when LocateProgramFolder moved away from the cleaned executable
    // folder.
    const bool installed = programFolder != QDir::cleanPath(executableFolder);
    return {programFolder, installed ? settingsFolder : QString()};
}
