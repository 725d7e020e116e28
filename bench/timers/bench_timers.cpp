// Run by hand: bench_timers. Prints the cost of one UpdateTimers tick with 200 live timers among 100,000
// freed records (a long day of starting and deleting timers), of the export text over that table, and of
// saving and loading a profile of 10,000 rows.

#include "QuietTimerPorts.h"
#include "TimerExport.h"
#include "TimerProfile.h"
#include "TimerTable.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>

namespace {

using Stopwatch = std::chrono::steady_clock;

double MicrosecondsSince(Stopwatch::time_point start, int count) {
    return std::chrono::duration<double, std::micro>(Stopwatch::now() - start).count() / count;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QuietTimerTable quiet;
    TimerTable& table = quiet.table;
    for (int k = 1; k <= 100; ++k)
        table.SetTimerInterval(k, QStringLiteral("%1").arg(30 + k));

    const int freed = 100000;
    auto start = Stopwatch::now();
    for (int i = 0; i < freed; ++i) {
        table.StartTimer(1 + i % 100, 1 + i % 7);
        table.DeleteTimer(table.recordCount());
    }
    std::printf("StartTimer + DeleteTimer: %.3f us\n", MicrosecondsSince(start, freed));
    // 200 live timers: every row runs a chain, and a hundred independent ones sit in later columns.
    for (int row = 1; row <= 100; ++row)
        table.StartTimer(row, 1);
    table.settings.Dependent = 0;
    for (int row = 1; row <= 100; ++row)
        table.StartTimer(row, 50);
    table.settings.Dependent = 1;
    std::printf("records: %d, live: %zu\n", table.recordCount(), table.liveRecords().size());

    const int ticks = 20000;
    start = Stopwatch::now();
    for (int i = 0; i < ticks; ++i) {
        quiet.clock.monotonic += 0.1;
        table.UpdateTimers();
    }
    std::printf("UpdateTimers (%d ticks of 0.1 s, chains running on): %.3f us per tick, live now: %zu\n",
                ticks, MicrosecondsSince(start, ticks), table.liveRecords().size());

    start = Stopwatch::now();
    const int exports = 200;
    qsizetype length = 0;
    for (int i = 0; i < exports; ++i)
        length += ExportText(table, QDateTime::currentDateTime(), BuiltInText).size();
    std::printf("ExportText: %.3f us (%lld characters)\n", MicrosecondsSince(start, exports),
                static_cast<long long>(length / exports));

    QTemporaryDir dir;
    table.GrowTable(kMaxProfileTableSize - table.Numrows, 0);
    QString path = dir.filePath(QStringLiteral("big"));
    start = Stopwatch::now();
    SaveProfile(table, path);
    std::printf("SaveProfile, %d rows: %.1f ms\n", table.Numrows, MicrosecondsSince(start, 1) / 1000);
    start = Stopwatch::now();
    SaveProfile(table, path);
    std::printf("SaveProfile over it: %.1f ms\n", MicrosecondsSince(start, 1) / 1000);
    QuietTimerTable loaded;
    start = Stopwatch::now();
    LoadProfile(loaded.table, path);
    std::printf("LoadProfile, %d rows: %.1f ms\n", loaded.table.Numrows, MicrosecondsSince(start, 1) / 1000);
    return 0;
}
