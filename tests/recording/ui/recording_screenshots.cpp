// Draws the recording windows as an observer sees them during a run and saves the pictures for the
// documentation: recording_screenshots <folder>. Run it on an X server (Xvfb) with a 1280 x 800 screen.
#include "RecordingWindowsRig.h"

#include "BackgroundWindow.h"
#include "CommandPanel.h"
#include "PressEnterPanel.h"
#include "RecordingWindow.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>

namespace {

void addCommand(CommandList& list, int code, const QString& name, const QString& comment, int duration,
                int toggle) {
    Command c;
    c.code = static_cast<std::int16_t>(code);
    c.name = name;
    c.comment = comment;
    c.duration = static_cast<std::uint8_t>(duration);
    c.toggle = static_cast<std::uint8_t>(toggle);
    list.commands.insert(list.userCount, c);
    ++list.userCount;
}

void hold(RecordingWindowsRig& rig, int code, double from, double to) {
    rig.at(from);
    rig.keyboard.press(code);
    rig.tick();
    rig.at(to);
    rig.keyboard.release(code);
    rig.tick();
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    RecordingWindowsRig rig;
    rig.store.settings.WindowSize = 3;
    rig.store.settings.WindowLeft = 1500;
    rig.store.settings.WindowTop = 3000;
    rig.store.settings.Limit = 1;
    rig.store.settings.LimitTime = 300;
    addCommand(rig.commands, 'G', QStringLiteral("groom"), QStringLiteral("умывание"), 1, 0);
    addCommand(rig.commands, 'R', QStringLiteral("rear"), QStringLiteral("вертикальная стойка"), 0, 0);
    addCommand(rig.commands, 'F', QStringLiteral("freeze"), QStringLiteral("замирание"), 1, 0);
    addCommand(rig.commands, 'N', QStringLiteral("sniff"), QStringLiteral("обнюхивание"), 0, 0);
    BuildPolledList(rig.commands);
    rig.engine().SetAngle(60);
    rig.start();
    hold(rig, 'A', 1.2, 3.45);
    hold(rig, 'R', 4.1, 4.3);
    hold(rig, 'S', 6.0, 6.2);
    hold(rig, 'G', 8.35, 12.9);
    rig.at(14.5);
    rig.engine().AddCommentLine(14.5f, QStringLiteral("шум в коридоре"));
    hold(rig, 'N', 17.0, 17.1);
    hold(rig, 'F', 20.05, 27.6);
    hold(rig, 'A', 31.4, 33.0);
    rig.at(34.0);
    rig.keyboard.press('A'); // held while the pictures are taken
    rig.tick();
    rig.at(35.2);
    RecordingWindow& little = rig.little();
    little.ShowVideoPanel();
    little.ShowAngleWindow();
    little.checkTimer().stop();
    little.timeLabel().setText(QStringLiteral("0:35"));
    QTest::qWait(600);
    little.grab().save(folder + QStringLiteral("/recording-window.png"));
    // On the background the small window sits between the hints and the arrow, as an observer would put it.
    rig.store.settings.WindowSize = 1;
    little.move(490, 430);
    little.SizeByOption();
    rig.windows->backgroundWindow()->raise();
    little.raise();
    QTest::qWait(600);
    QApplication::primaryScreen()->grabWindow(0).save(folder + QStringLiteral("/background-window.png"));

    // Between two animals: the press-Enter panel with the next animal's comment and the time limit.
    rig.engine().StartPressAnyKey();
    little.pressEnterPanel().SetComment(QStringLiteral("крыса 7, контроль"));
    QTest::qWait(300);
    little.grab().save(folder + QStringLiteral("/press-enter.png"));
    return 0;
}
