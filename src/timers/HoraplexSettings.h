#pragma once

#include "Translator.h"

#include <QString>

struct SettingsStore;

// The timer window's own settings, kept in Horaplex.INI in the application-data folder. Positions and
// sizes are in twips.
struct HoraplexSettings {
    float HoraplexWindowLeft = 1000;
    float HoraplexWindowTop = 1000;
    int HoraplexWindowState = 0; // 0 normal, 2 maximised
    float HoraplexWindowHeight = 8000;
    float HoraplexWindowWidth = 12000;
    int HoraplexNoHelp = 0;
    QString ProfileFileName; // the current profile
    int Scale = 1;           // 0 large cells, 1 small cells
    QString TimerPath;
};

// Read when the timer window opens. The user folders are prepared again (a deleted timer folder comes
// back, seeded with the sample profiles), and the values shared with Kestrelog.INI go into the program's
// settings, so that the exit writes them there too.
HoraplexSettings ReadHoraplexSettings(SettingsStore& store, const Translator& translate);

// Written when the timer window closes, as one whole file; the values shared with Kestrelog.INI go into
// the program's settings again, as they stand at the closing. False when the file cannot be written.
bool WriteHoraplexSettings(SettingsStore& store, const HoraplexSettings& settings);
