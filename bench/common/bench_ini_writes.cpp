// Run by hand: bench_ini_writes. Prints what writing many keys costs: a timer profile of 100,000 rows
// (the rows a profile's selected cell once grew the table to), and a Tabulor interval set of 10,000
// intervals (30,000 keys in one section), each written into one file in one batch. Both grow linearly
// with the file: ten times the rows take about ten times as long.

#include "IniFile.h"
#include "IntervalSets.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>

namespace {

using Stopwatch = std::chrono::steady_clock;

double MillisecondsSince(Stopwatch::time_point start) {
    return std::chrono::duration<double, std::milli>(Stopwatch::now() - start).count();
}

void WriteRows(const QString& path, int rows) {
    QFile::remove(path);
    IniFile ini(path);
    const auto start = Stopwatch::now();
    ini.BeginBatch();
    for (int r = 1; r <= rows; ++r) {
        ini.SetValues(QStringLiteral("Row_%1").arg(r), {{QStringLiteral("Index"), QString::number(r)},
                                                        {QStringLiteral("Name"), QString::number(r)}});
    }
    ini.EndBatch();
    std::printf("profile rows, %d sections: %.1f ms\n", rows, MillisecondsSince(start));
}

void WriteIntervals(const QString& path, int count) {
    QFile::remove(path);
    QList<Interval> intervals;
    for (int i = 0; i < count; ++i)
        intervals.append({float(i), float(i + 1), QStringLiteral("%1 - %2").arg(i).arg(i + 1)});
    IniFile ini(path);
    const auto start = Stopwatch::now();
    ini.BeginBatch();
    SaveIntervalSet(ini, 1, QStringLiteral("Длинный набор"), intervals);
    ini.EndBatch();
    std::printf("interval set, %d intervals in one section: %.1f ms\n", count, MillisecondsSince(start));
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    for (int rows : {10000, 100000})
        WriteRows(dir.filePath(QStringLiteral("rows.tmr")), rows);
    for (int count : {1000, 10000})
        WriteIntervals(dir.filePath(QStringLiteral("KL_Tables.INI")), count);
    return 0;
}
