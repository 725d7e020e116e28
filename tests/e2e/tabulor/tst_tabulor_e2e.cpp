/*
 * An end-to-end QtTest that starts the real tabulor on the private X server with two record files,
 * clicks its tabs at fixed client coordinates and types keycodes to set intervals, events and a
 * parameter, then checks the table it puts on the clipboard against the table tabulor prints with
 * --table and the matching options. The slots depend on their order: initTestCase writes the
 * records and an INI pointing ResultsPath at the temporary folder, and the first test slot stores
 * the running process and its window id in m_tabulor and m_window. Every later slot reuses those,
 * through a second start, a grown record file and the source viewer, down to the exit and the
 * settings it writes.
 */
#include "CodePage.h"
#include "RecordFormat.h"
#include "XvfbTestMain.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWidget>

namespace {

// windowsNamed takes this as a regular expression, so it matches any title that contains the
// caption.
const QString kCaption = QStringLiteral("Обработка записей - Kestrelog");
const QString kTabulor = QStringLiteral(KESTREL_BIN_DIR "/tabulor");

// X keycodes (evdev + 8).
constexpr int kDigit0 = 19, kDigit3 = 12, kDigit6 = 15;
constexpr int kReturn = 36, kSpace = 65, kDown = 116, kBackSpace = 22, kEscape = 9;

// Where the controls of the fixed-size main window are, in its client coordinates.
const QPoint kTab[4] = {{68, 18}, {190, 18}, {312, 18}, {434, 18}};
const QPoint kIntervalBegin(64, 133), kIntervalEnd(168, 133);
const QPoint kFirstEvent(80, 118), kNoEvents(266, 354);
const QPoint kSecondParameter(80, 160), kByEvents(560, 150);
const QPoint kFirstRecording(80, 161), kShowSource(144, 111);
const QPoint kMake(499, 401), kExit(666, 401);
// The source viewer's buttons under its rows.
const QPoint kTimelineSwitch(91, 350), kCopyPicture(264, 350);

QByteArray RecordFile(const QString& rows) {
    return RecordFormat::HeaderBytes() + RecordFormat::ColumnLine(true) + "\r\n" + ToDosCyrillic(rows);
}

// QVERIFY returns from Write alone when it fails; QTest still records the failure against the
// calling slot. The default WriteOnly mode truncates, and Append adds to the end.
void Write(const QString& path, const QByteArray& bytes, QIODevice::OpenMode mode = QIODevice::WriteOnly) {
    QFile file(path);
    QVERIFY(file.open(mode));
    QCOMPARE(file.write(bytes), bytes.size());
}

} // namespace

// The real tabulor, started as Kestrelog starts it, driven with the mouse and keycodes; its table is read
// off the clipboard with xclip while it runs.
class TestTabulorEndToEnd : public QObject {
    Q_OBJECT
public:
    explicit TestTabulorEndToEnd(XvfbSession& xvfb) : m_xvfb(xvfb) {}

private:
    XvfbSession& m_xvfb;
    // Holds a.txt and b.txt and is the ResultsPath tabulor reads, so both commandLineTable and the
    // window see the same files.
    QTemporaryDir m_results;
    std::unique_ptr<QProcess> m_tabulor;
    // Decimal X window id of tabulor's main window, set by the first test slot.
    QString m_window;

    QString result(const QString& name) const { return m_results.filePath(name); }

    // onlyVisible is false, so windows that are not mapped are counted as well; the "exactly one
    // window" checks therefore count hidden windows too.
    QStringList windowsNamed(const QString& name) const { return m_xvfb.windowsNamed(name, false); }

    void click(const QPoint& at) const { clickIn(m_window, at); }
    // The coordinates are relative to the window, and button 1 is clicked there. The 250 ms pause
    // lets the program react before the next step.
    void clickIn(const QString& window, const QPoint& at) const {
        QVERIFY(m_xvfb.run("xdotool", {"mousemove", "--window", window, QString::number(at.x()),
                                       QString::number(at.y()), "click", "1"}));
        QTest::qWait(250);
    }

    // Each key is held for tapKey's default 20 ms. One failed tap returns from this helper and
    // skips the rest of the keys.
    void type(std::initializer_list<int> keyCodes) const {
        for (const int code : keyCodes)
            QVERIFY(m_xvfb.tapKey(code));
        QTest::qWait(100);
    }

