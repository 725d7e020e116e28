/*
 * Reads and writes the timer window's section of its INI file. On both paths it copies the four
 * values it shares with the program's settings into those settings. Reading parses each stored
 * text with fallbacks equal to the struct's defaults.
 */
#include "HoraplexSettings.h"

#include "IniFile.h"
#include "Numbers.h"
#include "Paths.h"
#include "ReadSetting.h"
#include "SettingsStore.h"
#include "TimerProfile.h"

#include <algorithm>

namespace {

const QString kSection = QStringLiteral("Horaplex");
const QString kFileName = QStringLiteral("Horaplex.INI");
// The key name ends with a space in the files users have; it is written so.
const QString kProfileFileNameKey = QStringLiteral("ProfileFileName ");

QString TwipsText(float twips) {
    return DecimalText(twips, 7);
}

// Kestrelog.INI keeps the same values; the program's exit writes them there.
void ShareWithProgramSettings(Settings& shared, const HoraplexSettings& h) {
    shared.HoraplexWindowLeft = h.HoraplexWindowLeft;
    shared.HoraplexWindowTop = h.HoraplexWindowTop;
    // The no-help value is clamped to 0..255 before the cast to std::uint8_t, so 300 is kept as
    // 255.
    shared.HoraplexNoHelp = static_cast<std::uint8_t>(std::clamp(h.HoraplexNoHelp, 0, 255));
    shared.TimerPath = h.TimerPath;
}

} // namespace

HoraplexSettings ReadHoraplexSettings(SettingsStore& store, const Translator& translate) {
    HoraplexSettings h;
    IniFile ini(AppDataFolder(store.folders) + kFileName);
    ini.BeginBatch();
    auto read = [&ini](const QString& key, const QString& fallback) {
        return ReadSetting(ini, kSection, key, fallback);
    };
    // readNumber parses with LeadingNumber, and its fallbacks are written as texts so they go
    // through the same parsing as stored values.
    auto readNumber = [&read](const char* key, const char* fallback) {
        return LeadingNumber(read(QString::fromLatin1(key), QString::fromLatin1(fallback)));
    };
    h.HoraplexWindowLeft = static_cast<float>(readNumber("HoraplexWindowLeft", "1000"));
    h.HoraplexWindowTop = static_cast<float>(readNumber("HoraplexWindowTop", "1000"));
    h.HoraplexWindowState = LeadingInteger(read(QStringLiteral("HoraplexWindowState"), QStringLiteral("0")));
    h.HoraplexWindowHeight = static_cast<float>(readNumber("HoraplexWindowHeight", "8000"));
    h.HoraplexWindowWidth = static_cast<float>(readNumber("HoraplexWindowWidth", "12000"));
    h.HoraplexNoHelp = LeadingInteger(read(QStringLiteral("HoraplexNoHelp"), QStringLiteral("0")));
    // The profile name falls back to NoNameProfilePath of the program's timer path, and trailing
    // spaces are cut.
    h.ProfileFileName =
        TrimmedRight(read(kProfileFileNameKey, NoNameProfilePath(store.settings.TimerPath, translate)));
    h.Scale = LeadingInteger(read(QStringLiteral("Scale"), QStringLiteral("1")));

    // The folders are prepared before TimerPath is read, so its fallback is the program's timer
    // path as that call leaves it.
    PrepareUserFolders(store.settings, store.folders);
    h.TimerPath = read(QStringLiteral("TimerPath"), store.settings.TimerPath);
    ini.EndBatch();

    // Sharing after the reads puts the INI values, or their fallbacks, into the program settings.
    ShareWithProgramSettings(store.settings, h);
    return h;
}

bool WriteHoraplexSettings(SettingsStore& store, const HoraplexSettings& h) {
    // The shared values go into the program settings before the file is written, so they reach
    // them even when the write fails.
    ShareWithProgramSettings(store.settings, h);
    IniFile ini(AppDataFolder(store.folders) + kFileName);
    return ini.SetValues(kSection,
                         {
                             {QStringLiteral("HoraplexWindowLeft"), TwipsText(h.HoraplexWindowLeft)},
                             {QStringLiteral("HoraplexWindowTop"), TwipsText(h.HoraplexWindowTop)},
                             {QStringLiteral("HoraplexWindowHeight"), TwipsText(h.HoraplexWindowHeight)},
                             {QStringLiteral("HoraplexWindowWidth"), TwipsText(h.HoraplexWindowWidth)},
                             {QStringLiteral("HoraplexWindowState"), QString::number(h.HoraplexWindowState)},
                             {QStringLiteral("HoraplexNoHelp"), QString::number(h.HoraplexNoHelp)},
                             {QStringLiteral("TimerPath"), h.TimerPath},
                             {kProfileFileNameKey, h.ProfileFileName},
                             {QStringLiteral("Scale"), QString::number(h.Scale)},
                         });
}
