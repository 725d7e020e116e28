// The mpv client against the real player, headless, on a 25 fps test video made here with ffmpeg:
// opening a file, play and pause, exact frame steps, speed, back to the start, and the player quitting.

#include "MpvPlayer.h"
#include "SystemClock.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

class TestMpvPlayer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        m_video = m_dir.filePath(u"test video.mp4"_qs);
        QProcess ffmpeg;
        ffmpeg.start(u"ffmpeg"_qs, {u"-loglevel"_qs, u"error"_qs, u"-f"_qs, u"lavfi"_qs, u"-i"_qs,
                                    u"testsrc=duration=10:size=160x120:rate=25"_qs, u"-pix_fmt"_qs,
                                    u"yuv420p"_qs, u"-c:v"_qs, u"libx264"_qs, u"-g"_qs, u"25"_qs, m_video});
        QVERIFY(ffmpeg.waitForFinished(60000));
        QCOMPARE(ffmpeg.exitCode(), 0);
        // The arguments the program starts mpv with, headless.
        m_socket = m_dir.filePath(u"ipc"_qs);
        m_mpv.start(u"mpv"_qs,
                    MpvPlayer::Arguments(m_socket) + QStringList{u"--vo=null"_qs, u"--ao=null"_qs});
        QVERIFY(m_mpv.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(m_socket), 10000);
    }

    void cleanupTestCase() {
        if (m_mpv.state() != QProcess::NotRunning) {
            m_mpv.kill();
            m_mpv.waitForFinished();
        }
    }

    void playerCommands() {
        MpvPlayer player(m_clock);
        QVERIFY(player.ConnectTo(m_socket, 3000));
        QVERIFY(player.Connected());

        player.OpenFile(m_video);
        QTRY_COMPARE(player.FilePath(), m_video);
        QCOMPARE(player.TakeOpenedFile(), m_video);
        QCOMPARE(player.TakeOpenedFile(), QString());
        QVERIFY(player.paused());
        QCOMPARE(player.PositionMs(), 0);

        // Frame steps move exactly one frame of 1/25 s and stay paused. A step sent while the file is
        // still loading is dropped: the first one is repeated until the player takes it.
        for (int attempt = 0; attempt < 10 && player.PositionMs() == 0; ++attempt) {
            player.SendCommand(Player::NextFrame);
            QTest::qWait(1000);
        }
        QCOMPARE(player.PositionMs(), 40);
        for (int step = 2; step <= 3; ++step) {
            player.SendCommand(Player::NextFrame);
            QTRY_COMPARE(player.PositionMs(), 40 * step);
        }
        player.SendCommand(Player::PreviousFrame);
        QTRY_COMPARE(player.PositionMs(), 80);
        QVERIFY(player.paused());

        player.SendCommand(Player::Faster);
        QTRY_COMPARE(player.speed(), 2.0);
        player.SendCommand(Player::Slower);
        player.SendCommand(Player::Slower);
        QTRY_COMPARE(player.speed(), 0.5);
        player.SendCommand(Player::Faster);
        QTRY_COMPARE(player.speed(), 1.0);

        player.SendCommand(Player::Play);
        QTRY_VERIFY(!player.paused());
        QTRY_VERIFY(player.PositionMs() > 400);
        // While it plays, the frame a key's press saw lies between the last reported frame and the next.
        const double now = m_clock.MonotonicSeconds();
        const double seen = player.PositionAt(now);
        QVERIFY2(seen >= player.PositionMs() / 1000.0 - 0.0005 &&
                     seen <= player.PositionMs() / 1000.0 + 0.0405,
                 qPrintable(QString::number(seen)));
        player.SendCommand(Player::Pause);
        QTRY_VERIFY(player.paused());
        player.SendCommand(Player::PlayPause);
        QTRY_VERIFY(!player.paused());

        // Back to the start, paused, the file still loaded.
        player.SendCommand(Player::Stop);
        QTRY_VERIFY(player.paused());
        QTRY_COMPARE(player.PositionMs(), 0);
        QCOMPARE(player.FilePath(), m_video);
        player.SendCommand(Player::QuickOpen); // mpv has no dialog of its own: nothing happens
        QVERIFY(!player.HasOpenDialog());
    }

    // On a Wayland desktop with an X display mpv is kept from the Wayland socket: it opens an X11 window
    // the program can see keys in and find; its own output choice (accelerated on X11) stays. Without an
    // X display it keeps Wayland, the only desktop there is.
    void theEnvironmentMakesMpvAnX11Client_data() {
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("wayland");
        QTest::addColumn<bool>("keepsWayland");
        QTest::newRow("Xwayland") << u":0"_qs << u"wayland-1"_qs << false;
        QTest::newRow("X11 only") << u":1"_qs << QString() << false;
        QTest::newRow("Wayland only") << QString() << u"wayland-0"_qs << true;
    }
    void theEnvironmentMakesMpvAnX11Client() {
        QFETCH(QString, display);
        QFETCH(QString, wayland);
        QFETCH(bool, keepsWayland);
        QProcessEnvironment desktop;
        desktop.insert(u"HOME"_qs, u"/home/lab"_qs);
        if (!display.isEmpty())
            desktop.insert(u"DISPLAY"_qs, display);
        if (!wayland.isEmpty())
            desktop.insert(u"WAYLAND_DISPLAY"_qs, wayland);
        const QProcessEnvironment started = MpvPlayer::Environment(desktop);
        QCOMPARE(started.contains(u"WAYLAND_DISPLAY"_qs), keepsWayland && !wayland.isEmpty());
        QCOMPARE(started.value(u"DISPLAY"_qs), display);
        QCOMPARE(started.value(u"HOME"_qs), u"/home/lab"_qs);
        QVERIFY(!MpvPlayer::Arguments(u"/s"_qs).join(u' ').contains(u"--vo="_qs));
    }

    void thePlayerQuitting() {
        MpvPlayer player(m_clock);
        QVERIFY(player.ConnectTo(m_socket, 3000));
        QTRY_COMPARE(player.FilePath(), m_video); // a file already open is reported to a new client too
        m_mpv.terminate();
        QVERIFY(m_mpv.waitForFinished(5000));
        QTRY_VERIFY(!player.Connected());
        player.Poll();
        QVERIFY(!player.Connected());
        player.SendCommand(Player::Play); // nothing to send to
        QCOMPARE(player.FilePath(), m_video);
    }

private:
    QTemporaryDir m_dir;
    QString m_video;
    QString m_socket;
    QProcess m_mpv;
    SystemClock m_clock;
};

QTEST_GUILESS_MAIN(TestMpvPlayer)
#include "tst_mpv_player.moc"
