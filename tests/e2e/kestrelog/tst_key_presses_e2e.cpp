// Key presses as a hand makes them, and the times the record gives them:
// - taps made at known moments (the test's own XTest presses) are stamped at their own time relative to
//   the Enter that started the count, not at the 50 ms poll that noticed them;
// - long holds with the X server's key auto-repeat on, as on every desktop: the focused recording window
//   then gets repeated release/press pairs for a held key, and a hold must stay one press all the same —
//   one line with the whole duration, a toggle switched once.
// The timing errors are printed for the record.

#include "KestrelogDriver.h"
#include "SyntheticKeyboard.h"
#include "XvfbTestMain.h"

#include <QProcess>
#include <QTest>
#include <QThread>

#include <algorithm>

class TestKeyPressesEndToEnd : public QObject {
    Q_OBJECT
public:
    explicit TestKeyPressesEndToEnd(XvfbSession& xvfb) : m_xvfb(xvfb), m_kestrelog(xvfb) {}

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_xvfb.startWindowManager());
        QVERIFY(m_kestrelog.prepare());
        QVERIFY(m_keys.isOpen());
        // The desktop default: repeat after 660 ms, 25 times a second.
        QVERIFY(m_xvfb.run(QStringLiteral("xset"), {QStringLiteral("r"), QStringLiteral("on")}));
        QVERIFY(m_xvfb.run(QStringLiteral("xset"), {QStringLiteral("r"), QStringLiteral("rate"),
                                                    QStringLiteral("660"), QStringLiteral("25")}));
    }

    void recordTapsAndLongHolds() {
        QVERIFY(!m_kestrelog.startAndWaitForLauncher().isEmpty());
        QVERIFY(m_kestrelog.openPressEnterPanel({KeyCode::R, KeyCode::K1}));
        const double countStart = m_keys.press(KeyCode::Return);
        QThread::msleep(60);
        m_keys.release(KeyCode::Return);
        QThread::msleep(500);
        // Taps of a point event at irregular moments, each held as a hand holds a key.
        for (int gap : {130, 310, 90, 470, 205, 150, 620, 75, 260, 330}) {
            m_tapTimes << m_keys.press(KeyCode::B) - countStart;
            QThread::msleep(50);
            m_keys.release(KeyCode::B);
            QThread::msleep(static_cast<unsigned long>(gap));
        }
        // The recording window has the keyboard, as after a click on it: the repeats reach its key events.
        const QString recording = m_kestrelog.waitForWindow(QStringLiteral("^Регистрация поведения"));
        QVERIFY(m_xvfb.focusWindow(recording.toULong()));
        for (int i = 0; i < 3; ++i)
            QVERIFY(m_kestrelog.tap(KeyCode::A, 400, 3000)); // a duration command
        QVERIFY(m_kestrelog.tap(KeyCode::C, 400, 2500));     // a toggle
        QVERIFY(m_kestrelog.tap(KeyCode::Z, 400, 3000));     // no command: registered all the same
        QVERIFY(m_kestrelog.tap(KeyCode::S, 400, 2000));
        QVERIFY(m_kestrelog.saveRecord({KeyCode::E, KeyCode::K1}));
        QVERIFY(m_kestrelog.tap(KeyCode::F5, 1200));
        QVERIFY(m_kestrelog.clickExit(m_kestrelog.waitForWindow(QStringLiteral("^Kestrelog$"))));
        QVERIFY2(m_kestrelog.process()->waitForFinished(15000),
                 "kestrelog did not end after its exit button");
        m_rows = KestrelogDriver::recordRows(QStringLiteral("e1.txt"));
        QVERIFY(!m_rows.isEmpty());
        QCOMPARE(m_rows[0][0], QByteArray("Reset"));
    }

    void tapsAreStampedAtTheirOwnTime() {
        const auto taps = rowsOf("B");
        QCOMPARE(taps.size(), m_tapTimes.size());
        QList<double> errors;
        for (int n = 0; n < taps.size(); ++n)
            errors << taps[n][2].toDouble() - m_tapTimes[n];
        QStringList each;
        for (double error : errors)
            each << QString::number(error * 1000, 'f', 1);
        qInfo("clock errors, ms: %s", qPrintable(each.join(u' ')));
        const auto [least, most] = std::minmax_element(errors.begin(), errors.end());
        qInfo("clock: %d taps, recorded minus true time from %+.1f to %+.1f ms (records are in 10 ms steps)",
              int(errors.size()), *least * 1000, *most * 1000);
        // Within 10 ms, and the half step of the record's rounding.
        for (double error : errors)
            QVERIFY2(qAbs(error) <= 0.015, qPrintable(QString::number(error)));
    }

    void longHoldsAreOnePressEach() {
        QString all;
        for (const auto& row : m_rows)
            all += QString::fromLatin1(row.join(' ')) + u'\n';
        // Reset, the taps, six holds, Exit.
        QVERIFY2(m_rows.size() == 1 + m_tapTimes.size() + 6 + 1, qPrintable(all));
        const struct {
            const char* key;
            double held;
        } holds[] = {{"A", 3.0}, {"A", 3.0}, {"A", 3.0}, {"C", 0}, {"Z", 3.0}, {"S", 2.0}};
        const int first = 1 + int(m_tapTimes.size());
        for (int n = 0; n < 6; ++n) {
            const QList<QByteArray>& row = m_rows[first + n];
            QCOMPARE(row[0], QByteArray(holds[n].key));
            if (holds[n].held > 0)
                QVERIFY2(qAbs(row[3].toDouble() - holds[n].held) <= 0.1, qPrintable(all));
            else
                QCOMPARE(row[3], QByteArray("ON"));
        }
        QCOMPARE(m_rows.last()[0], QByteArray("Exit"));
    }

private:
    QList<QList<QByteArray>> rowsOf(const char* key) const {
        QList<QList<QByteArray>> rows;
        for (const auto& row : m_rows)
            if (row[0] == key)
                rows << row;
        return rows;
    }

    XvfbSession& m_xvfb;
    KestrelogDriver m_kestrelog;
    SyntheticKeyboard m_keys;
    QList<double> m_tapTimes;
    QList<QList<QByteArray>> m_rows;
};

KESTREL_XVFB_TEST_MAIN(TestKeyPressesEndToEnd)
#include "tst_key_presses_e2e.moc"
