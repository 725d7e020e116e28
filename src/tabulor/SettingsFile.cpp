/*
 * Reads text settings from an IniFile, cut at the first NUL.
 */
#include "SettingsFile.h"

#include "IniFile.h"
#include "Paths.h"

QString ReadSettingWithDefault(IniFile& file, const QString& section, const QString& key,
                               const QString& defaultValue) {
    const QString value = ReadSettingOnly(file, section, key);
    if (!value.isEmpty())
        return value;
    // An empty value, stored or missing, is replaced in the file by the default.
    file.setValue(section, key, defaultValue);
    return defaultValue;
}

QString ReadSettingOnly(const IniFile& file, const QString& section, const QString& key) {
    return CutAtNul(file.value(section, key));
}
