/*
 * Tests the tabulor command line, mostly through RunCommandLine, which returns an exit code and
 * the standard output and standard error texts, and once through the built program started with
 * QProcess. The cases cover recognising the mode, table text for intervals and events, usage
 * errors and refusals that exit with 2, empty input that exits with 1, and unreadable files that
 * exit with 3. One test checks that the table from the command line equals the one built
 * in-process through TabulorSession, ScanRecordFiles, DropEmptyRecordings, EventsFromRecordings
 * and BuildTable. Every fixture file is written under the QTemporaryDir held by the test object,
 * so it lasts until that object is destroyed.
 */
#include "CommandLineRun.h"
#include "EventLists.h"
#include "RecordFixture.h"
#include "RecordScan.h"
#include "TableAssembly.h"
#include "TabulorSession.h"

#include <QDir>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Record file with two recordings, read by most tests; KESTREL_TEST_DATA is a string literal
// joined to the file name at compile time.
const QString kTwoRats = QStringLiteral(KESTREL_TEST_DATA "/two_rats.txt");

} // namespace

class TestTabulorCli : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private Q_SLOTS:
    // The cases show that a leading --table or --source is recognised with or without a file,
    // while the same option after a file name, or an empty argument list, is not.
    void recognisesItsMode() {
        QVERIFY(IsTabulorCommandLine({"--table", "a.txt"}));
        QVERIFY(IsTabulorCommandLine({"--source"}));
        QVERIFY(!IsTabulorCommandLine({"a.txt", "--table"}));
        QVERIFY(!IsTabulorCommandLine({}));
    }

    // The first interval is given with its bounds reversed and is listed after the second one.
    // Each interval heads two event columns, so its label is followed by an empty header cell.
    void table() {
        const CommandLineRun run = RunCommandLine({"--table", "--param", "2", "--interval", "2:00 - 1:00",
                                                   "--interval", "0-1:00", "--events", "sit,run", kTwoRats});
        // Standard error is compared before the exit code so that a failing run reports its
        // message first; QCOMPARE stops at the first mismatch.
        QCOMPARE(run.err, QString());
        QCOMPARE(run.exitCode, 0);
        // Swapped bounds keep the swapped texts in the label; events keep the list order. The later
        // interval comes first: "off" at 70 closes a toggle on since 60, and the toggle still on at
        // 1:00 - 2:00's end carries into 0 - 1:00, as the list order says.
        // Numbers in the format of the locale the test runs in (3,5 under ru_RU).
        const QString threeAndAHalf = QLocale::system().toString(3.5);
        QCOMPARE(run.out, QStringLiteral("Суммарная длительность, с\t1:00 - 2:00\t\t0 - 1:00\t\t\r\n"
                                         "\trun\tsit\trun\tsit\t\r\n"
                                         "Крыса 1 [01:15, Упала]\t0\t30\t") +
                              threeAndAHalf +
                              QStringLiteral("\t10\r\n"
                                             "Крыса 2\t0\t0\t1\t0\r\n"));
    }

    // The key file is written in Windows-1251, and the event is asked for by its comment text.
    // --whole gives one column for the whole recording, and --out sends the table to a file, so
    // standard output must stay empty.
    void byEventsFromKeyFileIntoAFile() {
        const QString keyFile =
            WriteFile(m_dir.filePath("list.key"),
                      ToWindows1251(u"[Key01]\r\ncode=65\r\nname=run\r\ncomment=бег\r\n"
                                    u"[Key02]\r\ncode=83\r\nname=sit\r\ncomment=сидит\r\n"));
        const QString outFile = m_dir.filePath("table.txt");
        const CommandLineRun run = RunCommandLine({"--table", "--by-events", "--whole", "--key-file", keyFile,
                                                   "--events", "бег", "--out", outFile, kTwoRats});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, QString());
        QFile file(outFile);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file is read back as UTF-8 even though the key file was Windows-1251, and the event
        // header is padded to 40 characters.
        QCOMPARE(QString::fromUtf8(file.readAll()),
                 "Число событий\t" + QStringLiteral("бег").leftJustified(40) +
                     "\t\r\n\t \t\r\nКрыса 1 [01:15, Упала]\t2\r\nКрыса 2\t1\r\n");
    }

    // Each row must end with exit code 2, usage text on standard error and nothing on standard
    // output. The rows cover an unknown option, --whole with --interval, interval texts without a
    // dash or starting with one, --param 10, --out with no value, a table option under --source,
    // and no mode.
    void usageErrors_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("unknown option") << QStringList{"--table", "--fast", kTwoRats};
        QTest::newRow("whole and interval")
            << QStringList{"--table", "--whole", "--interval", "0-60", kTwoRats};
        QTest::newRow("interval without dash") << QStringList{"--table", "--interval", "60", kTwoRats};
        QTest::newRow("dash only at the start") << QStringList{"--table", "--interval", "-60", kTwoRats};
        QTest::newRow("parameter out of range") << QStringList{"--table", "--param", "10", kTwoRats};
        QTest::newRow("value missing") << QStringList{"--table", kTwoRats, "--out"};
        QTest::newRow("table option for the source") << QStringList{"--source", "--param", "2", kTwoRats};
        QTest::newRow("no mode") << QStringList{"--param", "2", kTwoRats};
    }
    // Only the start of the usage text is checked, so the rest of the text can change without
    // breaking this test.
    void usageErrors() {
        QFETCH(QStringList, arguments);
        const CommandLineRun run = RunCommandLine(arguments);
        QCOMPARE(run.exitCode, 2);
        QVERIFY(run.err.startsWith(QStringLiteral("usage: tabulor")));
        QCOMPARE(run.out, QString());
    }

    // These arguments parse, but the interval list or the event lookup refuses them. Standard
    // error then holds only that refusal plus a newline, and interval refusals carry no "tabulor:"
    // prefix.
    void refusals_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("end not above 0") << QStringList{"--table", "--interval", "1:00-0", kTwoRats}
                                         << "Окончание интервала должно быть больше 0.\n";
        QTest::newRow("overlap") << QStringList{"--table",    "--interval", "0-60",
                                                "--interval", "30-90",      kTwoRats}
                                 << "Новый интервал не может пересекаться с другими интервалами.\n";
        QTest::newRow("unknown event") << QStringList{"--table", "--events", "run,jump", kTwoRats}
                                       << "tabulor: no event named \"jump\"\n";
    }
    void refusals() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const CommandLineRun run = RunCommandLine(arguments);
        QCOMPARE(run.exitCode, 2);
        QCOMPARE(run.err, message);
        QCOMPARE(run.out, QString());
    }

    // "--" ends the options: a file named like one is read as a file.
    void fileNamedLikeAnOption() {
        // The fixture is copied to a file literally named "--whole".
        QVERIFY(QFile::copy(kTwoRats, m_dir.filePath("--whole")));
        const QString before = QDir::currentPath();
        // The working directory changes so that the bare name resolves inside the temporary
        // folder. It is restored before any QCOMPARE, because a failing check returns early and
        // would leave the directory changed.
        QDir::setCurrent(m_dir.path());
        const CommandLineRun named = RunCommandLine({"--table", "--param", "2", "--", "--whole"});
        QDir::setCurrent(before);
        QCOMPARE(named.err, QString());
        QCOMPARE(named.exitCode, 0);
        // Equal output to a run on the fixture's own path shows that "--whole" after "--" was read
        // as the file and not as the whole-recording option.
        QCOMPARE(named.out, RunCommandLine({"--table", "--param", "2", kTwoRats}).out);
        // Guards against both runs printing nothing, which would also compare equal.
        QVERIFY(!named.out.isEmpty());
    }

    // A record file with no rows: exit code 1, two lines on standard error naming what the input
    // lacks, and no table.
    void missingSections() {
        const QString empty = WriteFile(m_dir.filePath("empty.txt"), RecordFileBytes({}));
        const CommandLineRun run = RunCommandLine({"--table", empty});
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.err, QStringLiteral("Файлы\nСобытия\n"));
        QCOMPARE(run.out, QString());
    }

    // The same empty file under --source is no error: exit 0 and nothing written.
    void sourceWithoutRecordings() {
        const CommandLineRun run =
            RunCommandLine({"--source", WriteFile(m_dir.filePath("empty.txt"), RecordFileBytes({}))});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, QString());
    }

    // Without a list of events the files are read once, their events found as their rows are counted;
    // the table must be the one the window makes from the files scanned first and their event list.
    // Events appear first in later files, in later recordings of a file, in letter cases of their
    // own, with long names cut to one code, and only in files without a listed recording.
    void tableFindingEventsEqualsScannedTable_data() {
        // outParam is the zero-based value BuildTable takes; the command line is given outParam +
        // 1.
        QTest::addColumn<int>("outParam");
        QTest::addColumn<int>("structure");
        QTest::newRow("count, by intervals") << 0 << int(TableStructure::ByIntervals);
        QTest::newRow("latency, by events") << 3 << int(TableStructure::ByEvents);
        QTest::newRow("total, by events") << 1 << int(TableStructure::ByEvents);
    }
    void tableFindingEventsEqualsScannedTable() {
        QFETCH(int, outParam);
        QFETCH(int, structure);
        // Events spelled "Sit" here and "sit", "groom" and "Groom" in the second file, along with
        // sniffing_a and sniffing_b, test letter case and long names.
        const QString a = WriteFile(
            m_dir.filePath("found-a.txt"),
            RecordFileBytes(Animal("one", {"A\trun\t10\t2.5\t0:10", "S\tSit\t70\t4\t1:10"}, "120") +
                            Animal("two", {"A\trun\t5\t1\t0:05", "D\tsniffing_a\t65\t3\t1:05"}, "120")));
        // Rows before the first "reset" line and an empty recording: no row of the table.
        const QString empty = WriteFile(m_dir.filePath("found-empty.txt"),
                                        RecordFileBytes({"H\thide\t1\t1", "Reset\t\t0\t\t"}));
        const QString b = WriteFile(
            m_dir.filePath("found-b.txt"),
            RecordFileBytes(Animal("three", {"S\tsit\t15\t2\t0:15", "G\tgroom\t35\t30\t0:35"}, "120") +
                            Animal("four", {"D\tsniffing_b\t5\t1\t0:05", "G\tGroom\t90\t1\t1:30"}, "120")));
        // A missing path and a recording-less file sit between the real files, so skipping and
        // order are both exercised.
        const QStringList files{a, m_dir.filePath("found-missing.txt"), empty, b};

        // Built in the same order as the window: scan, drop empty recordings, collect events, add
        // the intervals, then build the table.
        RecordedFeedback feedback;
        TabulorSession session(&feedback);
        ScanRecordFiles(session, files);
        DropEmptyRecordings(session);
        EventsFromRecordings(session);
        // The two intervals touch at 60 and match the --interval pair given to the command line
        // below.
        session.intervals.AddInterval(QStringLiteral("0"), QStringLiteral("60"));
        session.intervals.AddInterval(QStringLiteral("60"), QStringLiteral("120"));
        const TableOutcome scanned = BuildTable(session, outParam, TableStructure(structure));
        // Pins the number of events the scan found, so a change in case folding or name cutting
        // fails here before the tables are compared.
        QCOMPARE(session.events.size(), 7);

        QStringList arguments{"--table",    "--param", QString::number(outParam + 1), "--interval", "0-60",
                              "--interval", "60-120"};
        // Without --by-events the command line builds the table by intervals.
        if (structure == int(TableStructure::ByEvents))
            arguments.append("--by-events");
        const CommandLineRun run = RunCommandLine(arguments + files);
        // Exit code 3 comes from found-missing.txt; the table is still the full scanned one.
        QCOMPARE(run.exitCode, 3);
        QCOMPARE(run.out, scanned.text);
    }

    // Files that cannot be read are named on stderr and end the run with 3; what could be read is
    // written as it would be without them.
    void unreadableInputIsNamed_data() {
        // Three option sets: a table with named events, a table with all events, and the source
        // listing.
        QTest::addColumn<QStringList>("options");
        QTest::newRow("table, events named") << QStringList{"--table", "--events", "run"};
        QTest::newRow("table, all events") << QStringList{"--table", "--by-events"};
        QTest::newRow("source") << QStringList{"--source"};
    }
    void unreadableInputIsNamed() {
        QFETCH(QStringList, options);
        const QString missing = m_dir.filePath("missing.txt");
        const QString folder = m_dir.filePath("folder.txt");
        // A directory named folder.txt is a path that exists but cannot be read as a record file.
        QDir().mkpath(folder);
        // A run on the fixture alone gives the output the mixed run must reproduce.
        const CommandLineRun alone = RunCommandLine(options + QStringList{kTwoRats});
        QCOMPARE(alone.exitCode, 0);
        // Unreadable paths come before and after the readable one; standard error names them in
        // argument order.
        const CommandLineRun run = RunCommandLine(options + QStringList{missing, kTwoRats, folder});
        QCOMPARE(run.exitCode, 3);
        QCOMPARE(run.err, "tabulor: cannot read " + missing + "\ntabulor: cannot read " + folder + "\n");
        QCOMPARE(run.out, alone.out);
    }

    // The program itself: no display needed, and numbers follow the locale of the environment.
    void programUsesTheEnvironmentsLocale() {
        // Removing the display variables makes the binary start without a display. LANG and
        // LC_NUMERIC are removed, and LC_ALL is set to ru_RU.UTF-8, so 2.5 must print as "2,5".
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        environment.remove(QStringLiteral("LANG"));
        environment.remove(QStringLiteral("LC_NUMERIC"));
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("ru_RU.UTF-8"));
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(KESTREL_BIN_DIR "/tabulor"), {"--source", kTwoRats});
        // The 30-second limit makes a hung program fail the test instead of stalling it.
        QVERIFY(process.waitForFinished(30000));
        QCOMPARE(process.exitCode(), 0);
        const QString out = QString::fromUtf8(process.readAllStandardOutput());
        QVERIFY2(out.contains(QStringLiteral("a\trun\t10\t2,5\t0:10\t\r\n")), qPrintable(out));

        // The same QProcess, still holding the trimmed environment, is started again: an unknown
        // option gives exit code 2 from the real program too.
        process.start(QStringLiteral(KESTREL_BIN_DIR "/tabulor"), {"--table", "--fast"});
        QVERIFY(process.waitForFinished(30000));
        QCOMPARE(process.exitCode(), 2);
    }
};

// Runs the slots under a core application with no GUI.
QTEST_GUILESS_MAIN(TestTabulorCli)
#include "tst_tabulor_cli.moc"
