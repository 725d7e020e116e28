/*
 * Tests the writing of record files, the journal that keeps an unsaved run across a crash, and
 * angle keys, mostly through a RecordingRig driven by a script of key presses at set clock times.
 * Saves go through ScriptedDialogs, whose queued file names and Yes/No answers choose paths and
 * overwrite decisions. Crash recovery is tested in two ways. A child copy of this same test
 * binary, chosen in main by an environment variable, scores a run and kills itself. Other tests
 * write journal files by hand. The recovered record, the notices and the files left in the folders
 * are then checked.
 */
#include "FileBytes.h"
#include "RecordingRig.h"

#include "Angle.h"
#include "IniFile.h"
#include "RecordFile.h"
#include "RecordFileSaver.h"
#include "RecordFormat.h"

#include <QFile>
#include <QProcess>
#include <QTest>
#include <QThread>

#include <csignal>
#include <sys/resource.h>

namespace {

// Every record file starts with these header lines and the opening table tag; the tests add the
// column row themselves, because that row depends on the video flag.
const QByteArray kHeader =
    "<header>\r\nKLComments=\r\nDataPeriod=10000\r\nTimeMeasure=c\r\n</header>\r\n<table>\r\n";

// Scores one animal as the record file's example does: comment rat 5, A held from 1.2 s for 2.35 s,
// the toggle S at 4.5 s, saved at 60.02 s.
void scoreExampleAnimal(RecordingRig& rig) {
    // Turning on AskForComments makes start() show the comments dialog, which takes the queued
    // answer "rat 5".
    rig.store.settings.AskForComments = 1;
    rig.dialogs.commentAnswers = {{RunDialogs::CommentsOk, u"rat 5"_qs}};
    rig.start();
    rig.at(1.2);
    rig.press('A');
    rig.at(3.55);
    rig.release('A');
    rig.at(4.5);
    rig.press('S');
    rig.at(4.6);
    rig.release('S');
    rig.at(60.02);
}

// Run in a child process: score events, save in the middle of the count, score on, then die without
// saving again.
int scoreAndDie(const QString& root) {
    // The child builds its own rig in its own temporary folder; only the config root is shared
    // with the parent, through root.
    RecordingRig rig;
    // The rig is rebuilt after changing the config root, so the new engine writes its journal
    // under root, where the parent will look.
    rig.store.folders.configRoot = root;
    rig.rebuild();
    rig.start();
    rig.at(1);
    rig.press('A');
    rig.at(2);
    rig.release('A');
    rig.at(2.5);
    // The midway save ends up in the recovered record as an Exit line at 2.5, as the parent's
    // expected output shows.
    rig.dialogs.fileAnswers = {root + u"/saved-midway.txt"_qs};
    rig.engine->SaveRecord();
    rig.at(3);
    rig.press('S');
    rig.release('S');
    // The comment at 3.5 s comes after S was toggled at 3, so the journal holds events of both
    // kinds after the save.
    rig.engine->AddCommentLine(3.5f, u"Бег"_qs);
    rig.at(4.18);
    // Writes a "time 4.18" note to the journal; the wait below watches for it.
    rig.engine->NoteCountTime();
    // Killed once the writer thread has the lines on disk; what it has not yet written is at risk.
    const QString journal = root + u"/Kestrelog/unsaved-run.journal"_qs;
    // Waits up to 1000 × 10 ms = 10 s for the journal to end with that note, so the kill comes
    // only after everything before it is on disk.
    for (int i = 0; i < 1000 && !readAll(journal).endsWith("time 4.18\n"); ++i)
        QThread::msleep(10);
    // SIGKILL ends the process at once, with no destructors and no save, so the only trace left is
    // the journal.
    std::raise(SIGKILL);
    return 1;
}

} // namespace

