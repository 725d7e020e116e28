// The player's steps of a recording run over a fake web player and a fake desktop: switching to video
// time and back, the "Open", "Close" and "Reset" lines, opening a video, and finding or starting the player.

#include "FakeWebPlayer.h"
#include "PlayerSteps.h"
#include "ProcessLauncher.h"
#include "RecordingEngine.h"
#include "SettingsStore.h"
#include "VideoPlayer.h"

#include "../recording/RecordingFakes.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QTest>

#include <signal.h>

namespace {

struct FakeDesktop final : WindowFinder {
    QStringList captions; // window i + 1 has captions[i]
    QList<WindowId> raised;
    WindowId FindWindow(const QString& caption) override { return WindowId(captions.indexOf(caption) + 1); }
    bool WindowExists(WindowId window) override { return window > 0 && window <= WindowId(captions.size()); }
    bool ActivateWindow(WindowId) override { return true; }
    WindowId FindWindowContaining(const QString& text) override {
        WindowId found = NoWindow;
        for (int i = 0; i < captions.size(); ++i)
            if (captions[i].contains(text))
                found = WindowId(i + 1);
        return found;
    }
    bool RaiseWindow(WindowId window) override {
        raised << window;
        return true;
    }
};

struct StartLog final : ProcessLauncher {
    QStringList started;
    std::function<void()> onStart;
    bool StartDetached(const QString& program, const QStringList&, const QString&) override {
        started << program;
        if (onStart)
            onStart();
        return true;
    }
};

struct StepsView final : PlayerStepsView {
    QStringList captions;
    int waitedMs = 0;
    bool realWaits = false; // for a real player: the waits let time pass and its socket talk
    int playersChosen = 0;  // how many times the user picks a player before giving up
    int locateShown = 0;
    std::function<void()> onLocate;
    void SetLoadingCaption(const QString& caption) override { captions << caption; }
    void SetCheckTimerRunning(bool) override {}
    void Wait(int ms) override {
        waitedMs += ms;
        if (realWaits)
            QTest::qWait(ms);
    }
    QStringList problems;
    bool LocatePlayer(const QString& problem) override {
        ++locateShown;
        problems << problem;
        if (onLocate)
            onLocate();
        return playersChosen-- > 0;
    }
    QString AskVideoFile() override { return QString(); }
    QStringList notices;
    void ShowPlayerNotice(const QString& notice) override { notices << notice; }
};

// An engine counting on the clock, with a web player on the fake server and no mpv on the PATH.
struct StepsRig {
    QTemporaryDir dir;
    SettingsStore store;
    CommandList commands;
    FakeClock clock;
    FakeKeyboard keyboard;
    FakePump pump;
    ViewLog view;
    ScriptedDialogs dialogs;
    NotifierLog notifier;
    FakeWebPlayer server;
    StartLog launcher;
    VideoPlayer player{clock, launcher, server.port()};
    FakeDesktop desktop;
    StepsView stepsView;
    std::unique_ptr<RecordingEngine> engine;
    std::unique_ptr<PlayerSteps> steps;
    QByteArray savedPath = qgetenv("PATH");

