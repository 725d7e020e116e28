// Scoring from a video, as a person does it: the launcher, a recording, the recording window's open
// button starts mpv (found on the PATH) and asks for the video, Enter starts the count and the playback,
// command keys are pressed while it plays, the record is saved; then mpv is closed mid-count, which
// ends video mode at once. The truth of each press is mpv's own `time-pos`, read by the test through its own
// connection to the same player at the moment it presses the key; the errors are printed.
//
// With KESTREL_SCREENSHOT_DIR set it leaves a picture of the recording window over mpv there
// (docs/video).

#include "KestrelogDriver.h"
#include "SyntheticKeyboard.h"
#include "VideoScoring.h"
#include "XvfbTestMain.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QThread>

#include <algorithm>

class TestVideoEndToEnd : public QObject {
    Q_OBJECT
public:
    explicit TestVideoEndToEnd(XvfbSession& xvfb) : m_xvfb(xvfb), m_kestrelog(xvfb) {}

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_xvfb.startWindowManager());
        QVERIFY(m_kestrelog.prepare());
        QVERIFY(m_keys.isOpen());
        QVERIFY(!QStandardPaths::findExecutable(QStringLiteral("mpv")).isEmpty());
        QVERIFY(ShowVideoPanelAtFirstStart(m_kestrelog.programFolder()));
        // Xvfb has no GPU: mpv draws with plain X11.
        QVERIFY(WriteMpvConfig("vo=x11\n"));
        m_video = MakeTestVideo();
        QVERIFY(!m_video.isEmpty());
    }

    void cleanupTestCase() { QuitPlayers(); }

    void scoreFromAVideo() {
        QVERIFY(!m_kestrelog.startAndWaitForLauncher().isEmpty());
        QVERIFY(m_kestrelog.openPressEnterPanel({KeyCode::R, KeyCode::K1}));
        m_recording = m_kestrelog.waitForWindow(QStringLiteral("^Регистрация поведения"));
        QVERIFY(!m_recording.isEmpty());

        // The open button: mpv starts, the program asks for the file.
        const QString dialog = openVideoDialog();
        QVERIFY2(!dialog.isEmpty(), "no open-file dialog after the open button");
        QVERIFY(m_kestrelog.typeKeys({KeyCode::R, 38, KeyCode::T, KeyCode::K1, 60, 58, 33, 13})); // rat1.mp4
        QVERIFY(m_kestrelog.tap(KeyCode::Return, 500));
        QVERIFY(m_kestrelog.waitForWindowGone(dialog));
        QTRY_VERIFY_WITH_TIMEOUT(m_kestrelog.windowName(m_recording).endsWith(u"  VIDEO"_qs), 30000);
        QVERIFY2(!m_kestrelog.waitForWindow(QStringLiteral("^rat1.mp4 - mpv \\(Kestrelog\\)$")).isEmpty(),
                 qPrintable(m_kestrelog.describeScreen()));
        QCOMPARE(PlayerSockets().size(), 1);
        QVERIFY(m_probe.ConnectTo(PlayerSockets().constFirst()));
        QTRY_COMPARE_WITH_TIMEOUT(m_probe.get("path").toString(), m_video, 30000);
        QTRY_COMPARE_WITH_TIMEOUT(m_probe.get("pause").toBool(), true, 30000);

        // "Кадр вперёд" held for a second steps about twenty frames.
        const QPoint next = videoButton(3);
        QVERIFY(
            m_xvfb.run(u"xdotool"_qs, {u"mousemove"_qs, u"--window"_qs, m_recording,
                                       QString::number(next.x()), QString::number(next.y()), u"mousedown"_qs,
                                       u"1"_qs, u"sleep"_qs, u"1"_qs, u"mouseup"_qs, u"1"_qs}));
        QThread::msleep(300);
        const double stepped = m_probe.get("time-pos").toDouble();
        qInfo("frame forward held 1 s: %.0f frames", stepped * 25);
        QVERIFY2(stepped >= 16 * 0.04 && stepped <= 24 * 0.04, qPrintable(QString::number(stepped)));

        // Enter starts the count and the playback.
        QVERIFY(m_xvfb.focusWindow(m_recording.toULong()));
        m_keys.press(KeyCode::Return);
        QThread::msleep(60);
        m_keys.release(KeyCode::Return);
        QTRY_COMPARE_WITH_TIMEOUT(m_probe.get("pause").toBool(), false, 30000);
        QThread::msleep(700);
        // Taps of a point event and holds of a duration, each pressed where the test knows the frame.
        for (int gap : {230, 410, 170, 520, 300, 260, 650, 140}) {
            const bool hold = m_truth.size() % 3 == 2;
            const int key = hold ? KeyCode::A : KeyCode::B;
            m_keys.press(key);
            const double pressed = m_probe.get("time-pos").toDouble();
            QThread::msleep(hold ? 400 : 60);
            m_keys.release(key);
            const double released = m_probe.get("time-pos").toDouble();
            m_truth << Press{hold ? "A" : "B", pressed, released};
            QThread::msleep(static_cast<unsigned long>(gap));
        }
        screenshot();

        QVERIFY(m_kestrelog.saveRecord({KeyCode::V, KeyCode::K1}));
        m_rows = KestrelogDriver::recordRows(QStringLiteral("v1.txt"));
        QVERIFY(!m_rows.isEmpty());

        // mpv closed mid-count: video mode ends at once, and the next taps go on the computer's clock
        // instead of the position the player stopped at.
        m_probe.request({QStringLiteral("quit")});
        QTRY_VERIFY_WITH_TIMEOUT(!m_kestrelog.windowName(m_recording).endsWith(u"  VIDEO"_qs), 30000);
        for (int tap = 0; tap < 2; ++tap) {
            m_keys.press(KeyCode::B);
            QThread::msleep(60);
            m_keys.release(KeyCode::B);
            QThread::msleep(600);
        }
        QVERIFY(m_kestrelog.saveRecord({KeyCode::V, KeyCode::K2}));
        m_rowsAfterClose = KestrelogDriver::recordRows(QStringLiteral("v2.txt"));
        QuitPlayers(); // while the program still keeps their sockets
        QVERIFY2(m_kestrelog.leaveFromLauncher(), qPrintable(m_kestrelog.describeScreen()));
    }

    void theRecordFollowsTheVideo() {
        QString all;
        for (const auto& row : m_rows)
            all += QString::fromUtf8(row.join(' ')) + u'\n';
        QVERIFY2(m_rows.size() >= 2 + m_truth.size(), qPrintable(all));
        QCOMPARE(m_rows[0], (QList<QByteArray>{"Open", "", "", "", m_video.toUtf8()}));
        QCOMPARE(m_rows[1][0], QByteArray("Reset"));
        const double start = m_rows[1][2].toDouble(); // the video position at the start of the count
        QList<double> errors;
        for (int n = 0; n < m_truth.size(); ++n) {
            const QList<QByteArray>& row = m_rows.value(2 + n);
            QCOMPARE(row.value(0), QByteArray(m_truth[n].key));
            errors << row[2].toDouble() + start - m_truth[n].pressed;
            if (row[0] == "A")
                errors << row[2].toDouble() + row[3].toDouble() + start - m_truth[n].released;
        }
        QStringList each;
        for (double error : errors)
            each << QString::number(error * 1000, 'f', 0);
        qInfo("video errors, ms: %s", qPrintable(each.join(u' ')));
        const auto [least, most] = std::minmax_element(errors.begin(), errors.end());
        qInfo("video: %d presses and releases, recorded minus true position from %+.1f to %+.1f ms "
              "(one frame is 40 ms, records are in 10 ms steps)",
              int(errors.size()), *least * 1000, *most * 1000);
        // Within one frame, and the half step of the record's rounding of the time and of the start.
        for (double error : errors)
            QVERIFY2(qAbs(error) <= 0.04 + 0.01, qPrintable(all));
        QVERIFY(QFile(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) +
                      u"/Kestrelog/Results/v1.txt"_qs)
                    .open(QIODevice::ReadOnly));
    }

    void closingThePlayerEndsVideoMode() {
        QString all;
        for (const auto& row : m_rowsAfterClose)
            all += QString::fromUtf8(row.join(' ')) + u'\n';
        const qsizetype close =
            m_rowsAfterClose.indexOf(QList<QByteArray>{"Close", "", "", "", m_video.toUtf8()});
        QVERIFY2(close > 0, qPrintable(all));
        QCOMPARE(m_rowsAfterClose.value(close + 1), (QList<QByteArray>{"Reset", "", "", "", ""}));
        const QList<QByteArray> first = m_rowsAfterClose.value(close + 2);
        const QList<QByteArray> second = m_rowsAfterClose.value(close + 3);
        QVERIFY2(first.value(0) == "B" && second.value(0) == "B", qPrintable(all));
        const double apart = second[2].toDouble() - first[2].toDouble();
        QVERIFY2(apart >= 0.5 && apart <= 1.2, qPrintable(all));
    }

