/*
 * Tests the loading, saving, listing and key naming of command lists (.key files) against fixture
 * files in the test data folder and inside a temporary folder. Each test starts from a wiped keys
 * folder and fresh Settings and CommandList, set by init. Loading a file sets the list's title and
 * path and the settings' LastKeyPreset, and a later save goes back to that path. A list with no
 * title asks a ScriptedChooser for a file instead. RecordingNotifier catches the notices and
 * errors that a save reports.
 */
#include "Command.h"
#include "CommandListFiles.h"
#include "FileBytes.h"
#include "KeyNames.h"
#include "Notifier.h"
#include "Settings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// An empty file is treated the same as a missing one and stops the run, so an empty fixture cannot
// pass silently.
QByteArray fixture(const char* name) {
    const QByteArray bytes = readAll(QStringLiteral(KESTREL_TEST_DATA "/") + QLatin1String(name));
    if (bytes.isEmpty())
        qFatal("missing fixture %s", name);
    return bytes;
}

// Returns the same preset answer for both load and save, and logs the start folder it was given
// each time; an empty answer stands for a cancelled dialog.
struct ScriptedChooser final : CommandListFileChooser {
    QString answer;
    QStringList askedFolders;
    QString ChooseCommandListToLoad(const QString& startFolder) override {
        askedFolders << startFolder;
        return answer;
    }
    QString ChooseCommandListToSave(const QString& startFolder) override {
        askedFolders << startFolder;
        return answer;
    }
};

struct RecordingNotifier final : Notifier {
    QStringList notices;
    QStringList errors;
    void ShowNotice(const QString& text, const QString&) override { notices << text; }
    void ShowError(const QString& text, const QString&) override { errors << text; }
};

// Builds one command with every field set, so a test can write a list without loading a file; the
// casts narrow to the field types.
Command makeCommand(int code, const QString& name, const QString& comment, int duration, int toggle,
                    int stop) {
    Command c;
    c.code = static_cast<std::int16_t>(code);
    c.name = name;
    c.comment = comment;
    c.duration = static_cast<std::uint8_t>(duration);
    c.toggle = static_cast<std::uint8_t>(toggle);
    c.stopother = static_cast<std::uint8_t>(stop);
    return c;
}

} // namespace

// init runs before every test, so no file or setting carries over from one test to the next.
class TestCommandLists : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    Settings m_settings;
    CommandList m_list;

    QString keyFile(const QString& name) const { return m_dir.filePath(u"keys/"_qs + name); }
    // Two user commands: a duration command on code 65 with a comment, and a toggle on code 83
    // that stops others.
    void twoCommands() {
        m_list.commands = {makeCommand(65, u"Бег  "_qs, u"бежит"_qs, 1, 0, 0),
                           makeCommand(83, u"sit"_qs, {}, 0, 1, 1)};
        m_list.userCount = 2;
    }

