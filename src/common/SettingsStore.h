#pragma once

#include "ReadSetting.h"
#include "Settings.h"
#include "UserFolders.h"

#include <QString>

class Notifier;

// The settings record with the folders it was loaded from. One per program run, owned by the program's
// context object.
struct SettingsStore {
    UserFolders folders;
    Settings settings;
    QString filePath; // Kestrelog.INI in the application-data folder, once LoadSettings has run
};

// $XDG_CONFIG_HOME/Kestrelog/ with a trailing separator, created when missing; empty when it cannot be.
QString AppDataFolder(const UserFolders& folders);

// Gives empty folder settings their default places under the documents folder, creates missing folders
// and seeds a new command-list or timer folder with the program folder's files.
void PrepareUserFolders(Settings& settings, const UserFolders& folders);

// Copies the program folder's files that match pattern (such as "*.key") into folder, unless folder is
// the program folder itself. Files that cannot be copied are skipped.
void CopyProgramFiles(const QString& pattern, const QString& folder, const QString& programFolder);

// Reads Kestrelog.INI (on the first run the program folder's template) into store.settings, writing the
// defaults of missing keys back, and prepares the user folders.
void LoadSettings(SettingsStore& store);

// Writes the settings back at exit. commandListPath is the file of the command list in use (empty when
// none). On a failure the rest is left unwritten and the user is told which file; returns false then.
bool SaveSettings(const SettingsStore& store, const QString& commandListPath, Notifier& notifier);

// The results folder changes with every saved record file and reaches the file at once, so Tabulor
// sees it while Kestrelog runs. False when the settings file cannot be written.
bool StoreResultsPath(SettingsStore& store, const QString& resultsPath);
