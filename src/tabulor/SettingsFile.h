#pragma once

#include <QString>

class IniFile;

// The settings read of the system: the value cut at a NUL; a missing or empty value is written back
// with the default, which is then returned.
QString ReadSettingWithDefault(IniFile& file, const QString& section, const QString& key,
                               const QString& defaultValue);
// The value cut at a NUL, without writing anything back.
QString ReadSettingOnly(const IniFile& file, const QString& section, const QString& key);
