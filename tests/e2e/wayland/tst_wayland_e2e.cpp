// kestrelog on a Wayland desktop, as labs have it: an X11 client of the session's Xwayland, keys from the
// compositor (a virtual keyboard, as a real one), and native Wayland windows beside it. A count is scored
// while kestrelog's own window has the focus; mid-hold, a native window (foot) takes it, where an X11
// client sees no keys at all. The hold must end when the focus left — not stay "held" until the key is
// next seen — keys typed into the native window must not enter the record, and the recording and
// background windows must say that keys are not seen until kestrelog has the focus again. Then video
// mode: the mpv the program starts must be an X11 client of the session (so its window is found and keys
// pressed in it count), one click on the open button starts one player, and a count scored from the
// video has the video's times. Runs inside sway-session.sh.

#include "KestrelogDriver.h"
#include "SwaySession.h"
#include "VideoScoring.h"

#include <QCoreApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cstdio>

class TestWaylandEndToEnd : public QObject {
    Q_OBJECT
public:
    explicit TestWaylandEndToEnd(SwaySession& session) : m_session(session), m_kestrelog(session) {}

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_kestrelog.prepare());
        QVERIFY(ShowVideoPanelAtFirstStart(m_kestrelog.programFolder()));
        // mpv chooses its own output, as on a lab's desktop; a small window keeps its drawing, in
        // software here, from taking the machine.
        QVERIFY(WriteMpvConfig("geometry=320x240\n"));
        m_video = MakeTestVideo();
        QVERIFY(!m_video.isEmpty());
    }

    void aHoldEndsWhenANativeWindowTakesTheFocus() {
        const QString launcher = m_kestrelog.startAndWaitForLauncher();
        QVERIFY2(!launcher.isEmpty(), qPrintable(m_kestrelog.describeScreen()));
        QVERIFY(m_session.waitForFocusedShell(QStringLiteral("xwayland")));
        QVERIFY(m_kestrelog.startCount({KeyCode::R, KeyCode::K1}));
        QVERIFY(m_kestrelog.tap(KeyCode::B, 300));
        const QString recording = m_kestrelog.waitForWindow(QStringLiteral("^Регистрация поведения"));
        // The background window covers the screen behind the count; the launcher stays beside it.
        const QString background = LargestWindowNamed(QStringLiteral("^Kestrelog$"));
        QVERIFY2(!background.isEmpty() && background != launcher, qPrintable(m_kestrelog.describeScreen()));
        const QList<QString> windows{recording, background};
        QList<int> seenWarning;
        for (const QString& window : windows)
            seenWarning << WarningPixels(window);
        QVERIFY2(!seenWarning.contains(-1), "no picture of the recording or background window");
        qInfo("warning-coloured pixels before the focus moves: recording %d, background %d", seenWarning[0],
              seenWarning[1]);

        QVERIFY(m_session.keyDown(KeyCode::A));
        QThread::msleep(1000);
        QVERIFY(m_session.startInSession(QStringLiteral("foot -T native-terminal sleep 60")));
        QVERIFY(m_session.waitForFocusedShell(QStringLiteral("xdg_shell")));
        // Both windows say that keys are not seen, in the warning colour, while foot has the focus.
        for (int n = 0; n < windows.size(); ++n)
            QTRY_VERIFY2_WITH_TIMEOUT(WarningPixels(windows[n]) >= seenWarning[n] + kNoticePixels,
                                      qPrintable(u"no notice in "_qs + m_kestrelog.windowName(windows[n])),
                                      5000);
        QVERIFY(m_session.keyUp(KeyCode::A)); // released in the native window
        QVERIFY(m_kestrelog.tap(KeyCode::B, 300));

        QVERIFY(m_session.closeInSession(QStringLiteral("[app_id=foot]")));
        QVERIFY(m_session.focusWindow(recording.toULong()));
        const auto noticeGone = [&](int n) {
            const int pixels = WarningPixels(windows[n]);
            return pixels >= 0 && pixels <= seenWarning[n];
        };
        for (int n = 0; n < windows.size(); ++n)
            QTRY_VERIFY2_WITH_TIMEOUT(
                noticeGone(n), qPrintable(u"the notice stays in "_qs + m_kestrelog.windowName(windows[n])),
                5000);
        QVERIFY(m_kestrelog.tap(KeyCode::S, 300, 500));
        QVERIFY(m_kestrelog.saveRecord({KeyCode::E, KeyCode::K1}));
        QVERIFY(m_kestrelog.leaveFromLauncher());

        const QList<QList<QByteArray>> rows = KestrelogDriver::recordRows(QStringLiteral("e1.txt"));
        QString all;
        for (const auto& row : rows)
            all += QString::fromLatin1(row.join(' ')) + u'\n';
        QVERIFY2(rows.size() == 5,
                 qPrintable(all)); // Reset, B, A, S, Exit: the B typed into foot is not there
        QCOMPARE(rows[1][0], QByteArray("B"));
        QCOMPARE(rows[2][0], QByteArray("A"));
        // Held 1 s in kestrelog, then the focus moved (the time foot takes to open counts with it).
        const double held = rows[2][3].toDouble();
        QVERIFY2(held >= 0.9 && held < 2.4, qPrintable(all));
        QCOMPARE(rows[3][0], QByteArray("S"));
        QVERIFY2(qAbs(rows[3][3].toDouble() - 0.5) <= 0.1, qPrintable(all));
        QCOMPARE(rows[4][0], QByteArray("Exit"));
    }

    void videoModeWithTheMpvTheProgramStarts() {
        QVERIFY(!m_kestrelog.startAndWaitForLauncher().isEmpty());
        QVERIFY(m_kestrelog.openPressEnterPanel({KeyCode::R, KeyCode::K2}));
        const QString recording = m_kestrelog.waitForWindow(QStringLiteral("^Регистрация поведения"));
        QVERIFY(!recording.isEmpty());
        // The open button, the first of the video panel at the bottom left of the recording window.
        QByteArray geometry;
        QVERIFY(m_session.run(u"xdotool"_qs, {u"getwindowgeometry"_qs, recording}, &geometry));
        const int height = QRegularExpression(QStringLiteral("Geometry: \\d+x(\\d+)"))
                               .match(QString::fromLatin1(geometry))
                               .captured(1)
                               .toInt();
        QVERIFY(m_kestrelog.click(recording, 8 + 16, height - 24));
        const QString dialog = m_kestrelog.waitForWindow(QStringLiteral("^Открыть видео файл$"));
        QVERIFY2(!dialog.isEmpty(), qPrintable(m_kestrelog.describeScreen()));
        // The dialog comes once mpv answers, its window may map later and take the focus: the observer
        // clicks the dialog once the player is up. mpv must have come up as an X11 client.
        QVERIFY2(!m_kestrelog.waitForWindow(QStringLiteral("mpv \\(Kestrelog\\)$")).isEmpty(),
                 qPrintable(m_kestrelog.describeScreen()));
        QCOMPARE(ShellOf(QStringLiteral("mpv (Kestrelog)")), QStringLiteral("xwayland"));
        QVERIFY(m_session.focusWindow(dialog.toULong()));
        QVERIFY(m_kestrelog.typeKeys({KeyCode::R, 38, KeyCode::T, KeyCode::K1, 60, 58, 33, 13})); // rat1.mp4
        // Enter closes the dialog while it is down: its release goes to the window sway focuses next
        // (mpv's), and the program must go on all the same.
        QVERIFY(m_kestrelog.tap(KeyCode::Return, 500));
        QVERIFY2(m_kestrelog.waitForWindowGone(dialog), qPrintable(m_kestrelog.describeScreen()));
        QTRY_VERIFY_WITH_TIMEOUT(m_kestrelog.windowName(recording).endsWith(u"  VIDEO"_qs), 30000);
        QCOMPARE(PlayerSockets().size(), 1);
        MpvProbe probe;
        QVERIFY(probe.ConnectTo(PlayerSockets().constFirst()));
        QTRY_COMPARE_WITH_TIMEOUT(probe.get("path").toString(), m_video, 30000);
        QTRY_COMPARE_WITH_TIMEOUT(probe.get("pause").toBool(), true, 30000);

        // Enter in the recording window starts the count and the playback; taps and a hold follow, each
        // pressed where the test knows the frame.
        QVERIFY(m_session.focusWindow(recording.toULong()));
        QVERIFY(m_kestrelog.tap(KeyCode::Return, 0, 100));
        QTRY_COMPARE_WITH_TIMEOUT(probe.get("pause").toBool(), false, 30000);
        QThread::msleep(700);
        struct Press {
            const char* key;
            double pressed;
            double released;
        };
        QList<Press> truth;
        for (int gap : {230, 410, 170, 520}) {
            const bool hold = truth.size() == 2;
            const int key = hold ? KeyCode::A : KeyCode::B;
            QVERIFY(m_session.keyDown(key));
            const double pressed = probe.get("time-pos").toDouble();
            QThread::msleep(hold ? 400 : 60);
            QVERIFY(m_session.keyUp(key));
            truth << Press{hold ? "A" : "B", pressed, probe.get("time-pos").toDouble()};
            QThread::msleep(static_cast<unsigned long>(gap));
        }
        QVERIFY(m_kestrelog.saveRecord({KeyCode::V, KeyCode::K1}));
        QuitPlayers(); // while the program still keeps their sockets
        QVERIFY2(m_kestrelog.leaveFromLauncher(), qPrintable(m_kestrelog.describeScreen()));

        const QList<QList<QByteArray>> rows = KestrelogDriver::recordRows(QStringLiteral("v1.txt"));
        QString all;
        for (const auto& row : rows)
            all += QString::fromUtf8(row.join(' ')) + u'\n';
        all += u"mpv's positions at the presses and releases:"_qs;
        for (const Press& press : truth)
            all += QStringLiteral(" %1 %2-%3")
                       .arg(QLatin1String(press.key))
                       .arg(press.pressed)
                       .arg(press.released);
        all += u'\n';
        QVERIFY2(rows.size() >= 2 + truth.size(), qPrintable(all));
        QCOMPARE(rows[0], (QList<QByteArray>{"Open", "", "", "", m_video.toUtf8()}));
        QCOMPARE(rows[1][0], QByteArray("Reset"));
        const double start = rows[1][2].toDouble(); // the video position at the start of the count
        QStringList errors;
        for (int n = 0; n < truth.size(); ++n) {
            const QList<QByteArray>& row = rows.value(2 + n);
            QCOMPARE(row.value(0), QByteArray(truth[n].key));
            QList<double> each{row[2].toDouble() + start - truth[n].pressed};
            if (row[0] == "A")
                each << row[2].toDouble() + row[3].toDouble() + start - truth[n].released;
            for (double error : each) {
                errors << QString::number(error * 1000, 'f', 0);
                // Within one frame, and the half step of the record's rounding of the time and of the start.
                QVERIFY2(qAbs(error) <= 0.04 + 0.01, qPrintable(all + errors.join(u' ')));
            }
        }
        qInfo("video under sway, recorded minus true position, ms: %s", qPrintable(errors.join(u' ')));
    }