    // Waits up to 5 s. On a timeout it returns whatever arrived, possibly nothing, and the
    // callers' comparisons reject that.
    QByteArray clipboard(const QString& target) const {
        const auto xclip = m_xvfb.start("xclip", {"-o", "-selection", "clipboard", "-t", target});
        xclip->waitForFinished(5000);
        return xclip->readAllStandardOutput();
    }

    // Runs tabulor synchronously with --table, the options, then both files by full path, and
    // returns its standard output read as UTF-8. If tabulor fails the result is empty, which
    // compareClipboardWith's first check rejects.
    QString commandLineTable(const QStringList& options) const {
        QProcess tabulor;
        tabulor.start(kTabulor,
                      QStringList{"--table"} + options + QStringList{result("a.txt"), result("b.txt")});
        tabulor.waitForFinished(10000);
        return QString::fromUtf8(tabulor.readAllStandardOutput());
    }

    void screenshot(const QString& window, const QString& name) const {
        const QString folder = qEnvironmentVariable("KESTREL_SCREENSHOT_DIR");
        // Screenshots are taken only when the folder is set; ImageMagick's import grabs the
        // window.
        if (!folder.isEmpty())
            QVERIFY(m_xvfb.run("import", {"-window", window, QDir(folder).filePath(name)}));
    }

    // The table as the window put it on the clipboard: both flavours, against the command line. The
    // table is made off the window's thread, so it comes a moment after the click.
    void compareClipboardWith(const QString& expected) const {
        QVERIFY(!expected.isEmpty());
        // Retried for up to 10 s, because the table reaches the clipboard only after the
        // background work finishes. Once it matches, the windows-1251 flavour must also hold the
        // same text, compared once.
        QTRY_COMPARE_WITH_TIMEOUT(QString::fromUtf8(clipboard("UTF8_STRING")), expected, 10000);
        QCOMPARE(clipboard("text/plain;charset=windows-1251"), ToWindows1251(expected));
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(m_xvfb.startWindowManager(), qPrintable(m_xvfb.errorString()));
        Write(result("a.txt"),
              RecordFile(u"Reset\t\t0\t\tКрыса 1\r\nA\trun\t10\t2.5\t0:10\r\nS\tsit\t20\t4\t0:20\r\n"
                         u"A\trun\t40\t1\t0:40\r\nExit\t\t60\t\t\r\n"
                         u"Reset\t\t0\t\tКрыса 2\r\nA\trun\t5\t1\t0:05\r\nExit\t\t60\t\t\r\n"_qs));
        // a.txt holds two recordings and b.txt one, each opened by Reset and closed by Exit.
        Write(result("b.txt"),
              RecordFile(u"Reset\t\t0\t\tКрыса 3\r\nS\tsit\t15\t2\t0:15\r\n"
                         u"G\tgroom\t35\t3\t0:35\r\nG\tgroom\t50\t1\t0:50\r\nExit\t\t60\t\t\r\n"_qs));
        const QString settings =
            QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/Kestrelog";
        QVERIFY(QDir().mkpath(settings));
        // Bare file names passed to tabulor at start are looked up in this ResultsPath, the
        // temporary folder.
        Write(settings + "/Kestrelog.INI",
              "[Common]\r\nResultsPath=" + m_results.path().toLocal8Bit() + "\r\n");
    }

    void makesTheTableOfTheFilesKestrelogNamed() {
        m_tabulor = m_xvfb.start(kTabulor, {"a.txt", "b.txt"});
        QTRY_COMPARE_WITH_TIMEOUT(windowsNamed(kCaption).size(), 1, 10000);
        m_window = windowsNamed(kCaption).first();
        // Focus is needed because the typed keycodes go to the focused window.
        QVERIFY(m_xvfb.focusWindow(m_window.toULong()));
        screenshot(m_window, "files.png");

        // Two intervals, 0-30 and 30-60: the begin box takes the end of the last one.
        click(kTab[1]);
        click(kIntervalBegin);
        type({kDigit0});
        click(kIntervalEnd);
        // Traced: begin box 0, end box 30 with Return gives 0-30, and the begin box then takes 30.
        // Two BackSpaces clear the 30 from the end box, and 60 with Return gives 30-60. These
        // match the two --interval options.
        type({kDigit3, kDigit0, kReturn, kBackSpace, kBackSpace, kDigit6, kDigit0, kReturn});
        screenshot(m_window, "intervals.png");

        // Events: none, then run (first) and groom (third) ticked with the space bar.
        click(kTab[2]);
        click(kFirstEvent);
        click(kNoEvents);
        click(kFirstEvent);
        // "No events" clears every tick. The second click on the first row focuses the list, so
        // Space ticks run, two Downs reach the third row, and Space ticks groom: --events
        // run,groom.
        type({kSpace, kDown, kDown, kSpace});
        screenshot(m_window, "events.png");

        // Total duration, grouped by events.
        click(kTab[3]);
        click(kSecondParameter);
        // The second parameter and grouping by events become --param 2 and --by-events.
        click(kByEvents);
        screenshot(m_window, "table.png");

        click(kMake);
        screenshot(m_window, "table-made.png");
        compareClipboardWith(commandLineTable({"--param", "2", "--by-events", "--interval", "0-30",
                                               "--interval", "30-60", "--events", "run,groom"}));
    }