    StepsRig() {
        qputenv("PATH", dir.path().toLocal8Bit());
        store.folders = {dir.filePath(u"config"_qs), dir.filePath(u"docs"_qs), dir.filePath(u"program"_qs)};
        store.settings.EnterOnStart = 0;
        store.settings.AskForPreset = 0;
        store.settings.AskForComments = 0;
        store.settings.VideoAutoStart = 0;
        QDir().mkpath(dir.filePath(u"program/MPC"_qs));
        engine = std::make_unique<RecordingEngine>(
            store, commands, RecordingPorts{clock, keyboard, pump, view, dialogs, notifier, player});
        steps = std::make_unique<PlayerSteps>(*engine, player, desktop, store, dir.filePath(u"program"_qs),
                                              stepsView);
    }
    ~StepsRig() { qputenv("PATH", savedPath); }
    // The player's executable where the program looks for it.
    void installPlayer() {
        QFile file(dir.filePath(u"program/MPC/mpc-hc.exe"_qs));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // The web player with "rat1.mp4" open at 10 s, its window on the desktop, and a count started.
    void StartCountWithPlayer() {
        installPlayer();
        desktop.captions = {u"rat1.mp4 - Media Player Classic Home Cinema"_qs};
        server.setStatusPage(FakeWebPlayer::page("/v/rat1.mp4", 10000));
        steps->OpenPlayerConnection();
        engine->StartRecording();
    }
    int statusRequests() const { return int(server.requests().count("GET /variables.html")); }
    QStringList lastLines(int n) const { return engine->log().lines().mid(engine->log().count() - n); }
    QStringList commandsSent() const {
        QStringList sent;
        for (const QByteArray& request : server.requests())
            if (request.contains("wm_command="))
                sent << QString::fromLatin1(request.mid(request.indexOf('=') + 1));
        return sent;
    }
};

} // namespace

class TestPlayerSteps : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void videoModeFollowsThePlayer() {
        StepsRig rig;
        rig.StartCountWithPlayer();

        // The open button: the player answers at once, its own dialog opens the file, then back to its start.
        rig.steps->OpenVideo();
        QVERIFY(rig.engine->state().videoMode);
        QVERIFY(rig.launcher.started.isEmpty()); // its window was there: no second copy
        QTRY_COMPARE(rig.commandsSent(), (QStringList{u"969"_qs, u"890"_qs}));
        QCOMPARE(rig.desktop.raised, QList<WindowFinder::WindowId>{1});
        QVERIFY(rig.view.calls.contains(u"video caption 1"_qs));
        QCOMPARE(rig.engine->log().lines().last(), u"Open\t\t\t\t/v/rat1.mp4"_qs);

        // Each file once; the clock is the video's: 12345 ms is 2.35 s after a start at 10 s.
        rig.server.setStatusPage(FakeWebPlayer::page("/v/rat1.mp4", 12345));
        rig.steps->PollPlayer();
        QCOMPARE(rig.engine->log().lines().filter(u"Open"_qs).size(), 1);
        QCOMPARE(rig.engine->Now(), 2.35);

        // The player closed: the next check ends video mode.
        rig.server.close();
        rig.steps->PollPlayer();
        QVERIFY(!rig.player.Connected());
        QVERIFY(rig.engine->state().videoMode);
        rig.desktop.captions.clear();
        rig.steps->CheckVideoMode();
        QVERIFY(!rig.engine->state().videoMode);
        QCOMPARE(rig.engine->log().lines().mid(rig.engine->log().count() - 2),
                 (QStringList{u"Close\t\t\t\t/v/rat1.mp4"_qs, u"Reset\t\t\t\t"_qs}));
        QVERIFY(rig.view.calls.contains(u"video caption 0"_qs));
    }

    // A player that answers slowly or not at all is asked again at growing intervals while its window is
    // there; the count keeps its video time and the observer is told. Only its window's end ends video mode.
    void aPlayerThatStopsAnsweringKeepsVideoModeWhileItsWindowIsThere() {
        StepsRig rig;
        rig.StartCountWithPlayer();
        rig.steps->OpenVideo();
        QVERIFY(rig.engine->state().videoMode);
        const int linesBefore = rig.engine->log().count();

        rig.server.setMode(FakeWebPlayer::Mode::Hang);
        const int requestsBefore = rig.statusRequests();
        for (int tick = 0; tick < 31; ++tick)
            rig.steps->FollowPlayer();
        // Asked at ticks 1, 2, 4, 8 and 16: each unanswered request holds the windows for its time-out.
        QTRY_COMPARE(rig.statusRequests() - requestsBefore, 5);
        QVERIFY(rig.engine->state().videoMode);
        QCOMPARE(rig.stepsView.notices.last(), u"нет ответа от плеера"_qs);
        QCOMPARE(rig.stepsView.notices.count(u"нет ответа от плеера"_qs), 1);

        // The open button while it is silent: no "Close" and "Reset", no second player.
        rig.steps->OpenVideo();
        QVERIFY(rig.engine->state().videoMode);
        QVERIFY(rig.launcher.started.isEmpty());
        QCOMPARE(rig.engine->log().count(), linesBefore);

        // It answers again at the next try: the same count goes on in video time, no line written.
        rig.server.setMode(FakeWebPlayer::Mode::Answer);
        rig.server.setStatusPage(FakeWebPlayer::page("/v/rat1.mp4", 12345));
        for (int tick = 0; tick < 16 && !rig.player.Connected(); ++tick)
            rig.steps->FollowPlayer();
        QVERIFY(rig.player.Connected());
        QCOMPARE(rig.stepsView.notices.last(), QString());
        QCOMPARE(rig.engine->Now(), 2.35);
        QCOMPARE(rig.engine->log().count(), linesBefore);

        // Silent again, then its window closes: video mode ends at the next tick with its lines.
        rig.server.close();
        rig.steps->FollowPlayer();
        QVERIFY(rig.engine->state().videoMode);
        rig.desktop.captions.clear();
        rig.steps->FollowPlayer();
        QVERIFY(!rig.engine->state().videoMode);
        QCOMPARE(rig.lastLines(2), (QStringList{u"Close\t\t\t\t/v/rat1.mp4"_qs, u"Reset\t\t\t\t"_qs}));
        QVERIFY(rig.stepsView.notices.last().startsWith(u"Плеер закрыт"_qs));
    }

