#include "Lang.h"

#include "Paths.h"
#include "ReadSetting.h"

#include <algorithm>

LanguageFile::LanguageFile(const QString& programFolder, QString languageCode)
    : m_code(std::move(languageCode)),
      m_file(WithTrailingSeparator(programFolder) + QStringLiteral("Kestrelog_") + m_code +
             QStringLiteral(".lng")) {}

QString LanguageFile::Translate(const QString& key, const QString& builtIn) {
    return ReadSetting(key, builtIn);
}

QString LanguageFile::TagText(const QString& key) {
    return ReadSetting(key, QString());
}

QStringList LanguageFile::TagTexts(const QStringList& keys) {
    // A whole window's missing keys go into the file in one write: one write per key made a first
    // start with many windows slow.
    const QString section = QString::fromLatin1(kSection);
    QStringList texts;
    texts.reserve(keys.size());
    QList<std::pair<QString, QString>> missing;
    for (const QString& key : keys) {
        const QString stored = m_file.value(section, key);
        if (stored.isNull() && std::none_of(missing.cbegin(), missing.cend(), [&](const auto& m) {
                return m.first.compare(key, Qt::CaseInsensitive) == 0;
            }))
            missing.append({key, QString()});
        texts.append(CutAtNul(stored));
    }
    if (!missing.isEmpty())
        m_file.SetValues(section, missing); // an unwritable folder is no error here
    return texts;
}

int LanguageFile::Charset() const {
    return m_code == QLatin1String("ru") ? 204 : 0;
}

bool LanguageFile::IsNumberedTag(const QString& tag) {
    // The leading digits read as a number: any non-zero digit among them makes it greater than zero.
    for (const QChar c : tag) {
        if (c < u'0' || c > u'9')
            return false;
        if (c != u'0')
            return true;
    }
    return false;
}

QString LanguageFile::ReadSetting(const QString& key, const QString& fallback) {
    return ::ReadSetting(m_file, QString::fromLatin1(kSection), key, fallback);
}