private Q_SLOTS:
    // Removes the whole temporary folder and recreates only keys, so tests that need program or
    // other folders make them themselves.
    void init() {
        QDir(m_dir.path()).removeRecursively();
        QDir().mkpath(m_dir.filePath(u"keys"_qs));
        m_settings = Settings{};
        m_settings.KeyPath = m_dir.filePath(u"keys"_qs);
        m_list = CommandList{};
    }

    void keyNames_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("name");
        // Each row pairs a code with its expected name. Several codes, including 113, 115 and 117
        // next to named F-keys, and 8, 27 and 256, expect an empty string. 256 is one past the
        // largest code a byte can hold.
        const std::pair<int, const char*> cases[] = {
            {13, "Return"},
            {19, "Pause"},
            {32, "Space"},
            {33, "PgUp"},
            {47, "Help"},
            {48, "0"},
            {64, "@"},
            {65, "A"},
            {92, "\\"},
            {95, "_"},
            {96, "Num0"},
            {107, "+"},
            {108, "sep"},
            {112, "F1"},
            {113, ""},
            {115, ""},
            {117, ""},
            {119, "F8"},
            {135, "F24"},
            {165, "RMenu"},
            {182, "Prev Track"},
            {192, "`"},
            {205, "Play/Pause"},
            {222, "'"},
            {229, "Bass Boost"},
            {234, "Vol-"},
            {8, ""},
            {27, ""},
            {256, ""},
        };
        for (const auto& [code, name] : cases)
            QTest::addRow("%d", code) << code << QString::fromLatin1(name);
    }
    void keyNames() {
        QFETCH(int, code);
        QFETCH(QString, name);
        QCOMPARE(KeyName(code), name);
    }

    // The fixture holds three commands followed by more entries after a missing section, and only
    // the first three are expected to load.
    void loadStopsAtTheFirstGap() {
        const QString path = keyFile(u"Open field.key"_qs);
        writeAll(path, fixture("three_and_stale.key"));
        LoadCommandList(m_list, path, m_settings);
        // The title comes from the file name without its extension, not from anything else the
        // test checks.
        QCOMPARE(m_list.userCount, 3);
        QCOMPARE(m_list.listTitle, u"Open field"_qs);
        QCOMPARE(m_list.listPath, path);
        QCOMPARE(m_settings.LastKeyPreset, u"Open field"_qs);
        QCOMPARE(m_list.command(1).comment, u"Бег по кругу"_qs);
        QVERIFY(m_list.command(2).isToggle() && m_list.command(2).stopsOthers());
        QCOMPARE(m_list.command(3).code, 32);
        // After loading, the polled list already extends past the user commands, so loading also
        // builds the polled list.
        QVERIFY2(m_list.polledCount() > 3, "extra commands follow the user commands");
    }

    // Loading this fixture fills in values the file leaves out, shortens a long name, and writes
    // the file back; the last comparison checks the bytes on disk after loading.
    void loadFillsMissingKeysAndCutsLongLabels() {
        const QString path = keyFile(u"sparse.key"_qs);
        writeAll(path, fixture("sparse.key"));
        LoadCommandList(m_list, path, m_settings);
        QCOMPARE(m_list.userCount, 2);
        // The expected name is 20 characters, so anything longer in the file is cut at that
        // length.
        QCOMPARE(m_list.command(1).name, u"abcdefghijklmnopqrst"_qs);
        QCOMPARE(m_list.command(2).code, 66);
        QCOMPARE(m_list.command(2).duration, 7);
        // duration holds 7, yet only the value 1 counts as measuring duration.
        QVERIFY2(!m_list.command(2).measuresDuration(), "only 1 is on");
        QVERIFY(m_list.command(2).isToggle());
        QCOMPARE(readAll(path), fixture("sparse_after_load.key"));
    }

    void loadReadsListsSavedAsUtf8_data() {
        QTest::addColumn<QByteArray>("start");
        QTest::newRow("without mark") << QByteArray();
        // The three bytes are the UTF-8 byte-order mark; both rows must give the same names, so
        // the mark is skipped when present.
        QTest::newRow("with byte-order mark") << QByteArray("\xEF\xBB\xBF");
    }
    void loadReadsListsSavedAsUtf8() {
        // A list edited in a text editor that saves UTF-8.
        QFETCH(QByteArray, start);
        const QString path = keyFile(u"Edited.key"_qs);
        writeAll(path, start + "[Common]\r\nTitle=Edited\r\n[Key01]\r\ncode=65\r\nname=" +
                           QStringLiteral("бег").toUtf8() +
                           "\r\ncomment=" + QStringLiteral("Бег по кругу").toUtf8() +
                           "\r\nduration=1\r\ntoggle=0\r\nstopother=0\r\n");
        LoadCommandList(m_list, path, m_settings);
        QCOMPARE(m_list.userCount, 1);
        QCOMPARE(m_list.command(1).name, u"бег"_qs);
        QCOMPARE(m_list.command(1).comment, u"Бег по кругу"_qs);
    }

    // A list read as UTF-8 is saved back in the program's single-byte encoding, so the name comes
    // out as the single bytes expected here and not as the UTF-8 it was read from.
    void savingAUtf8ListWritesCodePage1251() {
        const QString path = keyFile(u"Edited.key"_qs);
        writeAll(path,
                 "[Common]\r\nTitle=Edited\r\n[Key01]\r\ncode=65\r\nname=" + QStringLiteral("бег").toUtf8() +
                     "\r\ncomment=\r\nduration=1\r\ntoggle=0\r\nstopother=0\r\n");
        LoadCommandList(m_list, path, m_settings);
        ScriptedChooser chooser;
        RecordingNotifier notifier;
        // The load set a title, so the save writes to the loaded path without asking the chooser.
        QVERIFY(SaveCommandList(m_list, m_settings, chooser, notifier, BuiltInText));
        // After the last command the save writes one more section with an empty code, which ends
        // the list for the next load.
        QCOMPARE(readAll(path),
                 QByteArray("[Common]\r\nTitle=Edited\r\n[Key01]\r\ncode=65\r\nname=\xE1\xE5\xE3\r\n"
                            "comment=\r\nduration=1\r\ntoggle=0\r\nstopother=0\r\n[Key02]\r\ncode=\r\n"));
    }

    // 120 numbered sections with no gaps are written, and only 99 are expected to load.
    void loadReadsAtMost99() {
        const QString path = keyFile(u"big.key"_qs);
        QByteArray bytes;
        // The section number is padded to at least two digits, giving Key01 to Key99 and then
        // Key100 to Key120.
        for (int n = 1; n <= 120; ++n)
            bytes +=
                QStringLiteral(
                    "[Key%1]\r\ncode=%2\r\nname=n\r\ncomment=c\r\nduration=1\r\ntoggle=0\r\nstopother=0\r\n")
                    .arg(n, 2, 10, QLatin1Char('0'))
                    .arg(n)
                    .toLatin1();
        writeAll(path, bytes);
        LoadCommandList(m_list, path, m_settings);
        QCOMPARE(m_list.userCount, 99);
    }

    // The list starts with two commands; loading a path that does not exist clears them and still
    // takes the title from the file name.
    void loadOfAMissingFileGivesAnEmptyList() {
        twoCommands();
        LoadCommandList(m_list, keyFile(u"none.key"_qs), m_settings);
        QCOMPARE(m_list.userCount, 0);
        QCOMPARE(m_list.listTitle, u"none"_qs);
    }

    // The file holds five commands and two are saved over it; the fixture comparison shows what
    // happens to the old entries, and the reload shows they no longer count.
    void savingAShorterListEndsItWithAnEmptyCode() {
        const QString path = keyFile(u"Maze.key"_qs);
        writeAll(path, fixture("five.key"));
        twoCommands();
        m_list.listTitle = u"Maze"_qs;
        ScriptedChooser chooser;
        RecordingNotifier notifier;
        QVERIFY(SaveCommandList(m_list, m_settings, chooser, notifier, BuiltInText));
        QVERIFY2(chooser.askedFolders.isEmpty(), "a titled list is saved without a dialog");
        // The written bytes must match the fixture exactly, including the empty-code section after
        // the second command.
        QCOMPARE(readAll(path), fixture("five_after_saving_two.key"));
        QCOMPARE(notifier.notices, QStringList{u"Сохранено"_qs});

        // A fresh list confirms the load stops at the empty code and does not pick up the old
        // third to fifth entries.
        CommandList again;
        LoadCommandList(again, path, m_settings);
        QCOMPARE(again.userCount, 2);
    }

    // The file name is upper case; the save must write back to that same name and must not create
    // a second, lower-case file next to it.
    void savingGoesBackToTheFileAsItIsSpelled() {
        const QString path = keyFile(u"MAZE.KEY"_qs);
        writeAll(path, fixture("five.key"));
        LoadCommandList(m_list, path, m_settings);
        m_list.commands.resize(2);
        m_list.userCount = 2;
        ScriptedChooser chooser;
        RecordingNotifier notifier;
        QVERIFY(SaveCommandList(m_list, m_settings, chooser, notifier, BuiltInText));
        QCOMPARE(m_list.listPath, path);
        // Exactly one file in the folder proves the save did not create a differently spelled
        // file.
        QCOMPARE(QDir(m_settings.KeyPath).entryList(QDir::Files), QStringList{u"MAZE.KEY"_qs});
        // An empty program folder is passed here; the listing drops the extension but keeps the
        // case.
        QCOMPARE(ListCommandFiles(m_list, m_settings, QString()).names, QStringList{u"MAZE"_qs});
        CommandList again;
        LoadCommandList(again, path, m_settings);
        QCOMPARE(again.userCount, 2);
    }

    void savingWithoutTitleAsksForAFile_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        // Each row gives the chooser's answer, the path expected to be written, and the title
        // expected from it, all relative to the temporary folder.
        QTest::newRow("extension added") << "keys/Test"
                                         << "keys/Test.key"
                                         << "Test";
        QTest::newRow("extension kept") << "keys/Test.KEY"
                                        << "keys/Test.KEY"
                                        << "Test";
    }
    void savingWithoutTitleAsksForAFile() {
        QFETCH(QString, answer);
        QFETCH(QString, path);
        QFETCH(QString, title);
        twoCommands();
        ScriptedChooser chooser;
        // With no title in the list, this answer is the only source of the file name.
        chooser.answer = m_dir.filePath(answer);
        RecordingNotifier notifier;
        QVERIFY(SaveCommandList(m_list, m_settings, chooser, notifier, BuiltInText));
        // The chooser is asked exactly once, and it starts in the configured keys folder.
        QCOMPARE(chooser.askedFolders, QStringList{m_settings.KeyPath});
        QCOMPARE(m_list.listPath, m_dir.filePath(path));
        QCOMPARE(m_list.listTitle, title);
        QCOMPARE(m_settings.LastKeyPreset, title);
        // Both rows write the same bytes, so the extension only affects the file name.
        QCOMPARE(readAll(m_dir.filePath(path)), fixture("new_saved.key"));
    }

    // With no title and an empty chooser answer, the save returns false, announces nothing and
    // leaves the keys folder empty.
    void cancelledSaveWritesNothing() {
        twoCommands();
        ScriptedChooser chooser;
        RecordingNotifier notifier;
        QVERIFY(!SaveCommandList(m_list, m_settings, chooser, notifier, BuiltInText));
        QVERIFY(notifier.notices.isEmpty());
        QVERIFY(QDir(m_settings.KeyPath).isEmpty());
    }

    // The profile functions never said when a write failed, and the user was told "Сохранено" anyway.
    void failedSaveIsReportedNotAnnounced() {
        // The title makes the save skip the dialog and go straight to the write that is meant to
        // fail.
        twoCommands();
        m_list.listTitle = u"Lost"_qs;
        // The keys folder sits under gone, which the next line creates as a plain file, so the
        // folder cannot be made and the write fails.
        m_settings.KeyPath = m_dir.filePath(u"gone/keys"_qs);
        writeAll(m_dir.filePath(u"gone"_qs), "a file where the folder should be");
        ScriptedChooser chooser;
        RecordingNotifier notifier;
        // The text as a language file gives it back, trailing blank gone.
        const Translator languageFile = [](const QString&, const QString& text) { return text.trimmed(); };
        QVERIFY(!SaveCommandList(m_list, m_settings, chooser, notifier, languageFile));
        QVERIFY(notifier.notices.isEmpty());
        QCOMPARE(notifier.errors.size(), 1);
        // Exactly one error, holding the full target path; the space before the path is still
        // there even though the translator trimmed the text.
        QCOMPARE(notifier.errors[0], u"Не удалось сохранить файл "_qs + m_settings.KeyPath + u"/Lost.key"_qs);
    }

    // The first call, with an empty answer, returns false and loads nothing; the second loads the
    // chosen file's three commands.
    void browseLoadsTheChosenFileOnly() {
        writeAll(keyFile(u"a.key"_qs), fixture("three_and_stale.key"));
        ScriptedChooser chooser;
        QVERIFY(!BrowseLoadCommandList(m_list, m_settings, chooser));
        QCOMPARE(m_list.userCount, 0);
        chooser.answer = keyFile(u"a.key"_qs);
        QVERIFY(BrowseLoadCommandList(m_list, m_settings, chooser));
        QCOMPARE(m_list.userCount, 3);
    }

    // Three .key files whose names differ only in case or letter, plus a file with another
    // extension that must not be listed.
    void listingSortsByCodeAndSelectsTheLastMatch() {
        for (const char* name : {"b.key", "A.key", "a.key", "notes.txt"})
            writeAll(keyFile(QString::fromLatin1(name)), "x");
        m_list.listPath = keyFile(u"A.key"_qs);
        const CommandFileListing listing =
            ListCommandFiles(m_list, m_settings, m_dir.filePath(u"program"_qs));
        // Sorted by character code, so upper-case A comes before lower-case a, and notes.txt is
        // left out.
        QCOMPARE(listing.names, QStringList({u"A"_qs, u"a"_qs, u"b"_qs}));
        // The list's path is A.key at index 0, yet index 1 is selected: of the names that match it
        // without regard to case, the later one wins.
        QCOMPARE(listing.selected, 1);

        m_list.listPath.clear();
        // With no list path nothing is selected, and the result is -1.
        QCOMPARE(ListCommandFiles(m_list, m_settings, QString()).selected, -1);
    }

    // A keys folder that cannot be created, because a plain file blocks its parent, makes the
    // listing use the program folder.
    void listingFallsBackToTheProgramFolder() {
        const QString program = m_dir.filePath(u"program"_qs);
        QDir().mkpath(program);
        writeAll(program + u"/shipped.key"_qs, "x");
        writeAll(m_dir.filePath(u"blocked"_qs), "a file");
        m_settings.KeyPath = m_dir.filePath(u"blocked/keys"_qs);
        QCOMPARE(ListCommandFiles(m_list, m_settings, program).names, QStringList{u"shipped"_qs});
        // The fallback is also stored in the settings, so later loads and saves use the program
        // folder.
        QCOMPARE(m_settings.KeyPath, program);
        m_settings.KeyPath = m_dir.filePath(u"new/keys"_qs);
        // A keys folder that can be created is created and gives an empty listing; there is no
        // fallback in that case.
        QVERIFY(ListCommandFiles(m_list, m_settings, program).names.isEmpty());
        QVERIFY(QFileInfo(m_settings.KeyPath).isDir());
    }

    // The polled list appends commands for keys not bound by the user commands; code 32 is bound
    // here, so it is not among the extras.
    void polledListAddsUnboundKeys() {
        m_list.commands = {makeCommand(65, u"run"_qs, {}, 0, 0, 0), makeCommand(32, u"jump"_qs, {}, 0, 0, 0)};
        m_list.userCount = 2;
        BuildPolledList(m_list);
        // 47 extra commands, and the first one starts at code 48.
        QCOMPARE(m_list.polledCount(), 2 + 47);
        QCOMPARE(m_list.command(3).code, 48);
        const Command& b = m_list.command(2 + 18); // 48..64 are 17 codes, then B
        QCOMPARE(b.code, 66);
        QCOMPARE(b.name, u"B"_qs);
        QCOMPARE(b.comment, u"B"_qs);
        QVERIFY(b.measuresDuration() && !b.isToggle());

        m_list.userCount = 1;
        BuildPolledList(m_list);
        // With userCount lowered to 1, code 32 is no longer bound, so it joins the extras and
        // comes last under its key name.
        QCOMPARE(m_list.polledCount(), 1 + 47 + 1);
        QCOMPARE(m_list.command(m_list.polledCount()).name, u"Space"_qs);
    }
};

// Runs without a GUI application object, so no display is needed.
QTEST_GUILESS_MAIN(TestCommandLists)
#include "tst_command_lists.moc"