    // On a busy machine mpv's reports wait in the socket and are read in a batch, all stamped when read.
    // A key pressed meanwhile is stamped back from the newest of them, at the video's speed, not on from
    // the last one read before it (which stops a frame later, 60 ms early here); a pause or a jump back
    // leaves the report before the press to go by.
    void aKeyPressedWhileReportsWaitIsStampedFromTheNewest() {
        StepsRig rig;
        QLocalServer fakeMpv;
        QVERIFY(fakeMpv.listen(rig.dir.filePath(u"ipc"_qs)));
        MpvPlayer& mpv = rig.player.mpv();
        QVERIFY(mpv.ConnectTo(fakeMpv.fullServerName(), 1000));
        QVERIFY(fakeMpv.waitForNewConnection(1000));
        QLocalSocket* peer = fakeMpv.nextPendingConnection();
        const auto send = [peer](const QList<QByteArray>& reports) {
            for (const QByteArray& report : reports)
                peer->write("{\"event\":\"property-change\"," + report + "}\n");
            peer->flush();
        };
        send({"\"id\":3,\"data\":false", "\"id\":5,\"data\":25.0", "\"id\":1,\"data\":2.0"});
        QTRY_COMPARE(mpv.PositionMs(), 2000);
        const double before = rig.clock.MonotonicSeconds();
        rig.clock.advance(0.12);
        send({"\"id\":1,\"data\":2.04", "\"id\":1,\"data\":2.08", "\"id\":1,\"data\":2.12"});
        // Read at once, without waiting for the event loop, as a key poll does before it stamps.
        QVERIFY(QTest::qWaitFor([peer] { return peer->bytesToWrite() == 0; }));
        mpv.ReadWaitingReports();
        QCOMPARE(mpv.PositionMs(), 2120);
        const struct {
            double after;
            double position;
        } presses[] = {{0.0, 2.0}, {0.02, 2.02}, {0.05, 2.05}, {0.10, 2.10}, {0.12, 2.12}};
        for (const auto& press : presses)
            QCOMPARE(std::round(mpv.PositionAt(before + press.after) * 1000), press.position * 1000);

        send({"\"id\":1,\"data\":0.5"}); // a jump back, read later still
        rig.clock.advance(0.1);
        QTRY_COMPARE(mpv.PositionMs(), 500);
        QCOMPARE(std::round(mpv.PositionAt(before + 0.21) * 1000), 2160.0); // on from 2.12, one frame
        send({"\"id\":3,\"data\":true"});
        QTRY_VERIFY(mpv.paused());
        QCOMPARE(std::round(mpv.PositionAt(before + 0.05) * 1000), 2000.0);
    }

