#pragma once

#include "Agreement.h"

#include <QString>

// Tabulor's settings from "KL_Tables.INI", with the two folders it reads from Kestrelog's settings.
struct TabulorSettings {
    int tableType = 0;   // 0 "По интервалам", 1 "По событиям"
    int fullTime = 1;    // whole-recording mode
    int filePreview = 1; // detailed information shown
    int outParam = 0;    // position of the output parameter, 0 to 6
    QString lastPath;    // the records folder the add-files dialog opens in
    QString tablePath;   // the folder the last table file was saved in
    QString keyPath;     // Kestrelog's command-list folder
    QString resultsPath; // Kestrelog's results folder
    AgreementSettings agreement; // the observer-agreement dialog's time unit and tolerance
};

inline const QString kTabulorSettingsFileName = QStringLiteral("KL_Tables.INI");

// The application-data folder of both programs ($XDG_CONFIG_HOME/Kestrelog/), with a trailing separator.
QString DefaultSettingsFolder();

// Reads the settings, writing missing keys back with their defaults; values out of range are brought
// into range. The folder is created when missing.
TabulorSettings LoadTabulorSettings(const QString& settingsFolder);
void SaveTabulorSettings(const QString& settingsFolder, const TabulorSettings& settings);
