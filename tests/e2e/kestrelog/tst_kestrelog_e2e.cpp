// Kestrelog as a person uses it: started in fresh folders, the chosen list opened in the editor and left
// with Tab to "Отмена" and Enter, a list picked in the chooser with the mouse, two animals recorded from
// the keyboard, the record saved, the program left from the launcher. Then the record file and the two
// files the program writes for itself are read byte by byte; and a run on a disk whose every sync is slow.
//
// With KESTREL_SCREENSHOT_DIR set it also leaves pictures of the launcher, the chooser, the editor and
// the options there (docs/shell).

#include "KestrelogDriver.h"
#include "SyntheticKeyboard.h"
#include "XvfbTestMain.h"

#include "CodePage.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QThread>

namespace {

// The chooser's first list entry ("Открытое поле"), in the chooser's own coordinates: below the heading
// and the name of the chosen list.
constexpr int kChooserFirstRowX = 60;
constexpr int kChooserFirstRowY = 80;

QString keyFile(const QString& name) {
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) +
           QStringLiteral("/Kestrelog/Keys/") + name + QStringLiteral(".key");
}

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestKestrelogEndToEnd : public QObject {
    Q_OBJECT
public:
    explicit TestKestrelogEndToEnd(XvfbSession& xvfb) : m_xvfb(xvfb), m_kestrelog(xvfb) {}

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_xvfb.startWindowManager());
        QVERIFY(m_kestrelog.prepare());
        QVERIFY(m_keys.isOpen());
    }

    void recordTwoAnimalsSaveAndLeave() {
        const QString launcher = m_kestrelog.startAndWaitForLauncher();
        QVERIFY(!launcher.isEmpty());
        screenshot(launcher, QStringLiteral("launcher.png"));

        // The chooser, with the list of the first-run settings selected.
        const QString chooser = m_kestrelog.openChooser();
        QVERIFY2(!chooser.isEmpty(), qPrintable(m_kestrelog.describeScreen()));
        screenshot(chooser, QStringLiteral("chooser.png"));

        // The editor of that list: a line deleted, then Tab to "Отмена" and Enter leave the file as it was
        // (Enter used to press Ok, which saves the list).
        const QByteArray listBefore = bytesOf(keyFile(QStringLiteral("Открытое поле")));
        QVERIFY(!listBefore.isEmpty());
        QVERIFY(m_kestrelog.tap(KeyCode::F4, 0));
        const QString editor = m_kestrelog.waitForOtherActiveWindow(chooser);
        QVERIFY2(!editor.isEmpty(), qPrintable(m_kestrelog.describeScreen()));
        QCOMPARE(m_kestrelog.windowName(editor), QStringLiteral("Настройка клавиатуры - Kestrelog"));
        QThread::msleep(300);
        screenshot(editor, QStringLiteral("editor.png"));
        // The focus starts in the title field: Tab to the command list, a line picked and deleted, then
        // back past the title to the buttons at the end of the window, "Ok" and before it "Отмена".
        QVERIFY(m_kestrelog.tap(KeyCode::Tab, 200) && m_kestrelog.tap(KeyCode::Down, 200) &&
                m_kestrelog.tap(KeyCode::Delete, 300));
        for (int i = 0; i < 3; ++i)
            QVERIFY(m_kestrelog.tapShifted(KeyCode::Tab));
        QThread::msleep(300);
        QVERIFY(m_kestrelog.tap(KeyCode::Return, 0));
        QCOMPARE(m_kestrelog.waitForOtherActiveWindow(editor), chooser);
        QCOMPARE(bytesOf(keyFile(QStringLiteral("Открытое поле"))), listBefore);

        // The arrow key picks the second list, a click the first again: Enter loads the clicked one, whose
        // keys the rows below are recorded with.
        QVERIFY(m_kestrelog.tap(KeyCode::Down, 300));
        QVERIFY(m_kestrelog.click(chooser, kChooserFirstRowX, kChooserFirstRowY));
        QThread::msleep(300);
        QVERIFY(m_kestrelog.tap(KeyCode::Return, 0));
        QVERIFY2(m_kestrelog.enterComment(chooser, {KeyCode::R, KeyCode::A, KeyCode::T, KeyCode::K1}),
                 qPrintable(m_kestrelog.describeScreen()));
        QVERIFY(m_kestrelog.tap(KeyCode::Return, 600, 100)); // the count starts

        hold(KeyCode::A, 500);
        QVERIFY(m_kestrelog.tap(KeyCode::C, 300, 120));
        QVERIFY(m_kestrelog.tap(KeyCode::C, 300, 120));
        QVERIFY(m_kestrelog.tap(KeyCode::B, 300, 40));
        hold(KeyCode::Z, 300);
        QVERIFY2(m_kestrelog.nextAnimal({KeyCode::R, KeyCode::A, KeyCode::T, KeyCode::K2}),
                 qPrintable(m_kestrelog.describeScreen()));
        hold(KeyCode::S, 700);

        if (screenshotsWanted()) {
            QVERIFY(m_kestrelog.tap(KeyCode::F6, 1500));
            screenshot(m_kestrelog.activeWindow(), QStringLiteral("options.png"));
            QVERIFY(m_kestrelog.tap(KeyCode::Esc, 800));
        }
        QVERIFY2(m_kestrelog.saveRecord({KeyCode::E, KeyCode::K2, KeyCode::E}),
                 qPrintable(m_kestrelog.describeScreen()));
        QVERIFY2(m_kestrelog.leaveFromLauncher(), qPrintable(m_kestrelog.describeScreen()));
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
        QVERIFY(!m_kestrelog
                     .startAndWaitForLauncher({strace, QStringLiteral("-f"), QStringLiteral("--seccomp-bpf"),
                                               QStringLiteral("-o"), QStringLiteral("/dev/null"),
                                               QStringLiteral("-e"), QStringLiteral("trace=fdatasync"),
                                               QStringLiteral("-e"),
                                               QStringLiteral("inject=fdatasync:delay_enter=200000")})
                     .isEmpty());
        // The list of the last run is selected.
        QVERIFY2(m_kestrelog.startCount({KeyCode::S, KeyCode::K1}), qPrintable(m_kestrelog.describeScreen()));

        // Taps and short holds made by the test itself, each timed when the X server took it.
        struct Press {
            const char* key;
            double down, up;
        };
        QList<Press> truth;
        auto press = [&](int keyCode, const char* key, int holdMs) {
            const double down = m_keys.press(keyCode);
            QThread::msleep(static_cast<unsigned long>(holdMs));
            truth << Press{key, down, m_keys.release(keyCode)};
            QThread::msleep(120);
        };
        for (int i = 0; i < 3; ++i)
            press(KeyCode::B, "B", 40);
        for (int i = 0; i < 3; ++i)
            press(KeyCode::A, "A", 120);
        QThread::msleep(500);
        QVERIFY2(m_kestrelog.saveRecord({KeyCode::S, KeyCode::K1}), qPrintable(m_kestrelog.describeScreen()));
        QVERIFY2(m_kestrelog.leaveFromLauncher(), qPrintable(m_kestrelog.describeScreen()));

        QList<QList<QByteArray>> rows;
        for (const QList<QByteArray>& row : KestrelogDriver::recordRows(QStringLiteral("s1.txt")))
            if (row[0] == "A" || row[0] == "B")
                rows << row;
        QCOMPARE(rows.size(), truth.size());
        // Times in the record are in 10 ms steps, each within a few ms of its key's event.
        for (int n = 0; n < rows.size(); ++n) {
            QCOMPARE(rows[n][0], QByteArray(truth[n].key));
            if (n > 0) {
                const double recorded = rows[n][2].toDouble() - rows[n - 1][2].toDouble();
                const double made = truth[n].down - truth[n - 1].down;
                QVERIFY2(qAbs(recorded - made) <= 0.02,
                         qPrintable(QStringLiteral("%1 s recorded, %2 s made").arg(recorded).arg(made)));
            }
            if (rows[n][0] == "A")
                QVERIFY2(qAbs(rows[n][3].toDouble() - (truth[n].up - truth[n].down)) <= 0.02,
                         rows[n][3].constData());
        }
    }

    // The key that closes a window stays in it: the Enter that confirms the options over the press-Enter
    // panel does not start the count, and the Esc that closes the timer table, short or held, does not
    // end the animal beneath it. Only one animal, with the taps made while it counted, is saved.
    void keyClosingAWindowDoesNotReachTheRun() {
        QVERIFY(!m_kestrelog.startAndWaitForLauncher().isEmpty());
        QVERIFY2(m_kestrelog.openPressEnterPanel({KeyCode::R, KeyCode::K3}),
                 qPrintable(m_kestrelog.describeScreen()));
        const QString recording = m_kestrelog.activeWindow();
        QVERIFY(m_kestrelog.tap(KeyCode::F6, 0));
        const QString options = m_kestrelog.waitForOtherActiveWindow(recording);
        QVERIFY2(!options.isEmpty(), qPrintable(m_kestrelog.describeScreen()));
        QVERIFY(m_kestrelog.tap(KeyCode::Return, 0, 150));
        QVERIFY(m_kestrelog.waitForWindowGone(options));
        QThread::msleep(400);
        QVERIFY(m_kestrelog.tap(KeyCode::B, 300)); // still waiting for Enter: no event
        QVERIFY(m_kestrelog.tap(KeyCode::Return, 600, 100));
        QVERIFY(m_kestrelog.tap(KeyCode::B, 300));

        for (int holdMs : {30, 90, 400}) {
            QVERIFY(m_kestrelog.tap(KeyCode::F9, 0));
            const QString table = m_kestrelog.waitForWindow(QStringLiteral("Horaplex$"));
            QVERIFY2(!table.isEmpty(), qPrintable(m_kestrelog.describeScreen()));
            QThread::msleep(600);
            QVERIFY(m_kestrelog.tap(KeyCode::Esc, 0, holdMs));
            QVERIFY(m_kestrelog.waitForWindowGone(table));
            QThread::msleep(600);
            QVERIFY2(m_kestrelog.activeWindow() == recording,
                     qPrintable(QStringLiteral("after an Esc of %1 ms: ").arg(holdMs) +
                                m_kestrelog.describeScreen()));
            QVERIFY(m_kestrelog.tap(KeyCode::B, 300));
        }
        QVERIFY2(m_kestrelog.saveRecord({KeyCode::E, KeyCode::K3}), qPrintable(m_kestrelog.describeScreen()));
        QVERIFY2(m_kestrelog.leaveFromLauncher(), qPrintable(m_kestrelog.describeScreen()));

        QList<QByteArray> kinds;
        for (const QList<QByteArray>& row : KestrelogDriver::recordRows(QStringLiteral("e3.txt")))
            kinds << row[0];
        QCOMPARE(kinds, (QList<QByteArray>{"Reset", "B", "B", "B", "B", "Exit"}));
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
        QFile file(QDir(m_kestrelog.programFolder()).filePath(QStringLiteral("Kestrelog_ru.lng")));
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
        m_kestrelog.screenshot(window, qEnvironmentVariable("KESTREL_SCREENSHOT_DIR"), name);
    }

    void hold(int keyCode, int holdMs) const { QVERIFY(m_kestrelog.tap(keyCode, 300, holdMs)); }

    XvfbSession& m_xvfb;
    KestrelogDriver m_kestrelog;
    SyntheticKeyboard m_keys;
};

KESTREL_XVFB_TEST_MAIN(TestKestrelogEndToEnd)
#include "tst_kestrelog_e2e.moc"
