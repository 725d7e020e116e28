// Run by hand: bench_recording. Prints the cost of one key poll over a full command list and the cost per
// appended line across a log of 100,000 lines.

#include "RecordingRig.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>

namespace {

using Clock = std::chrono::steady_clock;

double MicrosecondsSince(Clock::time_point start, int count) {
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count() / count;
}

// The journal syncs every line; keep it on memory-backed storage so the figures are the program's own.
void JournalInMemory(RecordingRig& rig, QTemporaryDir& shm) {
    if (shm.isValid()) {
        rig.store.folders.configRoot = shm.path();
        rig.rebuild();
    }
}

void KeyTick() {
    RecordingRig rig;
    QTemporaryDir shm(QStringLiteral("/dev/shm/kestrel-bench-XXXXXX"));
    JournalInMemory(rig, shm);
    rig.commands.commands.clear();
    for (int i = 0; i < 99; ++i) {
        Command c;
        c.code = static_cast<std::int16_t>(112 + i % 24); // function keys: every code 48..95 stays extra
        c.name = QStringLiteral("c%1").arg(i);
        c.duration = 1;
        rig.commands.commands.append(c);
    }
    rig.commands.userCount = 99;
    rig.start();
    std::printf("polled commands: %d (99 user + %d extra)\n", rig.commands.polledCount(),
                rig.commands.polledCount() - 99);
    const int ticks = 200000;
    const auto start = Clock::now();
    for (int i = 0; i < ticks; ++i)
        rig.poll->KeyTick();
    std::printf("KeyTick, nothing pressed: %.3f us\n", MicrosecondsSince(start, ticks));

    // Every tick one key goes down or up: a press or a release with its line.
    const int busyTicks = 20000;
    const auto busy = Clock::now();
    for (int i = 0; i < busyTicks; ++i) {
        rig.clock.advance(0.05);
        if (i % 2 == 0)
            rig.keyboard.press(112);
        else
            rig.keyboard.release(112);
        rig.poll->KeyTick();
    }
    std::printf("KeyTick, a press or release each tick (journal on): %.3f us\n",
                MicrosecondsSince(busy, busyTicks));
}

void AppendLines(const char* title, bool commandEvents) {
    RecordingRig rig;
    QTemporaryDir shm(QStringLiteral("/dev/shm/kestrel-bench-XXXXXX"));
    JournalInMemory(rig, shm);
    rig.start();
    const int total = 100000;
    const int block = 10000;
    std::printf("%s, us per line in blocks of %d:", title, block);
    for (int done = 0; done < total; done += block) {
        const auto start = Clock::now();
        for (int i = 0; i < block; ++i) {
            rig.clock.advance(0.01);
            if (commandEvents) {
                rig.engine->CommandPressed(1);
                rig.engine->CommandReleased(1);
            } else {
                rig.engine->AddCommentLine(1.5f, QStringLiteral("comment"));
            }
        }
        std::printf(" %.2f", MicrosecondsSince(start, block));
    }
    std::printf("\n");
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    KeyTick();
    AppendLines("comment lines (no journal)", false);
    AppendLines("command events (journal synced per line)", true);
    return 0;
}