    // mpv's socket closes when its window is closed or it dies: video mode ends at once, and events go
    // on by the clock instead of the position it stopped at.
    void mpvClosedMidCountEndsVideoModeAtOnce() {
        StepsRig rig;
        QLocalServer fakeMpv;
        QVERIFY(fakeMpv.listen(rig.dir.filePath(u"ipc"_qs)));
        rig.player.Choose(u"/usr/bin/mpv"_qs);
        QVERIFY(rig.player.mpv().ConnectTo(fakeMpv.fullServerName(), 1000));
        QVERIFY(fakeMpv.waitForNewConnection(1000));
        QLocalSocket* peer = fakeMpv.nextPendingConnection();
        peer->write("{\"event\":\"property-change\",\"id\":2,\"data\":\"/v/rat2.mp4\"}\n"
                    "{\"event\":\"property-change\",\"id\":1,\"data\":4.23}\n");
        peer->flush();
        QTRY_COMPARE(rig.player.FilePath(), u"/v/rat2.mp4"_qs);
        rig.desktop.captions = {u"rat2.mp4 - mpv (Kestrelog)"_qs};
        rig.engine->StartRecording();
        rig.steps->OpenVideo();
        QVERIFY(rig.engine->state().videoMode);
        rig.clock.advance(1);
        QCOMPARE(rig.engine->Now(), 0.0); // paused at 4.23

        peer->disconnectFromServer();
        QTRY_VERIFY(!rig.engine->state().videoMode);
        QCOMPARE(rig.lastLines(2), (QStringList{u"Close\t\t\t\t/v/rat2.mp4"_qs, u"Reset\t\t\t\t"_qs}));
        QVERIFY(rig.view.calls.contains(u"video caption 0"_qs));
        QVERIFY(rig.stepsView.notices.last().startsWith(u"Плеер закрыт"_qs));
        rig.clock.advance(1.5);
        QCOMPARE(rig.engine->Now(), 1.5);
    }

    // mpv is known by its socket alone: on a busy machine (here: 3 s before it even starts) the open
    // waits for it however long it loads, the panel saying so, and no click starts a second one. No
    // window of it is visible here, as with a native Wayland window.
    void aSlowMpvIsWaitedForByItsSocketAndStartedOnce() {
        StepsRig rig;
        const QString starts = rig.dir.filePath(u"starts"_qs);
        const QString script = rig.dir.filePath(u"mpv"_qs);
        QFile file(script);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("#!/bin/sh\necho started >> '%1'\n/bin/sleep 3\n"
                                  "exec /usr/bin/mpv --vo=null --ao=null \"$@\"\n")
                       .arg(starts)
                       .toUtf8());
        file.close();
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
        rig.store.settings.VideoPlayerEXE = script;
        rig.stepsView.realWaits = true;
        rig.steps->OpenPlayerConnection();
        rig.engine->StartRecording();

