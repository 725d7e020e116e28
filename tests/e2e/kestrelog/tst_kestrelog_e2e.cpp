// Kestrelog as a person uses it: started in fresh folders, a sample list chosen, two animals recorded
// from the keyboard, the record saved, the program left from the launcher. Then the record file and the
// two files the program writes for itself are read byte by byte.
//
// With KESTREL_SCREENSHOT_DIR set it also leaves pictures of the launcher, the chooser, the editor and
// the options there (docs/shell).

#include "XvfbTestMain.h"

#include "CodePage.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

namespace Key {
constexpr int Esc = 9;
constexpr int Return = 36;
constexpr int Down = 116;
constexpr int F2 = 68;
constexpr int F4 = 70;
constexpr int F5 = 71;
constexpr int F6 = 72;
constexpr int A = 38; // "бег", a duration
constexpr int B = 56; // "болюс", a point event
constexpr int C = 54; // "центр", a toggle
constexpr int S = 39; // "стойка", a duration
constexpr int Z = 52; // bound to nothing in the list
constexpr int E = 26;
constexpr int R = 27;
constexpr int T = 28;
constexpr int K1 = 10;
constexpr int K2 = 11;
} // namespace Key

// The chooser's first list entry, in the chooser's own coordinates: below the heading and the name of the
// chosen list.

