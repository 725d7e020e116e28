// Feeds arbitrary bytes to IniFile as a file on disk, then reads and writes through it and checks that a
// write changes only what it should.
#include "IniFile.h"

#include <QFile>
#include <QString>

#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace {

QString scratchPath() {
    static const QString path = QStringLiteral("/tmp/kestrel-fuzz-ini-%1.ini").arg(getpid());
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString path = scratchPath();
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            abort();
        f.write(input);
    }
    IniFile Ini(path);
    const QStringList sections = ini.SectionNames();
    for (const QString& s : sections) {
        for (const QString& k : ini.KeyNames(s)) {
            if (ini.value(s, k).size() > IniFile::kMaxValueLength)
                abort();
        }
    }
    // A write of one key must leave every other section's values as they were.
    const QString section = sections.isEmpty() ? QStringLiteral("Fuzz") : sections.first();
    QList<QPair<QString, QString>> others;
    for (const QString& s : sections) {
        if (s.compare(section, Qt::CaseInsensitive) == 0)
            continue;
        for (const QString& k : ini.KeyNames(s))
            others.append({s, k});
    }
    QList<QString> before;
    for (const auto& [s, k] : others)
        before.append(ini.value(s, k));
    if (!ini.setValue(section, QStringLiteral("FuzzKey"), QStringLiteral("v\r\nw")))
        abort();
    IniFile reread(path);
    if (reread.value(section, QStringLiteral("FuzzKey")) != QStringLiteral("v  w"))
        abort();
    for (qsizetype i = 0; i < others.size(); ++i) {
        if (reread.value(others[i].first, others[i].second) != before[i])
            abort();
    }
    ini.RemoveSection(section);
    return 0;
}
