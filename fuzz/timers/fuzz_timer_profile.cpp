// Feeds arbitrary bytes to the timer profile reader as a .tmr file, then saves the table it made and
// reads that back: no crash, no table beyond the profile size limit, every list as long as the table.
#include "QuietTimerPorts.h"
#include "TimerProfile.h"

#include <QFile>
#include <QString>

#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace {

// Memory-backed, so that the disk syncs of every profile write do not set the pace.
QString scratchPath(const char* name) {
    return QStringLiteral("/dev/shm/kestrel-fuzz-tmr-%1-%2.tmr").arg(getpid()).arg(QLatin1String(name));
}

void checkShape(const TimerTable& table) {
    if (table.Numrows > kMaxProfileTableSize + 10 || table.Numcols > kMaxProfileTableSize + 10)
        abort();
    if (table.RowName.size() != table.Numrows + 4 || table.TimerName.size() != table.Numcols + 4 ||
        table.TimerIntervalText.size() != table.Numcols + 4 ||
        table.TimerSeconds.size() != static_cast<std::size_t>(table.Numcols + 4))
        abort();
    if (table.settings.ProfileName.size() != TimerSettings::kProfileNameLength || table.settings.CurRow < 1 ||
        table.settings.CurCol < 1)
        abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString path = scratchPath("in");
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            abort();
        f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    QuietTimerTable quiet; // its clock never stepped: the profile is read at one moment
    TimerTable& table = quiet.table;
    LoadProfile(table, path);
    checkShape(table);

    QString saved = scratchPath("out");
    QFile::remove(saved);
    if (!SaveProfile(table, saved))
        abort();
    QuietTimerTable quietReread;
    TimerTable& reread = quietReread.table;
    LoadProfile(reread, saved);
    checkShape(reread);
    if (reread.Numcols < table.Numcols || reread.Numrows < table.Numrows)
        abort();
    return 0;
}