        rig.steps->StartPlayer();
        rig.steps->StartPlayer();
        rig.steps->OpenVideo();
        const qint64 mpv = rig.player.mpv().processId();
        QVERIFY(rig.player.Connected());
        QVERIFY(rig.engine->state().videoMode);
        QVERIFY(rig.stepsView.notices.contains(u"плеер запускается..."_qs));
        QCOMPARE(rig.stepsView.notices.last(), QString());
        rig.steps->OpenVideo();
        rig.steps->StartPlayer();
        QFile log(starts);
        QVERIFY(log.open(QIODevice::ReadOnly));
        QCOMPARE(log.readAll(), QByteArray("started\n"));
        ::kill(pid_t(mpv), SIGTERM);
        QTRY_VERIFY_WITH_TIMEOUT(!rig.engine->state().videoMode, 10000);
    }

    void startingThePlayer() {
        StepsRig rig;
        rig.steps->OpenPlayerConnection();
        // Nowhere to be found: the location dialog; nothing chosen, nothing started.
        rig.steps->StartPlayer();
        QCOMPARE(rig.stepsView.locateShown, 1);
        QVERIFY(rig.launcher.started.isEmpty());

        // The user points at a player; it starts under the loading caption, with its web interface.
        const QString chosen = rig.dir.filePath(u"mpc-hc64.exe"_qs);
        QFile(chosen).open(QIODevice::WriteOnly);
        rig.stepsView.playersChosen = 1;
        rig.stepsView.onLocate = [&] { rig.store.settings.VideoPlayerEXE = chosen; };
        rig.steps->StartPlayer();
        QCOMPARE(rig.launcher.started, QStringList{chosen});
        // It never answers (the fake starts nothing): said, and asked again.
        QCOMPARE(rig.stepsView.problems.last(), u"Плеер не отвечает: "_qs + chosen);
        QCOMPARE(rig.stepsView.captions,
                 (QStringList{u"Загрузка Media Player Classic...  -  Kestrelog"_qs, QString()}));
        QVERIFY(!rig.player.usesMpv());

        // The program folder's player is taken and kept in the settings when the setting names nothing.
        rig.stepsView.onLocate = nullptr;
        rig.store.settings.VideoPlayerEXE = u"   "_qs;
        rig.installPlayer();
        rig.steps->StartPlayer();
        QCOMPARE(rig.store.settings.VideoPlayerEXE, rig.dir.filePath(u"program/MPC/mpc-hc.exe"_qs));
        QCOMPARE(rig.stepsView.locateShown, 4);
    }

    // A player the settings name that is gone, or a file that is no program, is never passed over in
    // silence: the location dialog says what went wrong and asks again.
    void aMissingOrBrokenPlayerIsToldAndAskedFor() {
        StepsRig rig;
        QFile mpv(rig.dir.filePath(u"bin/mpv"_qs)); // on the PATH, but never to be taken in its place
        QDir().mkpath(rig.dir.filePath(u"bin"_qs));
        QVERIFY(mpv.open(QIODevice::WriteOnly));
        mpv.setPermissions(mpv.permissions() | QFileDevice::ExeOwner);
        qputenv("PATH", rig.dir.filePath(u"bin"_qs).toLocal8Bit());
        rig.store.settings.VideoPlayerEXE = u"/nowhere/mpc-hc.exe"_qs;
        rig.steps->StartPlayer();
        QCOMPARE(rig.stepsView.problems, QStringList{u"Плеер не найден: /nowhere/mpc-hc.exe"_qs});
        QVERIFY(rig.launcher.started.isEmpty());

        // A text file chosen as mpv does not start: said, asked again, and the next choice starts.
        const QString text = rig.dir.filePath(u"mpv"_qs);
        QFile notes(text);
        QVERIFY(notes.open(QIODevice::WriteOnly) && notes.write("notes\n") > 0);
        notes.close();
        const QString player = rig.dir.filePath(u"mpc-hc64.exe"_qs);
        QFile(player).open(QIODevice::WriteOnly);
        rig.store.settings.VideoPlayerEXE = text;
        rig.stepsView.playersChosen = 1;
        rig.stepsView.onLocate = [&] { rig.store.settings.VideoPlayerEXE = player; };
        rig.steps->StartPlayer();
        QCOMPARE(rig.stepsView.problems.mid(1),
                 (QStringList{u"Плеер не запускается: "_qs + text, u"Плеер не отвечает: "_qs + player}));
        QCOMPARE(rig.launcher.started, QStringList{player});
    }

    // A program that starts but never answers (no player, or its web interface off) is said, and the
    // location dialog asks again; given up there, the open ends with nothing sent.
    void aPlayerThatNeverAnswersIsToldAndAskedFor() {
        StepsRig rig;
        rig.installPlayer();
        rig.server.close();
        rig.steps->OpenPlayerConnection();
        rig.engine->StartRecording();
        rig.steps->OpenVideo();
        QCOMPARE(rig.launcher.started.size(), 1);
        QCOMPARE(rig.stepsView.problems,
                 QStringList{u"Плеер не отвечает: "_qs + rig.dir.filePath(u"program/MPC/mpc-hc.exe"_qs)});
        QVERIFY(!rig.engine->state().videoMode);
        QCOMPARE(rig.stepsView.waitedMs, 500 + 11 * 100);
        QVERIFY(rig.commandsSent().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestPlayerSteps)
#include "tst_player_steps.moc"
