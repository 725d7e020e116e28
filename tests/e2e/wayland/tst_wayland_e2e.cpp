// kestrelog on a Wayland desktop, as labs have it: an X11 client of the session's Xwayland, keys from the
// compositor (a virtual keyboard, as a real one), and native Wayland windows beside it. A count is scored
// while kestrelog's own window has the focus; mid-hold, a native window (foot) takes it, where an X11
// client sees no keys at all. The hold must end when the focus left — not stay "held" until the key is
// next seen — and keys typed into the native window must not enter the record. Then video mode: the mpv
// the program starts must be an X11 client of the session (so its window is found and keys pressed in it
// count), and one click on the open button starts one player. Runs inside sway-session.sh.

#include "KestrelogDriver.h"
#include "SwaySession.h"
#include "VideoScoring.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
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
        QVERIFY(WriteMpvConfig()); // mpv chooses its own output, as on a lab's desktop
        m_video = MakeTestVideo();
        QVERIFY(!m_video.isEmpty());
    }


    void aHoldEndsWhenANativeWindowTakesTheFocus() {
        QVERIFY2(!m_kestrelog.startAndWaitForLauncher().isEmpty(), qPrintable(m_kestrelog.describeScreen()));
        QVERIFY(m_session.waitForFocusedShell(QStringLiteral("xwayland")));
        QVERIFY(m_kestrelog.startCount({KeyCode::R, KeyCode::K1}));
        QVERIFY(m_kestrelog.tap(KeyCode::B, 300));

        QVERIFY(m_session.keyDown(KeyCode::A));
        QThread::msleep(1000);
        QVERIFY(m_session.startInSession(QStringLiteral("foot -T native-terminal sleep 60")));
        QVERIFY(m_session.waitForFocusedShell(QStringLiteral("xdg_shell")));
        QThread::msleep(1500);
        QVERIFY(m_session.keyUp(KeyCode::A)); // released in the native window
        QVERIFY(m_kestrelog.tap(KeyCode::B, 300));

        QVERIFY(m_session.closeInSession(QStringLiteral("[app_id=foot]")));
        const QString recording = m_kestrelog.waitForWindow(QStringLiteral("^Регистрация поведения"));
        QVERIFY(m_session.focusWindow(recording.toULong()));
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
        QVERIFY(m_kestrelog.tap(KeyCode::Return, 500));
        QVERIFY2(m_kestrelog.waitForWindowGone(dialog), qPrintable(m_kestrelog.describeScreen()));
        QTRY_VERIFY_WITH_TIMEOUT(m_kestrelog.windowName(recording).endsWith(u"  VIDEO"_qs), 30000);
        QCOMPARE(PlayerSockets().size(), 1);

        QuitPlayers(); // while the program still keeps their sockets
        m_kestrelog.process()->terminate();
        QVERIFY(m_kestrelog.process()->waitForFinished(15000));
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

    SwaySession& m_session;
    KestrelogDriver m_kestrelog;
    QString m_video;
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