private:
    // "xwayland" or "xdg_shell": how the window whose title ends so is a client of sway.
    QString ShellOf(const QString& title) const {
        QByteArray tree;
        if (!m_session.run(u"swaymsg"_qs, {u"-t"_qs, u"get_tree"_qs}, &tree))
            return QString();
        const std::function<QString(const QJsonObject&)> find = [&](const QJsonObject& node) {
            if (node.value(u"name"_qs).toString().endsWith(title))
                return node.value(u"shell"_qs).toString();
            for (const char* children : {"nodes", "floating_nodes"})
                for (const QJsonValue& child : node.value(QLatin1String(children)).toArray()) {
                    const QString shell = find(child.toObject());
                    if (!shell.isEmpty())
                        return shell;
                }
            return QString();
        };
        return find(QJsonDocument::fromJson(tree).object());
    }

    QString LargestWindowNamed(const QString& pattern) const {
        QString largest;
        int largestArea = 0;
        for (const QString& window : m_session.windowsNamed(pattern)) {
            QByteArray geometry;
            m_session.run(u"xdotool"_qs, {u"getwindowgeometry"_qs, window}, &geometry);
            const QRegularExpressionMatch size = QRegularExpression(QStringLiteral("Geometry: (\\d+)x(\\d+)"))
                                                     .match(QString::fromLatin1(geometry));
            const int area = size.captured(1).toInt() * size.captured(2).toInt();
            if (area > largestArea) {
                largest = window;
                largestArea = area;
            }
        }
        return largest;
    }

    // Pixels of the skin's warning colour (yellow) in the left half of a window, from a picture of it; -1
    // without one. The notice that keys are not seen is drawn in it there; the recording window's clock,
    // in the same yellow, keeps to the right.
    int WarningPixels(const QString& window) const {
        const QString file = m_pictures.filePath(window + u".png"_qs);
        if (!m_session.run(u"import"_qs, {u"-window"_qs, window, file}))
            return -1;
        const QImage picture = QImage(file).convertToFormat(QImage::Format_RGB32);
        if (picture.isNull())
            return -1;
        int count = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width() / 2; ++x) {
                const QRgb pixel = picture.pixel(x, y);
                count += qRed(pixel) >= 200 && qGreen(pixel) >= 200 && qBlue(pixel) <= 80;
            }
        return count;
    }

    // The notice, even in the recording window's small print, has more yellow there than this (about
    // 160 pixels in the recording window and 900 in the background window).
    static constexpr int kNoticePixels = 100;

    SwaySession& m_session;
    KestrelogDriver m_kestrelog;
    QString m_video;
    QTemporaryDir m_pictures;
};

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    SwaySession session;
    if (!session.open()) {
        std::fprintf(stderr, "no Wayland session to test in: %s\n", qPrintable(session.errorString()));
        return 1;
    }
    TestWaylandEndToEnd test(session);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_wayland_e2e.moc"
