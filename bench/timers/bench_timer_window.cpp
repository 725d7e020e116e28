// Run by hand: QT_QPA_PLATFORM=offscreen bench_timer_window. Prints the cost of one 100 ms tick of the
// timer window (the table's timers, every live cell and the urgent box) with 200 running timers in
// view, for large and for small cells.

#include "QuietTimerPorts.h"
#include "Skin.h"
#include "TimerGrid.h"
#include "TimerTable.h"

#include <QGuiApplication>
#include <QImage>

#include <chrono>
#include <cstdio>

namespace {

using Stopwatch = std::chrono::steady_clock;

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const Skin skin(Skin::BuiltIn::Kestrelog);
    for (int scale : {0, 1}) {
        QuietTimerTable quiet;
        TimerTable& table = quiet.table;
        TimerGrid grid(table, skin);
        grid.Scale = scale;
        grid.TableResize(1600, 1000);
        grid.SetTableSize();
        for (int c = 1; c <= 10; ++c)
            table.SetTimerInterval(c, QStringLiteral("1 ч"));
        for (int r = 1; r <= 20; ++r)
            for (int c = 1; c <= 10; ++c) {
                table.settings.Dependent = 0; // every timer of a row keeps running
                table.StartTimer(r, c);
            }
        grid.RedrawTable();
        QImage urgentBox(400, 29, QImage::Format_RGB32);
        constexpr int kTicks = 200;
        const auto start = Stopwatch::now();
        for (int i = 0; i < kTicks; ++i) {
            quiet.clock.monotonic += 0.1;
            grid.TickTable();
            grid.DrawUrgent(urgentBox, table.UrgentTimer, grid.UrgentColor);
        }
        const double ms =
            std::chrono::duration<double, std::milli>(Stopwatch::now() - start).count() / kTicks;
        std::printf("%s cells: one tick with %zu live timers in view: %.3f ms\n",
                    scale == 0 ? "large" : "small", table.liveRecords().size(), ms);
    }
    return 0;
}