private:
    struct Press {
        const char* key;
        double pressed;
        double released;
    };

    // A button of the video panel: the window is narrower than 640 px, so the panel is the strip's
    // second row, 40 px high at the bottom of the window, starting 8 px in.
    QPoint videoButton(int n) const {
        QByteArray out;
        m_xvfb.run(u"xdotool"_qs, {u"getwindowgeometry"_qs, m_recording}, &out);
        const QRegularExpressionMatch size =
            QRegularExpression(QStringLiteral("Geometry: (\\d+)x(\\d+)")).match(QString::fromLatin1(out));
        const int lefts[] = {0, 32, 64, 243, 211, 96};
        return {8 + lefts[n] + 16, size.captured(2).toInt() - 24};
    }

    // One click on the open button: the program waits for mpv however slowly it starts, and a second
    // click would be a second player. Its file dialog comes once mpv's socket answers.
    QString openVideoDialog() const {
        const QPoint open = videoButton(0);
        m_kestrelog.click(m_recording, open.x(), open.y());
        for (int wait = 0; wait < 3; ++wait) {
            const QString dialog = m_kestrelog.waitForWindow(QStringLiteral("^Открыть видео файл$"));
            if (!dialog.isEmpty())
                return dialog;
        }
        return QString();
    }

    void screenshot() const {
        const QString folder = qEnvironmentVariable("KESTREL_SCREENSHOT_DIR");
        if (folder.isEmpty())
            return;
        QDir().mkpath(folder);
        m_xvfb.run(u"import"_qs, {u"-window"_qs, u"root"_qs, u"-crop"_qs, u"900x620+0+0"_qs,
                                  QDir(folder).filePath(u"recording-over-mpv.png"_qs)});
    }

    XvfbSession& m_xvfb;
    KestrelogDriver m_kestrelog;
    SyntheticKeyboard m_keys;
    MpvProbe m_probe;
    QString m_video;
    QString m_recording;
    QList<Press> m_truth;
    QList<QList<QByteArray>> m_rows;
    QList<QList<QByteArray>> m_rowsAfterClose;
};

KESTREL_XVFB_TEST_MAIN(TestVideoEndToEnd)
#include "tst_video_e2e.moc"
