// kestrelog on a Wayland desktop, as labs have it: an X11 client of the session's Xwayland, keys from the
// compositor (a virtual keyboard, as a real one), and native Wayland windows beside it. A count is scored
// while kestrelog's own window has the focus; mid-hold, a native window (foot) takes it, where an X11
// client sees no keys at all. The hold must end when the focus left — not stay "held" until the key is
// next seen — and keys typed into the native window must not enter the record. Runs inside
// sway-session.sh.

#include "KestrelogDriver.h"
#include "SwaySession.h"

#include <QCoreApplication>
#include <QTest>
#include <QThread>

#include <cstdio>

class TestWaylandEndToEnd : public QObject {
    Q_OBJECT
public:
    explicit TestWaylandEndToEnd(SwaySession& session) : m_session(session), m_kestrelog(session) {}

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_kestrelog.prepare()); }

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

private:
    SwaySession& m_session;
    KestrelogDriver m_kestrelog;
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
