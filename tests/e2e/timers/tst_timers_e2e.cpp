// The timer table as a lab runs it from the keyboard: opened from the launcher's timer row, titles and
// intervals typed into the in-place editors, timers started with Enter and the animal digits, an expiry
// chaining into the next column, the export read back from the clipboard; then closed while the timers
// run, reopened with F9 (same profile, still counting) and the program left, which asks about the timers.

#include "KestrelogDriver.h"
#include "XvfbTestMain.h"

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

namespace {

// Longer than the X server's auto-repeat delay, so the key repeats while it is held.
constexpr int kHeldMs = 1000;
// The launcher's timer row and the "Работает" mark at its right end, in the launcher's coordinates.
constexpr int kTimerRowTop = 250;
constexpr int kRowHeight = 49;
const QRect kRunningMark(205, kTimerRowTop, 68, kRowHeight);
constexpr int kToolbarHeight = 49;
constexpr int kButton = 32;
// The question box's "Да", left of the middle of its button row.
const QPoint kYesButton(135, 103);
constexpr int kAltKey = 64;

} // namespace

class TestTimersEndToEnd : public QObject {
    Q_OBJECT
public:
    explicit TestTimersEndToEnd(XvfbSession& xvfb) : m_xvfb(xvfb), m_driver(xvfb) {}

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_xvfb.startWindowManager());
        QVERIFY(m_driver.prepare());
        QVERIFY(!m_driver.startAndWaitForLauncher().isEmpty());
    }

    void scheduleFromTheKeyboard() {
        QVERIFY2(!runningMarkShown(), "the launcher marks a timer table that never ran");
        QVERIFY(m_driver.click(launcher(), 120, kTimerRowTop + kRowHeight / 2));
        const QString window = m_driver.waitForWindow(QStringLiteral("Horaplex$"));
        QVERIFY2(!window.isEmpty(), "the timer row opened no timer window");
        QThread::msleep(800);

        // Column 1: Up in row 1 opens its interval, Up again its title.
        tap(KeyCode::Up);
        replaceText({KeyCode::K5});
        tap(KeyCode::Up);
        replaceText({KeyCode::I, KeyCode::N, KeyCode::J});
        tap(KeyCode::Return);
        // Column 2: only an interval.
        tap(KeyCode::Right);
        tap(KeyCode::Up);
        replaceText({KeyCode::K3, KeyCode::K0});
        tap(KeyCode::Return);
        tap(KeyCode::Left);

        tap(KeyCode::Return);                         // animal 1, column 1: 5 s
        tap(KeyCode::K2);                             // animal 2 in the selected column
        tap(KeyCode::K2);                             // paused
        QVERIFY(m_xvfb.tapKey(KeyCode::K3, kHeldMs)); // held: one start, however often the key repeats
        QThread::msleep(6000);                        // animal 1 expired, its column 2 waits

        const QStringList first = exportedLines(window);
        QVERIFY2(first.size() == 9, qPrintable(first.join(u'|')));
        QCOMPARE(first[3], u"\tinj\tТаймер02\t"_qs);
        QCOMPARE(first[4], u"\t'5'\t'30'\t"_qs);
        // Expired and counting below zero, and the waiting successor in column 2 (an empty cell).
        QVERIFY2(QRegularExpression(u"^'1'\t-\\d+\t$"_qs).match(first[5]).hasMatch(), qPrintable(first[5]));
        QVERIFY2(QRegularExpression(u"^'2'\t[1-5]$"_qs).match(first[6]).hasMatch(), qPrintable(first[6]));
        QVERIFY2(QRegularExpression(u"^'3'\t-?\\d+\t?$"_qs).match(first[7]).hasMatch(), qPrintable(first[7]));
        QVERIFY(first[8].isEmpty());
        tap(KeyCode::Space); // hides the notice

        // Esc held past the auto-repeat delay closes the window once, and no Esc reaches the launcher.
        QVERIFY(m_xvfb.tapKey(KeyCode::Esc, kHeldMs));
        QVERIFY(m_driver.waitForWindowGone(window));
        QThread::msleep(1000);
        QVERIFY2(runningMarkShown(), "the launcher does not mark the running timer table");

        QVERIFY(m_xvfb.focusWindow(launcher().toULong()));
        tap(KeyCode::F9);
        const QString again = m_driver.waitForWindow(QStringLiteral("Horaplex$"));
        QVERIFY2(!again.isEmpty(), "F9 on the launcher opened no timer window");
        QThread::msleep(2000);
        const QStringList second = exportedLines(again);
        QVERIFY2(second.size() == 9, qPrintable(second.join(u'|')));
        QCOMPARE(second.mid(3, 2), first.mid(3, 2));                         // the same profile
        QCOMPARE(second[6], first[6]);                                       // the paused timer stands still
        QVERIFY2(value(second[5]) < value(first[5]), qPrintable(second[5])); // the others count on
        QVERIFY2(value(second[7]) < value(first[7]), qPrintable(first[7] + u"/"_qs + second[7]));
        tap(KeyCode::Space);

        // F9 held closes it; its release must not open it again from the launcher.
        QVERIFY(m_xvfb.tapKey(KeyCode::F9, kHeldMs));
        QVERIFY(m_driver.waitForWindowGone(again));
        QThread::msleep(1500);
        QVERIFY(m_xvfb.windowsNamed(QStringLiteral("Horaplex$")).isEmpty());
    }

    // Opened and closed again and again under a window manager, the window stays where it was: its stored
    // place does not creep by the frame's title bar at every opening.
    void reopensWhereItClosed() {
        QList<QPoint> stored;
        for (int i = 0; i < 3; ++i) {
            QVERIFY(m_xvfb.focusWindow(launcher().toULong()));
            tap(KeyCode::F9);
            const QString window = m_driver.waitForWindow(QStringLiteral("Horaplex$"));
            QVERIFY2(!window.isEmpty(), "F9 on the launcher opened no timer window");
            QThread::msleep(800);
            tap(KeyCode::Esc);
            QVERIFY(m_driver.waitForWindowGone(window));
            QThread::msleep(300);
            stored << storedPlace();
        }
        QVERIFY2(stored[0] == stored[1] && stored[1] == stored[2],
                 qPrintable(QStringLiteral("stored left, top: %1,%2 %3,%4 %5,%6")
                                .arg(stored[0].x())
                                .arg(stored[0].y())
                                .arg(stored[1].x())
                                .arg(stored[1].y())
                                .arg(stored[2].x())
                                .arg(stored[2].y())));
    }

    // The options dialog (F6) is fixed in size: no resize or maximise, and a minimise does not hide it.
    void optionsDialogIsFixed() {
        QVERIFY(m_xvfb.focusWindow(launcher().toULong()));
        tap(KeyCode::F9);
        const QString window = m_driver.waitForWindow(QStringLiteral("Horaplex$"));
        QVERIFY(!window.isEmpty());
        QThread::msleep(800);
        tap(KeyCode::F6);
        const QString options = m_driver.waitForWindow(QStringLiteral("^Настройки - Horaplex$"));
        QVERIFY2(!options.isEmpty(), qPrintable(m_driver.describeScreen()));
        QThread::msleep(500);
        QByteArray actions;
        QVERIFY(m_xvfb.run(QStringLiteral("xprop"),
                           {QStringLiteral("-id"), options, QStringLiteral("_NET_WM_ALLOWED_ACTIONS")},
                           &actions));
        QVERIFY2(actions.contains("_NET_WM_ACTION_MOVE"), actions.constData());
        for (const char* offered : {"_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_MAXIMIZE"})
            QVERIFY2(!actions.contains(offered), actions.constData());
        // openbox offers every window a minimise; the dialog comes straight back.
        QVERIFY(m_xvfb.run(QStringLiteral("xdotool"), {QStringLiteral("windowminimize"), options}));
        QThread::msleep(800);
        QVERIFY2(m_xvfb.windowsNamed(QStringLiteral("^Настройки - Horaplex$")).contains(options),
                 qPrintable(m_driver.describeScreen()));
        QVERIFY(m_xvfb.focusWindow(options.toULong()));
        tap(KeyCode::Esc);
        QVERIFY(m_driver.waitForWindowGone(options));
        QThread::msleep(300);
        tap(KeyCode::Esc);
        QVERIFY(m_driver.waitForWindowGone(window));
    }

    // Leaving the program while timers run asks first.
    void exitAsksAboutTheTimers() {
        QVERIFY(m_driver.clickExit(launcher()));
        QThread::msleep(1000);
        QVERIFY2(m_driver.activeWindow() != launcher(), "the exit asked nothing while timers run");
        QCOMPARE(m_driver.process()->state(), QProcess::Running);
        QVERIFY(m_driver.click(m_driver.activeWindow(), kYesButton.x(), kYesButton.y()));
        QVERIFY2(m_driver.process()->waitForFinished(15000), "kestrelog did not end after the answer");
        QCOMPARE(m_driver.process()->exitCode(), 0);
    }

    // A timer runs and a count starts with the recording window where a first start puts it: the background
    // window's timer panel shows beside it. Alt+F4 on the background window does not take it away for
    // the rest of the run.
    void timerPanelBesideTheRecording() {
        QVERIFY(!m_driver.startAndWaitForLauncher().isEmpty());
        QVERIFY(m_xvfb.focusWindow(launcher().toULong()));
        tap(KeyCode::F9);
        const QString window = m_driver.waitForWindow(QStringLiteral("Horaplex$"));
        QVERIFY(!window.isEmpty());
        QThread::msleep(800);
        tap(KeyCode::Return); // the selected cell's timer
        tap(KeyCode::Esc);
        QVERIFY(m_driver.waitForWindowGone(window));
        // The chooser with the first sample list picked, the comment, Enter: the count runs.
        const QString chooser = m_driver.openChooser();
        QVERIFY(!chooser.isEmpty());
        tap(KeyCode::Down);
        QVERIFY(m_driver.tap(KeyCode::Return, 0));
        QVERIFY(m_driver.enterComment(chooser, {KeyCode::I}));
        QVERIFY(m_driver.tap(KeyCode::Return, 600, 200));
        const QString recording = m_driver.activeWindow();
        QThread::msleep(1000);
        QVERIFY2(timerPanelShown(), qPrintable(m_driver.describeScreen()));

        const QString background = backgroundWindow();
        QVERIFY2(!background.isEmpty(), qPrintable(m_driver.describeScreen()));
        QVERIFY(m_xvfb.focusWindow(background.toULong()));
        QVERIFY(m_xvfb.keyDown(kAltKey));
        QVERIFY(m_xvfb.tapKey(KeyCode::F4));
        QVERIFY(m_xvfb.keyUp(kAltKey));
        QThread::msleep(1000);
        QVERIFY2(m_xvfb.windowsNamed(QStringLiteral("^Kestrelog$")).contains(background),
                 qPrintable(m_driver.describeScreen()));
        QVERIFY2(timerPanelShown(), qPrintable(m_driver.describeScreen()));
        QCOMPARE(m_driver.activeWindow(), recording);
    }

    // With KESTREL_SCREENSHOT_DIR set: the screen during a recording, the background window showing the
    // most urgent timer (docs/timers).
    void urgentTimerOverTheRecording() {
        const QString folder = qEnvironmentVariable("KESTREL_SCREENSHOT_DIR");
        if (folder.isEmpty())
            QSKIP("KESTREL_SCREENSHOT_DIR not set");
        QVERIFY(!m_driver.startAndWaitForLauncher().isEmpty());
        QVERIFY(m_xvfb.focusWindow(launcher().toULong()));
        tap(KeyCode::F9);
        const QString window = m_driver.waitForWindow(QStringLiteral("Horaplex$"));
        QVERIFY(!window.isEmpty());
        QThread::msleep(800);
        tap(KeyCode::Right);
        tap(KeyCode::K2); // animal 2, column 2: 30 s
        QThread::msleep(1500);
        QVERIFY(m_xvfb.tapKey(KeyCode::Esc));
        QVERIFY(m_driver.waitForWindowGone(window));
        // The chooser with the first sample list picked, the comment, Enter: the count runs.
        QVERIFY(m_xvfb.focusWindow(launcher().toULong()));
        QVERIFY(m_driver.tap(KeyCode::F5, 1500));
        QVERIFY(m_driver.tap(KeyCode::Down, 300));
        QVERIFY(m_driver.tap(KeyCode::Return, 1200));
        QVERIFY(m_driver.typeKeys({KeyCode::I, KeyCode::N, KeyCode::J}));
        QVERIFY(m_driver.tap(KeyCode::Return, 1000));
        QVERIFY(m_driver.tap(KeyCode::Return, 600));
        // The recording window aside, so that the timer panel under it shows.
        m_xvfb.run(QStringLiteral("xdotool"), {QStringLiteral("windowmove"), m_driver.activeWindow(),
                                               QStringLiteral("480"), QStringLiteral("60")});
        QThread::msleep(1500);
        m_driver.screenshot(QStringLiteral("root"), folder, QStringLiteral("urgent-timers.png"));
    }

