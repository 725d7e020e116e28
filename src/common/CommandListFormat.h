#pragma once

#include <QString>

// The command-list file (.key) Kestrelog writes and Tabulor reads its events from: an INI file in code
// page 1251 with the list's title and one section per command, [Key01] to [Key99].
namespace CommandListFormat {

inline const QString kExtension = QStringLiteral(".key");
inline const QString kPattern = QStringLiteral("*.key");

inline const QString kTitleSection = QStringLiteral("Common");
inline const QString kTitleKey = QStringLiteral("Title");

// Keys of a command's section. An empty or missing "code" marks a section without a command.
inline const QString kCode = QStringLiteral("code");
inline const QString kName = QStringLiteral("name");
inline const QString kComment = QStringLiteral("comment");
inline const QString kDuration = QStringLiteral("duration");
inline const QString kToggle = QStringLiteral("toggle");
inline const QString kStopOther = QStringLiteral("stopother");

inline constexpr int kMaxSections = 99;

// "Key01" for n = 1.
QString SectionOf(int n);

} // namespace CommandListFormat