class TestKestrelogEndToEnd : public QObject {
    Q_OBJECT
public:
    explicit TestKestrelogEndToEnd(XvfbSession& xvfb) : m_xvfb(xvfb) {}

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_xvfb.startWindowManager());
        // A program folder of its own, as an installed copy has: the executable and its shipped files.
        QVERIFY(m_dir.isValid());
        m_program = m_dir.filePath(QStringLiteral("program"));
        QVERIFY(QDir().mkpath(m_program));
        const QDir bin(QStringLiteral(KESTREL_BIN_DIR));
        for (const QString& name : bin.entryList(
                 {QStringLiteral("kestrelog"), QStringLiteral("*.key"), QStringLiteral("Kestrelog.INI")},
                 QDir::Files))
            QVERIFY(QFile::copy(bin.filePath(name), QDir(m_program).filePath(name)));
        QVERIFY(QFile::exists(QDir(m_program).filePath(QStringLiteral("kestrelog"))));
    }

    void recordTwoAnimalsSaveAndLeave() {
        const QString launcher = startKestrelog(QDir(m_program).filePath(QStringLiteral("kestrelog")), {});
        QVERIFY(!launcher.isEmpty());
        screenshot(launcher, QStringLiteral("launcher.png"));

        tap(Key::F5, 0); // the chooser, with the list of the first-run settings selected
        const QString chooser = waitForOtherActiveWindow(launcher);
        QVERIFY2(!chooser.isEmpty(), "F5 opened no chooser");
        QThread::msleep(500);
        screenshot(chooser, QStringLiteral("chooser.png"));
        if (screenshotsWanted()) {
            tap(Key::F4, 1500);
            screenshot(activeWindow(), QStringLiteral("editor.png"));
            tap(Key::Esc, 1000);
        }
        tap(Key::Return, 0); // load "Открытое поле" and go on to the comments dialog
        startCount(chooser, {Key::R, Key::A, Key::T, Key::K1});

        hold(Key::A, 500);
        tap(Key::C, 120, 300);
        tap(Key::C, 120, 300);
        tap(Key::B, 40, 300);
        hold(Key::Z, 300);
        const QString recording = activeWindow();
        tap(Key::Esc, 0); // next animal: the comments dialog
        startCount(recording, {Key::R, Key::A, Key::T, Key::K2});
        hold(Key::S, 700);

        if (screenshotsWanted()) {
            tap(Key::F6, 1500);
            screenshot(activeWindow(), QStringLiteral("options.png"));
            tap(Key::Esc, 800);
        }
        saveRecordAs({Key::E, Key::K2, Key::E});
        if (QTest::currentTestFailed())
            return;
        leaveFromLauncher();
    }

    void recordFileHoldsBothAnimals() {
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        QFile file(documents + QStringLiteral("/Kestrelog/Results/e2e.txt"));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith("<header>\r\n"));
        QVERIFY(bytes.contains("</header>\r\n<table>\r\nkey\tevent\ttime\tdur\ttmofday\r\n"));
        QVERIFY(!bytes.contains("\n\n") && bytes.count('\n') == bytes.count("\r\n"));

        QList<QList<QByteArray>> rows;
        const QList<QByteArray> lines = bytes.mid(bytes.indexOf("tmofday\r\n") + 9).split('\n');
        for (const QByteArray& line : lines) {
            if (line.isEmpty() || line.startsWith('<'))
                continue;
            QVERIFY(line.endsWith('\r'));
            rows << line.chopped(1).split('\t');
            QCOMPARE(rows.last().size(), 5);
        }
        auto label = [](const char* text) { return ToDosCyrillic(QString::fromUtf8(text)); };
        auto row = [&](int n) { return rows.value(n); };
        QVERIFY2(rows.size() == 10, bytes.constData());
        QCOMPARE(row(0), (QList<QByteArray>{"Reset", "", "", "", "rat1"}));
        QCOMPARE(row(1).mid(0, 2), (QList<QByteArray>{"A", label("бег")}));
        QVERIFY2(qAbs(row(1)[3].toDouble() - 0.5) <= 0.1, row(1)[3]);
        QCOMPARE(row(2).mid(0, 2), (QList<QByteArray>{"C", label("центр")}));
        QCOMPARE(row(2)[3], QByteArray("ON"));
        QCOMPARE(row(3)[3], QByteArray("OFF"));
        QCOMPARE(row(4).mid(0, 2), (QList<QByteArray>{"B", label("болюс")}));
        QCOMPARE(row(4)[3], QByteArray(" "));
        QCOMPARE(row(5).mid(0, 2), (QList<QByteArray>{"Z", "Z"}));
        QVERIFY2(qAbs(row(5)[3].toDouble() - 0.3) <= 0.1, row(5)[3]);
        QCOMPARE(row(6)[0], QByteArray("Exit"));
        QCOMPARE(row(7), (QList<QByteArray>{"Reset", "", "", "", "rat2"}));
        QCOMPARE(row(8).mid(0, 2), (QList<QByteArray>{"S", label("стойка")}));
        QVERIFY2(qAbs(row(8)[3].toDouble() - 0.7) <= 0.1, row(8)[3]);
        QCOMPARE(row(9)[0], QByteArray("Exit"));
        // Event times grow within an animal and the end lies after its last event.
        for (int n : {2, 4, 5})
            QVERIFY(row(n)[2].toDouble() > row(n - 1)[2].toDouble());
        QVERIFY(row(6)[2].toDouble() >= row(5)[2].toDouble());
        QVERIFY(row(9)[2].toDouble() >= row(8)[2].toDouble());
        for (int n : {1, 2, 3, 4, 5, 8})
            QVERIFY2(QRegularExpression(QStringLiteral("^\\d+:\\d\\d$"))
                         .match(QString::fromLatin1(row(n)[4]))
                         .hasMatch(),
                     row(n)[4]);
    }

    // Every disk sync takes 200 ms, as on a network home folder or a USB stick: taps 120 ms apart and
    // short holds are all recorded, at the times they were made.
    void slowDiskLosesNoTapAndMovesNoTime() {
        const QString strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
        QVERIFY2(!strace.isEmpty(), "strace is not installed (scripts/setup.sh installs it)");
        const QString launcher = startKestrelog(
            strace, {QStringLiteral("-f"), QStringLiteral("--seccomp-bpf"), QStringLiteral("-o"),
                     QStringLiteral("/dev/null"), QStringLiteral("-e"), QStringLiteral("trace=fdatasync"),
                     QStringLiteral("-e"), QStringLiteral("inject=fdatasync:delay_enter=200000"),
                     QDir(m_program).filePath(QStringLiteral("kestrelog"))});
        QVERIFY(!launcher.isEmpty());
        tap(Key::F5, 0); // the chooser, the list of the last run selected
        const QString chooser = waitForOtherActiveWindow(launcher);
        QVERIFY2(!chooser.isEmpty(), "F5 opened no chooser");
        QThread::msleep(500);
        tap(Key::Return, 0);
        startCount(chooser, {Key::S, Key::K1});

        // One xdotool run, so the gaps are the hand's and not the start of a helper program.
        QStringList keys;
        auto press = [&keys](int keyCode, int holdMs, int gapMs) {
            const QString code = QString::number(keyCode);
            keys << QStringLiteral("keydown") << code << QStringLiteral("sleep")
                 << QString::number(holdMs / 1000.0, 'f', 3) << QStringLiteral("keyup") << code
                 << QStringLiteral("sleep") << QString::number(gapMs / 1000.0, 'f', 3);
        };
        for (int i = 0; i < 3; ++i)
            press(Key::B, 40, 120);
        for (int i = 0; i < 3; ++i)
            press(Key::A, 120, 120);
        QVERIFY(m_xvfb.run(QStringLiteral("xdotool"), keys));
        QThread::msleep(500);
        saveRecordAs({Key::S, Key::K1});
        if (QTest::currentTestFailed())
            return;
        leaveFromLauncher();

        const QList<QList<QByteArray>> rows = recordRows(QStringLiteral("s1.txt"));
        QList<double> taps, holds, durations;
        for (const QList<QByteArray>& row : rows) {
            if (row[0] == "B")
                taps << row[2].toDouble();
            if (row[0] == "A") {
                holds << row[2].toDouble();
                durations << row[3].toDouble();
            }
        }
        QCOMPARE(taps.size(), 3);
        QCOMPARE(holds.size(), 3);
        // The poll runs every 50 ms: a time is good to within about one poll.
        for (int i = 1; i < 3; ++i) {
            QVERIFY2(qAbs(taps[i] - taps[i - 1] - 0.16) <= 0.07,
                     qPrintable(QString::number(taps[i] - taps[i - 1])));
            QVERIFY2(qAbs(holds[i] - holds[i - 1] - 0.24) <= 0.07,
                     qPrintable(QString::number(holds[i] - holds[i - 1])));
        }
        for (double held : durations)
            QVERIFY2(qAbs(held - 0.12) <= 0.06, qPrintable(QString::number(held)));
    }

    void settingsFileWasWrittenAtExit() {
        const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        QFile file(config + QStringLiteral("/Kestrelog/Kestrelog.INI"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith("[Common]\r\n"));
        QCOMPARE(bytes.count('\n'), bytes.count("\r\n"));
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        QVERIFY(
            bytes.contains("\r\nLastKeyPreset=" + ToWindows1251(QStringLiteral("Открытое поле")) + "\r\n"));
        QVERIFY(bytes.contains(("\r\nResultsPath=" + documents + "/Kestrelog/Results\r\n").toUtf8()));
        QVERIFY(bytes.contains(("\r\nKeyPath=" + documents + "/Kestrelog/Keys\r\n").toUtf8()));
        QVERIFY(bytes.contains("\r\n[Horaplex]\r\n") && bytes.contains("\r\n[RecTimeLimit]\r\n"));
        for (const char* key :
             {"WindowLeft=", "PresetsWindowLeft=", "AskForPreset=1", "ShowBigWindow=1", "StopRec="})
            QVERIFY2(bytes.contains(QByteArray("\r\n") + key), key);
        // The sample lists were copied into the new command-list folder at the first start.
        QVERIFY(QFile::exists(documents + QStringLiteral("/Kestrelog/Keys/Принудительное плавание.key")));
    }

    void languageFileListsTheTexts() {
        QFile file(QDir(m_program).filePath(QStringLiteral("Kestrelog_ru.lng")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith("[Translation]\r\n"));
        QCOMPARE(bytes.count('\n'), bytes.count("\r\n"));
        // Window tags go in empty, texts built into the code with their Russian text in code page 1251.
        QVERIFY(bytes.contains("\r\nt_1011=\r\n"));
        QVERIFY(bytes.contains("\r\nt_cmdStartReal=\r\n"));
        QVERIFY(bytes.contains(
            "\r\nc_1330=" + ToWindows1251(QStringLiteral("Обработка записей - Kestrelog")) + "\r\n"));
        QVERIFY(bytes.contains("\r\nc_1006=" + ToWindows1251(QStringLiteral("Список команд не выбран")) +
                               "\r\n"));
    }

private:
    static bool screenshotsWanted() { return !qEnvironmentVariableIsEmpty("KESTREL_SCREENSHOT_DIR"); }

    void screenshot(const QString& window, const QString& name) const {
        if (!screenshotsWanted() || window.isEmpty())
            return;
        const QString folder = qEnvironmentVariable("KESTREL_SCREENSHOT_DIR");
        QDir().mkpath(folder);
        m_xvfb.run(QStringLiteral("import"),
                   {QStringLiteral("-window"), window, QDir(folder).filePath(name)});
    }

    QString waitForWindow(const QString& name) const {
        for (int i = 0; i < 50; ++i) {
            const QStringList found = m_xvfb.windowsNamed(name);
            if (!found.isEmpty())
                return found.last();
            QThread::msleep(200);
        }
        return QString();
    }

    bool waitForWindowGone(const QString& window) const {
        for (int i = 0; i < 50; ++i) {
            if (!m_xvfb.run(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), window}))
                return true;
            QThread::msleep(200);
        }
        return false;
    }

    QString activeWindow() const {
        QByteArray out;
        m_xvfb.run(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")}, &out);
        return QString::fromLatin1(out.trimmed());
    }

    void tap(int keyCode, int waitMs, int holdMs = 40) const {
        QVERIFY(m_xvfb.tapKey(keyCode, holdMs));
        QThread::msleep(static_cast<unsigned long>(waitMs));
    }
    void hold(int keyCode, int holdMs) const { tap(keyCode, 300, holdMs); }
    void typeWord(std::initializer_list<int> keys) const {
        for (int key : keys)
            tap(key, 80);
    }

    void clickAt(const QString& window, int x, int y) const {
        QVERIFY(
            m_xvfb.run(QStringLiteral("xdotool"),
                       {QStringLiteral("mousemove"), QStringLiteral("--window"), window, QString::number(x),
                        QString::number(y), QStringLiteral("click"), QStringLiteral("1")}));
    }

    // The exit button sits at the launcher's bottom right.
    void clickExit(const QString& window) const {
        QByteArray out;
        QVERIFY(m_xvfb.run(QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"), window}, &out));
        const QRegularExpressionMatch size =
            QRegularExpression(QStringLiteral("Geometry: (\\d+)x(\\d+)")).match(QString::fromLatin1(out));
        QVERIFY(size.hasMatch());
        const int x = size.captured(1).toInt() - 9 - 16;
        const int y = size.captured(2).toInt() - 23;
        clickAt(window, x, y);
    }

    // Starts the program and returns the launcher's window, focused, once the start-up has loaded the
    // hidden recording window; empty when that does not happen.
    QString startKestrelog(const QString& program, const QStringList& arguments) {
        m_process = m_xvfb.start(program, arguments);
        if (!m_process->waitForStarted())
            return QString();
        const QString launcher = waitForWindow(QStringLiteral("^Kestrelog$"));
        for (int i = 0;
             i < 50 && m_xvfb.windowsNamed(QStringLiteral("^Регистрация поведения"), false).isEmpty(); ++i)
            QThread::msleep(200);
        QThread::msleep(300);
        return !launcher.isEmpty() && m_xvfb.focusWindow(launcher.toULong()) ? launcher : QString();
    }

    // From the dialog `before` (chooser, or the recording window after Esc): waits for the comments
    // dialog, types the comment, Enter for the press-Enter panel, Enter to start the count.
    void startCount(const QString& before, std::initializer_list<int> comment) const {
        const QString comments = waitForOtherActiveWindow(before);
        QVERIFY2(!comments.isEmpty(), "no comments dialog");
        QThread::msleep(300);
        typeWord(comment);
        tap(Key::Return, 0);
        QVERIFY2(!waitForOtherActiveWindow(comments).isEmpty(), "the comments dialog stayed");
        QThread::msleep(300);
        tap(Key::Return, 600);
    }

    // The active window once it is another than `from` and has stayed so for 300 ms (a window closing
    // may hand the focus on for a moment before the next one opens), or empty after about 10 s.
    QString waitForOtherActiveWindow(const QString& from) const {
        QString seen;
        for (int i = 0; i < 40; ++i) {
            const QString active = activeWindow();
            if (!active.isEmpty() && active != from && active == seen)
                return active;
            seen = active;
            QThread::msleep(300);
        }
        return QString();
    }

    // F2, the dated name replaced by the typed one, Enter; the recording window stays.
    void saveRecordAs(std::initializer_list<int> name) const {
        tap(Key::F2, 300);
        const QString saveDialog = waitForWindow(QStringLiteral("^Сохранить результаты$"));
        QVERIFY(!saveDialog.isEmpty());
        QThread::msleep(500);
        typeWord(name);
        tap(Key::Return, 300);
        QVERIFY2(waitForWindowGone(saveDialog), "the save dialog stayed open");
        // Keys pressed before the save is over are dropped with it: the journal goes last.
        const QString journal = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                                QStringLiteral("/Kestrelog/unsaved-run.journal");
        for (int i = 0; i < 100 && QFile::exists(journal); ++i)
            QThread::msleep(100);
        QVERIFY2(!QFile::exists(journal), "the saved run's journal stayed");
        QThread::msleep(500);
    }

    // F5 back to the launcher, then its exit button.
    void leaveFromLauncher() const {
        tap(Key::F5, 1200);
        const QString shown = waitForWindow(QStringLiteral("^Kestrelog$"));
        QVERIFY(!shown.isEmpty());
        clickExit(shown);
        QVERIFY2(m_process->waitForFinished(15000), "kestrelog did not end after its exit button");
        QCOMPARE(m_process->exitCode(), 0);
    }

    // The table rows of a saved record file, split at the TABs.
    static QList<QList<QByteArray>> recordRows(const QString& name) {
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        QFile file(documents + QStringLiteral("/Kestrelog/Results/") + name);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const QByteArray bytes = file.readAll();
        QList<QList<QByteArray>> rows;
        for (const QByteArray& line : bytes.mid(bytes.indexOf("\r\n<table>\r\n") + 11).split('\n').mid(1))
            if (!line.isEmpty())
                rows << line.chopped(1).split('\t');
        return rows;
    }

    XvfbSession& m_xvfb;
    QTemporaryDir m_dir;
    QString m_program;
    std::unique_ptr<QProcess> m_process;
};

KESTREL_XVFB_TEST_MAIN(TestKestrelogEndToEnd)
#include "tst_kestrelog_e2e.moc"
