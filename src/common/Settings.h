#pragma once

#include <QString>

#include <cstdint>

// Everything Kestrelog.INI holds, one field per key, named as the key. Window positions are in twips.
// The values here are the defaults; LoadSettings replaces them with what the file says.
struct Settings {
    // [Common]
    QString VideoPlayerEXE;
    float WindowLeft = 4000;
    float WindowTop = 4000;
    float CommentsWindowLeft = 3000;
    float CommentsWindowTop = 3000;
    float PresetsWindowLeft = 2000;
    float PresetsWindowTop = 2000;
    float KeysWindowLeft = 2000;
    float KeysWindowTop = 2000;
    float OptionsWindowLeft = 2000;
    float OptionsWindowTop = 2000;
    float AngleWindowLeft = 100;
    float AngleWindowTop = 100;
    // [Horaplex]
    float HoraplexWindowLeft = 1000;
    float HoraplexWindowTop = 1000;
    std::uint8_t HoraplexNoHelp = 0;
    // [Common]
    std::uint8_t KestrelogNoHelp = 0;
    std::uint8_t VideoPanel = 0;
    std::uint8_t WindowSize = 1;
    std::uint8_t LastOptions = 0;
    QString LastKeyPreset;
    std::uint8_t AskForPreset = 1;
    std::uint8_t AskForComments = 1;
    std::uint8_t DoNotShowClipInfo = 0;
    std::uint8_t EnterOnStart = 1;
    std::uint8_t VideoAutoStart = 1;
    std::uint8_t UseSpaceForVideo = 1;
    std::uint8_t KeysOnScreen = 1;
    std::uint8_t KeysOnScroll = 1;
    std::uint8_t RegAllKeys = 1;
    std::uint8_t ShowBigWindow = 1;
    QString Skin;
    // Read the kernel's keyboards (/dev/input) as well; opt-in, and in the file only once chosen.
    std::uint8_t ReadInputDevices = 0;
    // [RecTimeLimit]
    std::uint8_t Limit = 0;
    float LimitTime = 60;
    std::uint8_t SoundLimit = 0;
    QString SoundFileName;
    std::uint8_t StopRec = 0;
    // Folders, stored without a trailing separator.
    QString KeyPath;     // [Common]
    QString TimerPath;   // [Horaplex]
    QString ResultsPath; // [Common]
};
