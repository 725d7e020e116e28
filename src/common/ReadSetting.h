#pragma once

#include <QString>

class IniFile;

// The one INI read of the programs: the value (at most 254 characters, cut at a NUL); a missing or empty
// value is written back with the default, which is then returned — so reading a file fills in every key
// that was asked for. A file that cannot be written keeps its contents; the default is still returned.
QString ReadSetting(IniFile& file, const QString& section, const QString& key, const QString& defaultValue);
QString ReadSetting(const QString& path, const QString& section, const QString& key,
                    const QString& defaultValue);
