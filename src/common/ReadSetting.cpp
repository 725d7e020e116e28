#include "ReadSetting.h"

#include "IniFile.h"
#include "Paths.h"

QString ReadSetting(IniFile& file, const QString& section, const QString& key, const QString& defaultValue) {
    const QString stored = file.value(section, key);
    const QString value = CutAtNul(stored);
    if (!value.isEmpty())
        return value;
    // An empty entry that would only be written again unchanged is left alone: no write, no disk sync.
    if (stored.isNull() || !defaultValue.isEmpty())
        file.setValue(section, key, defaultValue);
    return defaultValue;
}

QString ReadSetting(const QString& path, const QString& section, const QString& key,
                    const QString& defaultValue) {
    IniFile file(path);
    return ReadSetting(file, section, key, defaultValue);
}
