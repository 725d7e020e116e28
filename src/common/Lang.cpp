#include "Lang.h"

#include "Paths.h"
#include "ReadSetting.h"

#include <QDir>

#include <algorithm>

namespace {

QString FileIn(const QString& folder, const QString& code) {
    return WithTrailingSeparator(folder) + QStringLiteral("Kestrelog_") + code + QStringLiteral(".lng");
}

} // namespace

LanguageFile::LanguageFile(const QString& programFolder, QString languageCode)
    : LanguageFile(LanguageFolders{programFolder, QString()}, std::move(languageCode)) {}

LanguageFile::LanguageFile(const LanguageFolders& folders, QString languageCode)
    : m_code(std::move(languageCode)), m_file(FileIn(folders.program, m_code)) {
    if (!folders.user.isEmpty()) {
        // A first start may translate its first window before anything else has made the folder.
        QDir().mkpath(folders.user);
        m_userFile.emplace(FileIn(folders.user, m_code));
    }
}

QString LanguageFile::Translate(const QString& key, const QString& builtIn) {
    const QString shared = SharedText(key);
    const QString inUse = shared.isEmpty() ? builtIn : shared;
    if (!written().Holds(inUse)) {
        // Written back as it is, the text would come back changed ("≥" as "?", a line break as a blank)
        // and replace itself: the key is listed empty instead, which keeps the text.
        const QString own = TagText(key);
        return own.isEmpty() ? inUse : own;
    }
    return ::ReadSetting(written(), QString::fromLatin1(kSection), key, inUse);
}

QString LanguageFile::Translate(const LangText& text) {
    if (text.key[0] == '\0')
        return text.toString();
    return Translate(QString::fromLatin1(text.key), text.toString());
}

QString LanguageFile::TagText(const QString& key) {
    return TagTexts({key}).constFirst();
}

QStringList LanguageFile::TagTexts(const QStringList& keys) {
    // A whole window's missing keys go into the file in one write: one write per key made a first
    // start with many windows slow.
    const QString section = QString::fromLatin1(kSection);
    QStringList texts;
    texts.reserve(keys.size());
    QList<std::pair<QString, QString>> missing;
    for (const QString& key : keys) {
        const QString stored = written().value(section, key);
        QString text = CutAtNul(stored);
        if (text.isEmpty())
            text = SharedText(key);
        if (stored.isNull() && std::none_of(missing.cbegin(), missing.cend(), [&](const auto& m) {
                return m.first.compare(key, Qt::CaseInsensitive) == 0;
            }))
            missing.append({key, text});
        texts.append(text);
    }
    if (!missing.isEmpty())
        written().SetValues(section, missing); // an unwritable folder is no error here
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

QString LanguageFile::SharedText(const QString& key) const {
    if (!m_userFile)
        return QString();
    return CutAtNul(m_file.value(QString::fromLatin1(kSection), key));
}