    void aSecondStartRaisesTheFirstAndEnds() {
        QWidget other;
        other.setWindowTitle("other");
        other.resize(300, 200);
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        // Another window is made active first, so the check below proves that the second start
        // raised tabulor's window.
        QVERIFY(m_xvfb.run("xdotool", {"windowactivate", "--sync", QString::number(other.winId())}));

        const auto second = m_xvfb.start(kTabulor, {});
        // The second start must end by itself with code 0 and leave exactly one tabulor window.
        QVERIFY(second->waitForFinished(10000));
        QCOMPARE(second->exitCode(), 0);
        QCOMPARE(windowsNamed(kCaption).size(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                QByteArray active;
                m_xvfb.run("xdotool", {"getactivewindow"}, &active);
                // xdotool prints the active window id in decimal with a newline, hence trimmed
                // before comparing it with m_window.
                return active.trimmed() == m_window.toLatin1();
            }(),
            5000);
    }

    void rereadsAGrownRecordFile() {
        // The appended bytes carry no header; they add a fourth recording, Крыса 4, after b.txt's
        // last Exit row.
        Write(result("b.txt"),
              ToDosCyrillic(u"Reset\t\t0\t\tКрыса 4\r\nG\tgroom\t12\t2\t0:12\r\nExit\t\t60\t\t\r\n"_qs),
              QIODevice::Append);
        QTest::qWait(1000);
        // Focus goes back to tabulor because the previous slot activated other windows.
        QVERIFY(m_xvfb.focusWindow(m_window.toULong()));
        click(kMake);
        const QString expected = commandLineTable({"--param", "2", "--by-events", "--interval", "0-30",
                                                   "--interval", "30-60", "--events", "run,groom"});
        // Proves the command line saw the new recording, so a match below also shows the window
        // reread the file.
        QVERIFY(expected.contains(u"Крыса 4"_qs));
        compareClipboardWith(expected);
    }

    void showsTheSourceAndCloses() {
        click(kTab[0]);
        click(kFirstRecording);
        click(kShowSource);
        // The viewer is found by a title containing A.TXT.
        QTRY_COMPARE_WITH_TIMEOUT(windowsNamed("A.TXT").size(), 1, 5000);
        const QString source = windowsNamed("A.TXT").first();
        screenshot(source, "source.png");
        // The timeline of the same recording, copied as a picture another program can paste.
        clickIn(source, kTimelineSwitch);
        screenshot(source, "source-timeline.png");
        clickIn(source, kCopyPicture);
        const QImage copied = QImage::fromData(clipboard("image/png"), "PNG");
        // The clipboard PNG must decode to a picture wider than 600 and taller than 100 pixels; a
        // failed decode gives a null image, which fails here.
        QVERIFY(copied.width() > 600 && copied.height() > 100);
        // Escape is sent to the focused window and must close the viewer within 5 s.
        type({kEscape});
        QTRY_COMPARE_WITH_TIMEOUT(windowsNamed("A.TXT").size(), 0, 5000);

        click(kExit);
        // The exit must end the process normally with code 0 within 10 s.
        QTRY_COMPARE_WITH_TIMEOUT(m_tabulor->state(), QProcess::NotRunning, 10000);
        QCOMPARE(m_tabulor->exitStatus(), QProcess::NormalExit);
        QCOMPARE(m_tabulor->exitCode(), 0);
        const QString settings = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                                 "/Kestrelog/KL_Tables.INI";
        QFile file(settings);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray written = file.readAll();
        // KL_Tables.INI is the file tabulor writes on exit; both lines are checked with CR LF
        // endings, and the file's text is printed if they are missing.
        QVERIFY2(written.contains("TableType=1\r\n") && written.contains("OutParam=1\r\n"),
                 written.constData());
    }
};

KESTREL_XVFB_TEST_MAIN(TestTabulorEndToEnd)
#include "tst_tabulor_e2e.moc"