private:
    void tap(int keyCode) const { QVERIFY(m_driver.tap(keyCode, 300)); }

    // Selects the editor's text and types over it.
    void replaceText(std::initializer_list<int> keys) const {
        QVERIFY(m_xvfb.keyDown(KeyCode::Ctrl));
        QVERIFY(m_xvfb.tapKey(KeyCode::A));
        QVERIFY(m_xvfb.keyUp(KeyCode::Ctrl));
        QVERIFY(m_driver.typeKeys(keys));
    }

    // A click on the export button, then the clipboard's lines in UTF-8 (CR LF ends each line).
    QStringList exportedLines(const QString& window) const {
        QByteArray out;
        m_xvfb.run(QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"), window}, &out);
        const QRegularExpressionMatch size =
            QRegularExpression(u"Geometry: (\\d+)x(\\d+)"_qs).match(QString::fromLatin1(out));
        if (!size.hasMatch())
            return {};
        const int height = size.captured(2).toInt();
        m_driver.click(window, 4 * kButton + kButton / 2, height - kToolbarHeight + kToolbarHeight / 2);
        QThread::msleep(500);
        const auto xclip =
            m_xvfb.start(QStringLiteral("xclip"),
                         {QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard"),
                          QStringLiteral("-t"), QStringLiteral("UTF8_STRING")});
        xclip->waitForFinished(5000);
        const QString text = QString::fromUtf8(xclip->readAllStandardOutput());
        if (!text.endsWith(u"\r\n"_qs) || text.count(u'\n') != text.count(u"\r\n"_qs))
            return {text};
        return text.split(u"\r\n"_qs);
    }

    // The launcher's window: the program makes a new one when it changes the launcher's stacking.
    // Waits until the old one is gone.
    QString launcher() const {
        QStringList shown;
        for (int i = 0; i < 50; ++i) {
            shown = m_xvfb.windowsNamed(QStringLiteral("^Kestrelog$"));
            if (shown.size() == 1)
                return shown.first();
            QThread::msleep(100);
        }
        return shown.value(0);
    }

    // HoraplexWindowLeft and HoraplexWindowTop (twips) as the last closing of the timer window wrote them.
    static QPoint storedPlace() {
        const QSettings ini(qEnvironmentVariable("XDG_CONFIG_HOME") + u"/Kestrelog/Horaplex.INI"_qs,
                            QSettings::IniFormat);
        return {ini.value(u"Horaplex/HoraplexWindowLeft"_qs, -1).toInt(),
                ini.value(u"Horaplex/HoraplexWindowTop"_qs, -1).toInt()};
    }

    // The screen-filling background window of a recording run.
    QString backgroundWindow() const {
        for (const QString& window : m_xvfb.windowsNamed(QStringLiteral("^Kestrelog$"))) {
            QByteArray out;
            m_xvfb.run(QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"), window}, &out);
            if (out.contains("Geometry: 1280x800"))
                return window;
        }
        return {};
    }

    // The timer panel (grey, 300 x 130 pixels) shows whole somewhere on the screen, its grey margin
    // unbroken all round, so nothing lies over it.
    bool timerPanelShown() const {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("screen.png"));
        if (!m_xvfb.run(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), file}))
            return false;
        const QImage shot = QImage(file).convertToFormat(QImage::Format_RGB32);
        const QRgb grey = qRgb(128, 128, 128);
        const auto greyAt = [&](int x, int y) { return shot.pixel(x, y) == grey; };
        for (int y = 0; y + 130 <= shot.height(); ++y)
            for (int x = 0; x + 300 <= shot.width(); ++x) {
                if (!greyAt(x, y) || !greyAt(x + 299, y) || !greyAt(x, y + 129) || !greyAt(x + 299, y + 129))
                    continue;
                bool margin = true;
                for (int i = 0; i < 300 && margin; ++i)
                    margin = greyAt(x + i, y + 127);
                for (int i = 40; i < 130 && margin; ++i)
                    margin = greyAt(x + 2, i + y) && greyAt(x + 297, i + y);
                if (margin)
                    return true;
            }
        return false;
    }

    // The number in a row's first timer cell.
    static int value(const QString& line) { return line.section(u'\t', 1, 1).toInt(); }

    // The launcher's "Работает" mark is white text on the row's bar.
    bool runningMarkShown() const {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("launcher.png"));
        if (!m_xvfb.run(QStringLiteral("import"), {QStringLiteral("-window"), launcher(), file}))
            return false;
        const QImage shot(file);
        for (int y = kRunningMark.top(); y <= kRunningMark.bottom(); ++y)
            for (int x = kRunningMark.left(); x <= kRunningMark.right(); ++x)
                if (shot.pixelColor(x, y) == Qt::white)
                    return true;
        return false;
    }

    XvfbSession& m_xvfb;
    KestrelogDriver m_driver;
};

KESTREL_XVFB_TEST_MAIN(TestTimersEndToEnd)
#include "tst_timers_e2e.moc"
