#pragma once

#include <QString>

// Kestrelog.INI, the settings file of the launcher that Tabulor reads too: where it lives and the names
// of its sections and of the keys both programs use.
namespace KestrelogIni {

inline const QString kFileName = QStringLiteral("Kestrelog.INI");

inline const QString kCommon = QStringLiteral("Common");
inline const QString kHoraplex = QStringLiteral("Horaplex");
inline const QString kRecTimeLimit = QStringLiteral("RecTimeLimit");

// [Common]: the command-list folder and the folder of the last saved record file.
inline const QString kKeyPath = QStringLiteral("KeyPath");
inline const QString kResultsPath = QStringLiteral("ResultsPath");
// [Common]: the opt-in keyboard reader of the input devices. Written only once the user has chosen it,
// so files without it read and write as they always have.
inline const QString kReadInputDevices = QStringLiteral("ReadInputDevices");

// The application-data folder of both programs, <configRoot>/Kestrelog/, with a trailing separator.
QString FolderIn(const QString& configRoot);

} // namespace KestrelogIni