class TestRecordFile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The example run is saved and compared byte for byte with the test data file; the save also
    // clears the unsaved flag, gives one notice, and writes the results folder into the program's
    // INI file.
    void exampleFileByteForByte() {
        RecordingRig rig;
        scoreExampleAnimal(rig);
        const QString path = rig.dir.filePath(u"results/rat.txt"_qs);
        rig.dialogs.fileAnswers = {path};
        rig.engine->SaveRecord();
        QCOMPARE(readAll(path), readAll(QStringLiteral(KESTREL_TEST_DATA "/record_example.txt")));
        QVERIFY(!rig.engine->state().unsaved);
        QCOMPARE(rig.notifier.notices, QStringList{u"Сохранено"_qs});
        QCOMPARE(IniFile(rig.dir.filePath(u"config/Kestrelog/Kestrelog.INI"_qs))
                     .value(u"Common"_qs, u"ResultsPath"_qs),
                 rig.dir.filePath(u"results"_qs));
    }

    void rowsCarryDosLettersAndTheVideoHeader() {
        // With no lines only the header and column row remain; each row ends in CR LF, and the
        // last column is named tmofday when the video flag is false.
        QCOMPARE(RecordFormat::FileBytes({}, false), kHeader + "key\tevent\ttime\tdur\ttmofday\r\n");
        // With the video flag the last column is named time2, and Cyrillic text in a row becomes
        // one byte per letter.
        const QByteArray video =
            RecordFormat::FileBytes({u"A\tБег\t1\t \t0:01"_qs, u"Comm\t\t2\t\tЁж"_qs}, true);
        QCOMPARE(video, kHeader + "key\tevent\ttime\tdur\ttime2\r\n"
                                  "A\t\x81\xA5\xA3\t1\t \t0:01\r\n"
                                  "Comm\t\t2\t\t\xA8\xA6\r\n");
    }

    void datedDefaultNames() {
        QTemporaryDir dir;
        writeAll(dir.filePath(u"14_12_2026_001.txt"_qs), "x");
        writeAll(dir.filePath(u"14_12_2026_002.txt"_qs), "x");
        // 001 and 002 exist, so the next name is _003; the number is padded to three digits.
        QCOMPARE(DefaultRecordName(dir.path(), u"14_12_2026"_qs), u"14_12_2026_003"_qs);
        // The date part follows the locale: day_month_year with underscores for Russian, and
        // month-day and a two-digit year with hyphens for US English.
        QCOMPARE(RecordDatePart(QDate(2026, 12, 14), QLocale(QLocale::Russian)), u"14_12_2026"_qs);
        QCOMPARE(RecordDatePart(QDate(2026, 12, 14), QLocale(QLocale::English, QLocale::UnitedStates)),
                 u"12-14-26"_qs);
    }

    void saveDialogNamesAndOverwriteQuestion_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("saved");
        QTest::newRow("extension added") << "data"
                                         << "data.txt";
        QTest::newRow("extension kept") << "data.TXT"
                                        << "data.TXT";
    }
    void saveDialogNamesAndOverwriteQuestion() {
        QFETCH(QString, answer);
        QFETCH(QString, saved);
        RecordingRig rig;
        // A fixed date keeps the offered default name the same on every run.
        rig.engine->saver().SetToday([] { return QDate(2026, 12, 14); });
        rig.start();
        const QString folder = rig.dir.filePath(u"results"_qs);
        rig.dialogs.fileAnswers = {folder + u'/' + answer};
        QVERIFY(rig.engine->SaveRecordFile());
        QVERIFY(QFile::exists(folder + u'/' + saved));
        QCOMPARE(rig.dialogs.offeredFolders, QStringList{folder});
        // The folder is empty, so the first default name ends in _001.
        QVERIFY(rig.dialogs.offeredNames[0].endsWith(u"_001"_qs));

        // The same name again: No goes back to the dialog with that path, Yes overwrites.
        rig.dialogs.fileAnswers = {folder + u'/' + answer, folder + u'/' + answer};
        rig.dialogs.questionAnswers = {RunDialogs::No, RunDialogs::Yes};
        // The first Yes/No answer is No, which opens the dialog again; the second file answer
        // picks the same name, and Yes overwrites it.
        QVERIFY(rig.engine->SaveRecordFile());
        QCOMPARE(rig.dialogs.questions.size(), 2);
        QCOMPARE(rig.dialogs.questions[0], u"Вы хотите перезаписать поверх имеющегося файла?\n"_qs + saved);
        QCOMPARE(rig.dialogs.questionDefaults[0], RunDialogs::No);
        // Index 0 is the first save and index 1 the second save's first dialog; after No, index 2
        // offers the full path of the file already there.
        QCOMPARE(rig.dialogs.offeredNames[2], folder + u'/' + saved);
        // Both successful writes are recorded, under the saved name with its final extension.
        QCOMPARE(rig.engine->savedRecordNames(), QStringList({saved, saved}));
    }

    void cancelledSaveKeepsTheLogUnsaved() {
        RecordingRig rig;
        rig.start();
        rig.at(1);
        rig.press('F');
        rig.release('F');
        // No file answer is queued, so the dialog returns an empty string and the save counts as
        // cancelled.
        QVERIFY(!rig.engine->SaveRecordFile());
        QVERIFY(rig.engine->state().unsaved);
        QVERIFY(rig.notifier.notices.isEmpty());
    }

    void failedWriteKeepsTheLogUnsaved() {
        RecordingRig rig;
        rig.start();
        rig.at(1);
        rig.press('F');
        rig.release('F');
        const QString gone = rig.dir.filePath(u"gone"_qs);
        // A plain file takes the place of the folder, so writing run.txt inside it fails.
        writeAll(gone, "a file where the folder was");
        rig.dialogs.fileAnswers = {gone + u"/run.txt"_qs};
        rig.engine->SaveRecord();
        QVERIFY(rig.engine->state().unsaved);
        QVERIFY(rig.engine->savedRecordNames().isEmpty());
        QVERIFY(rig.notifier.notices.isEmpty());
        QCOMPARE(rig.notifier.errors.size(), 1);
        QVERIFY(rig.notifier.errors[0].contains(gone + u"/run.txt"_qs));

        // The text as a language file gives it back, trailing blank gone, still has its space.
        RecordFileSaver saver(rig.store, rig.dialogs, rig.notifier,
                              [](const QString&, const QString& text) { return text.trimmed(); });
        rig.dialogs.fileAnswers = {gone + u"/run.txt"_qs};
        // The second save uses a translator that trims texts; the error must still have the space
        // between its text and the path.
        QVERIFY(!saver.SaveRecordFile(rig.engine->log().lines(), false));
        QVERIFY2(rig.notifier.errors.last().startsWith(u"Не удалось сохранить записи в файл "_qs + gone),
                 qPrintable(rig.notifier.errors.last()));
    }

    // A disk that fills up during the write leaves the earlier file as it was.
    void fullDiskLeavesTheOldFileIntact() {
        RecordingRig rig;
        rig.start();
        // 40 point events at one-second steps make the record larger than the 200-byte file-size
        // limit set below.
        for (int i = 0; i < 40; ++i) {
            rig.at(1 + i);
            rig.press('F');
            rig.release('F');
        }
        const QString path = rig.dir.filePath(u"results/old.txt"_qs);
        writeAll(path, "the good record");
        rig.dialogs.fileAnswers = {path};
        rig.dialogs.questionAnswers = {RunDialogs::Yes};

        // SIGXFSZ is ignored, so going over the size limit fails the write with an error instead
        // of killing the test process.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit saved{};
        getrlimit(RLIMIT_FSIZE, &saved);
        rlimit small = saved;
        // Only the soft limit is lowered, and the saved limits are put back right after the one
        // save, so the rest of the run is not affected.
        small.rlim_cur = 200;
        setrlimit(RLIMIT_FSIZE, &small);
        const bool written = rig.engine->SaveRecordFile();
        setrlimit(RLIMIT_FSIZE, &saved);

        QVERIFY(!written);
        // The old file keeps its bytes and no other file is left in the results folder, so the
        // failed write went to a separate file that was removed.
        QCOMPARE(readAll(path), QByteArray("the good record"));
        QVERIFY(rig.engine->state().unsaved);
        QCOMPARE(QDir(rig.dir.filePath(u"results"_qs)).entryList(QDir::Files), QStringList{u"old.txt"_qs});
    }

    void runOfAKilledProcessIsRecovered() {
        QTemporaryDir root;
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // main sees this variable and runs scoreAndDie in the child instead of the tests, with the
        // temporary folder as the config root.
        env.insert(u"KESTREL_SCORE_AND_DIE"_qs, root.path());
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {});
        // The child may wait up to 10 s for its journal, so 20 s leaves room before the test gives
        // up.
        QVERIFY(child.waitForFinished(20000));
        // CrashExit shows the child ended by its own SIGKILL and did not return normally.
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);

        RecordingRig rig;
        rig.store.folders.configRoot = root.path();
        rig.rebuild();
        const QString path = rig.dir.filePath(u"results/recovered.txt"_qs);
        // Two Yes answers and two questions: the recovery offer, plus one more question that comes
        // after the cancelled first save dialog.
        rig.dialogs.questionAnswers = {RunDialogs::Yes, RunDialogs::Yes};
        rig.dialogs.fileAnswers = {QString(), path}; // the first save dialog is cancelled: asked again
        rig.engine->ProgramStarted();
        QCOMPARE(rig.dialogs.questions.size(), 2);
        // The recovered record has the midway save as Exit at 2.5, the S toggle and the comment
        // after it, and a closing Exit at the last noted time 4.18.
        QCOMPARE(readAll(path), kHeader + "key\tevent\ttime\tdur\ttmofday\r\n"
                                          "Reset\t\t\t\t\r\n"
                                          "A\trun\t1\t1\t0:01\r\n"
                                          "Exit\t\t2.5\t\t\r\n"
                                          "S\tsit\t3\tON\t0:03\r\n"
                                          "Comm\t\t3.5\t\t\x81\xA5\xA3\r\n"
                                          // the count ends where it was last known to be: S is on till then
                                          "Exit\t\t4.18\t\t\r\n");

        rig.dialogs.questions.clear();
        // A second start finds nothing to offer, so recovery removed the journal once the record
        // was written.
        rig.engine->ProgramStarted();
        QVERIFY2(rig.dialogs.questions.isEmpty(), "a recovered journal is gone");
    }

    void journalFollowsTheUnsavedLog() {
        RecordingRig rig;
        const QString journal = rig.dir.filePath(u"config/Kestrelog/unsaved-run.journal"_qs);
        rig.start();
        QVERIFY2(!QFile::exists(journal), "a Reset line alone is nothing to lose");
        rig.at(1);
        rig.press('F');
        rig.release('F');
        // The journal is written by a writer thread, so its file may appear only after a moment;
        // QTRY_VERIFY keeps checking for a while.
        QTRY_VERIFY(QFile::exists(journal));
        // Deleting the only event leaves a run that is still offered: the new engine asks one
        // question.
        rig.engine->DeleteEvent(2);
        rig.rebuild();
        rig.dialogs.questionAnswers = {RunDialogs::No};
        // Called directly on a new engine, as at a program start, to read the journal the old
        // engine left.
        rig.engine->OfferRecovery();
        QCOMPARE(rig.dialogs.questions.size(), 1);
        QTRY_VERIFY2(!QFile::exists(journal), "declined: the journal goes");

        rig.start();
        rig.at(1);
        rig.press('F');
        rig.release('F');
        rig.dialogs.fileAnswers = {rig.dir.filePath(u"results/saved.txt"_qs)};
        QVERIFY(rig.engine->SaveRecordFile());
        // Here the check is immediate, not QTRY: the journal is gone by the time the save returns.
        QVERIFY2(!QFile::exists(journal), "saved: the journal goes");
    }

    // Killed after the record file was written but before its journal was gone: the journal says it
    // was saved, so the run is not offered again.
    void savedJournalIsNotOfferedAgain() {
        RecordingRig rig;
        const QString journal = rig.dir.filePath(u"config/Kestrelog/unsaved-run.journal"_qs);
        // A journal starts with a marker line, then record lines, "time" notes of the count, and a
        // final "saved" line when the record was written.
        writeAll(journal, "Kestrelog unsaved run clock\nReset\t\t\t\t\nA\trun\t1\t1\t0:01\ntime 2\nsaved\n");
        rig.engine->ProgramStarted();
        QVERIFY(rig.dialogs.questions.isEmpty());
        // A journal marked saved is removed without asking; the removal is awaited with QTRY, as
        // it may not be done at once.
        QTRY_VERIFY(!QFile::exists(journal));

        // Saving marks the journal before it goes.
        rig.start();
        rig.at(1);
        rig.press('F');
        rig.release('F');
        QTRY_VERIFY(QFile::exists(journal));
        rig.dialogs.fileAnswers = {rig.dir.filePath(u"results/saved.txt"_qs)};
        QVERIFY(rig.engine->SaveRecordFile());
        // A successful save removes the journal before it returns.
        QVERIFY(!QFile::exists(journal));
    }

    void countEndsOfARecoveredRun_data() {
        QTest::addColumn<QByteArray>("journal");
        QTest::addColumn<QByteArray>("lastRows");
        // The count ends at the latest time note, 5.5; the toggle S stays on until then.
        QTest::newRow("last time known")
            << QByteArray("Reset\t\t\t\t\nS\tsit\t3\tON\t0:03\ntime 4\ntime 5.5\n")
            << QByteArray("S\tsit\t3\tON\t0:03\r\nExit\t\t5.5\t\t\r\n");
        // An A that starts at 1.2 s and lasts 2.35 s ends at 1.2 + 2.35 = 3.55, which is later
        // than the note at 1, so the Exit takes 3.55.
        QTest::newRow("an event after the last note")
            << QByteArray("Reset\t\t\t\t\ntime 1\nA\trun\t1.2\t2.35\t0:01\n")
            << QByteArray("A\trun\t1.2\t2.35\t0:01\r\nExit\t\t3.55\t\t\r\n");
        // The note at 10 belongs to the earlier count, which already ended with Exit; the new
        // count ends at its own last event, 0.5, written as .5.
        QTest::newRow("a note of the animal before does not count")
            << QByteArray("Reset\t\t\t\t\nF\tfix\t9\t \t0:09\ntime 10\nExit\t\t10\t\t\nReset\t\t\t\t\n"
                          "F\tfix\t0.5\t \t0:00\n")
            << QByteArray("F\tfix\t0.5\t \t0:00\r\nExit\t\t.5\t\t\r\n");
        // The count already has an Exit at 2, so the later note at 3 adds no second Exit.
        QTest::newRow("closed count gets no second end")
            << QByteArray("Reset\t\t\t\t\nF\tfix\t1\t \t0:01\nExit\t\t2\t\t\ntime 3\n")
            << QByteArray("F\tfix\t1\t \t0:01\r\nExit\t\t2\t\t\r\n");
        // Events after an Exit start a count of their own, which ends at the note 6.2.
        QTest::newRow("events after a save in the count")
            << QByteArray("Reset\t\t\t\t\nF\tfix\t1\t \t0:01\nExit\t\t2\t\t\nF\tfix\t3\t \t0:03\n"
                          "A\trun\t4\t1.5\t0:04\ntime 6.2\n")
            << QByteArray(
                   "Exit\t\t2\t\t\r\nF\tfix\t3\t \t0:03\r\nA\trun\t4\t1.5\t0:04\r\nExit\t\t6.2\t\t\r\n");
        // A Reset followed only by a time note gets no Exit; the record ends with that Reset line.
        QTest::newRow("count without events gets no end")
            << QByteArray("Reset\t\t\t\t\nF\tfix\t1\t \t0:01\nExit\t\t2\t\t\nReset\t\t\t\t\ntime 3\n")
            << QByteArray("Exit\t\t2\t\t\r\nReset\t\t\t\t\r\n");
        // The last line has no newline, so "time 2" is ignored and the count ends at the complete
        // note 1.5.
        QTest::newRow("line cut off by the crash")
            << QByteArray("Reset\t\t\t\t\nF\tfix\t1\t \t0:01\ntime 1.5\ntime 2")
            << QByteArray("F\tfix\t1\t \t0:01\r\nExit\t\t1.5\t\t\r\n");
    }
    void countEndsOfARecoveredRun() {
        QFETCH(QByteArray, journal);
        QFETCH(QByteArray, lastRows);
        RecordingRig rig;
        writeAll(rig.dir.filePath(u"config/Kestrelog/unsaved-run.journal"_qs),
                 "Kestrelog unsaved run clock\n" + journal);
        const QString path = rig.dir.filePath(u"results/recovered.txt"_qs);
        rig.dialogs.questionAnswers = {RunDialogs::Yes};
        rig.dialogs.fileAnswers = {path};
        rig.engine->OfferRecovery();
        // Only the end of the file is compared; on failure the whole file is printed as the
        // message.
        QVERIFY2(readAll(path).endsWith(lastRows), readAll(path).constData());
    }

    // Files a save was writing when the program was killed go at the next start; others stay.
    void leftoverTemporaryFilesGoAtStart() {
        RecordingRig rig;
        const QString results = rig.store.settings.ResultsPath;
        // The leading dot makes the file hidden; a file with this ending that is left in the
        // results folder is removed at start, while a file of the user's is kept.
        writeAll(results + u"/.run.txt.Ab3dE9.kestrelog-part"_qs, "a complete record never renamed");
        writeAll(results + u"/run.txt.backup"_qs, "the user's own");
        rig.engine->ProgramStarted();
        // QDir::Hidden is needed so a surviving dot-file would show up in the listing and fail the
        // test.
        QCOMPARE(QDir(results).entryList(QDir::Files | QDir::Hidden), QStringList{u"run.txt.backup"_qs});
    }

    void angleKeys_data() {
        QTest::addColumn<int>("angle");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("result");
        // The rows give the expected result for each key code at sample angles, including values
        // near 0 and 360.
        QTest::newRow("left at 0") << 0 << 37 << 355;
        QTest::newRow("left at 90") << 90 << 37 << 90;
        QTest::newRow("left at 272") << 272 << 37 << 272;
        QTest::newRow("left at 180") << 180 << 37 << 185;
        QTest::newRow("up at 3") << 3 << 38 << 358;
        QTest::newRow("up at 358") << 358 << 38 << 3;
        QTest::newRow("right at 88") << 88 << 39 << 88;
        QTest::newRow("right at 85") << 85 << 39 << 90;
        QTest::newRow("down at 178") << 178 << 40 << 178;
        QTest::newRow("down at 200") << 200 << 40 << 195;
        // These two rows cross the 0/360 point: plus at 360 gives 5 and minus at 0 gives 355.
        QTest::newRow("plus at 360") << 360 << 107 << 5;
        QTest::newRow("minus at 0") << 0 << 109 << 355;
    }
    void angleKeys() {
        QFETCH(int, angle);
        QFETCH(int, key);
        QFETCH(int, result);
        QCOMPARE(KeyAdjustAngle(angle, key), result);
    }
};

int main(int argc, char* argv[]) {
    // The variable is set only by runOfAKilledProcessIsRecovered for its child; in that case this
    // process scores a run and kills itself.
    const QByteArray root = qgetenv("KESTREL_SCORE_AND_DIE");
    if (!root.isEmpty())
        return scoreAndDie(QString::fromLocal8Bit(root));
    // The test application is created only when the variable is absent, so the child never runs
    // the test cases.
    QCoreApplication app(argc, argv);
    TestRecordFile test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_record_file.moc"
