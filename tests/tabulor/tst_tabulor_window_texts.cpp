#include "Lang.h"
#include "PreviewInfo.h"
#include "RecordFixture.h"
#include "RecordNames.h"
#include "RecordScan.h"
#include "SourceRows.h"
#include "TabulorSession.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

// What the windows make of names and recordings before anything is drawn: the record-file names of the
// command line and the dialog, the detailed information and the source viewer's lines.
namespace {
// A results folder and a language file (none: the built-in Russian texts) in a temporary folder.
struct TextsBench {
    QTemporaryDir dir;
    QString resultsFolder = dir.filePath(QStringLiteral("results"));
    TextsBench() { QDir().mkpath(resultsFolder); }
    LanguageFile language{dir.path()};
    QString result(const QString& name) const { return resultsFolder + u'/' + name; }
};
} // namespace

class TestTabulorWindowTexts : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void splitsCommandLineText_data() {
        QTest::addColumn<QString>("commandLine");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("Kestrelog's quoted names")
            << u"\"a.txt\" \"b.txt\" "_qs << QStringList{"a.txt", "b.txt"};
        QTest::newRow("quoted name with a space")
            << u"  \"my rat.txt\"\"c.txt\""_qs << QStringList{"my rat.txt", "c.txt"};
        QTest::newRow("spaces without quotes") << u"a.txt  b.txt"_qs << QStringList{"a.txt", "b.txt"};
        QTest::newRow("cut at NUL") << QStringLiteral("\"a.txt") + QChar(0) + u"junk\" \"b.txt\""_qs
                                    << QStringList{"a.txt", "b.txt"};
        QTest::newRow("empty name ends the list")
            << QStringLiteral("\"a.txt\" \"") + QChar(0) + u"\" \"b.txt\""_qs << QStringList{"a.txt"};
        QTest::newRow("nothing") << u"   "_qs << QStringList{};
    }
    void splitsCommandLineText() {
        QFETCH(QString, commandLine);
        QFETCH(QStringList, names);
        QCOMPARE(SplitNames(commandLine), names);
    }

    void readsArgumentsOneNameEach() {
        QCOMPARE(CommandLineNames({"my rat.txt", "b.txt"}), (QStringList{"my rat.txt", "b.txt"}));
        QCOMPARE(CommandLineNames({"a.txt", " ", "b.txt"}), QStringList{"a.txt"});
        // The whole command line handed over as one argument, as Windows would.
        QCOMPARE(CommandLineNames({"\"a.txt\" \"my rat.txt\" "}), (QStringList{"a.txt", "my rat.txt"}));
    }

    void findsCommandLineNamesInTheResultsFolder() {
        TextsBench bench;
        const QString results = bench.resultsFolder;
        WriteFile(bench.result("a.txt"), "x");
        QCOMPARE(CommandLinePath("a.txt", results), results + "/a.txt");
        QCOMPARE(CommandLinePath("/data/x.txt", results), QString("/data/x.txt"));
        QCOMPARE(CommandLinePath("a.txt", QString()), QString("a.txt"));
        // A name the results folder lacks but the current folder holds: a path typed in a shell.
        QDir::setCurrent(bench.dir.path());
        WriteFile(bench.dir.filePath("here.txt"), "x");
        QCOMPARE(CommandLinePath("here.txt", results), QDir::current().absoluteFilePath("here.txt"));
        QCOMPARE(CommandLinePath("nowhere.txt", results), results + "/nowhere.txt");
    }

    void readsDialogChoicesLastFirst() {
        const DialogChoice four = DialogReadOrder({"/r/a.txt", "/r/b.txt", "/r/c.txt", "/r/d.txt"});
        QCOMPARE(four.paths, (QStringList{"/r/d.txt", "/r/b.txt", "/r/c.txt", "/r/a.txt"}));
        QCOMPARE(four.folder, QString("/r/"));
        const DialogChoice one = DialogReadOrder({"/r/a.txt"});
        QCOMPARE(one.paths, QStringList{"/r/a.txt"});
        QCOMPARE(one.folder, QString("/r"));
    }

    void previewShowsCountTimeAndRowsPerInterval() {
        TextsBench bench;
        QStringList events;
        for (int i = 0; i < 12; ++i)
            events.append(QStringLiteral("A\trun\t%1\t1\t0:00").arg(5 * i + 2));
        QStringList rows{"Open\t\t\t\tC:\\Video\\rat7.avi"};
        rows += Animal("Крыса 7", events, "75.3");
        WriteFile(bench.result("r.txt"), RecordFileBytes(rows));
        TabulorSession session;
        ScanRecordFile(session, bench.result("r.txt"));
        QCOMPARE(session.recordings.size(), 1);

        session.intervals.FullTimeOn();
        QCOMPARE(PreviewInfo(session, 0, bench.language),
                 u"rat7.avi\r\nОбщее число событий:  12\r\nОбщее время регистрации: 01:15\r\n"_qs);

        session.intervals.FullTimeOff();
        QVERIFY(PreviewInfo(session, 0, bench.language)
                    .endsWith(u"Распределение по интервалам:\r\n\r\nинтервалы не определены\r\n"_qs));

        QVERIFY(session.intervals.AddInterval("0", "30").added);
        QVERIFY(session.intervals.AddInterval("30", "12:00:00").added);
        const QStringList lines = PreviewInfo(session, 0, bench.language).split("\r\n");
        // Rows at 2, 7, ..., 57: six below 30, six above.
        QCOMPARE(lines.mid(lines.size() - 3),
                 (QStringList{"0 - 30               6        ", "30 - 12:00:00        6        ", ""}));
    }

    void sourceShowsTheRowsOfItsOwnRecording() {
        TextsBench bench;
        WriteTwoRecordFiles(bench.resultsFolder);
        TabulorSession session;
        ScanRecordFile(session, bench.result("a.txt"));
        ScanRecordFile(session, bench.result("b.txt"));
        QCOMPARE(session.recordings.size(), 3);
        // b.txt is loaded last; the viewer on a recording of a.txt shows a.txt's rows.
        QVERIFY(EnsureLoaded(session, 2));
        const QStringList lines = SourceLines(session, 0);
        QCOMPARE(lines,
                 (QStringList{"a\trun\t10\t2.5\t0:10\t", "s\tsit\t20\t4\t0:20\t", "a\trun\t40\t1\t0:40\t"}));
        QCOMPARE(SourceCaption(session, 0), u"- Крыса 1 - A.TXT"_qs);
        QCOMPARE(SourceHeader(bench.language), u"Клавиша\tСобытие\tВремя, с\tДлит., с\tВремя, м:с"_qs);
    }

    // A row of megabytes (a comment pasted from elsewhere): the table holds its first megabyte, as the
    // command line's reader does, and the viewer a screen's worth, marked as cut.
    void aHugeRowIsCut() {
        TextsBench bench;
        const QString huge(3 * 1024 * 1024, u'x');
        const QString path = WriteFile(
            bench.result("huge.txt"),
            RecordFileBytes(Animal(
                "Крыса 1", {"A\trun\t1\t2\t0:01", "Comm\t\t5\t\t" + huge, "A\trun\t7\t1\t0:07"}, "10")));
        TabulorSession session;
        ScanRecordFile(session, path);
        const QStringList lines = SourceLines(session, 0);
        QCOMPARE(lines.size(), 3);
        QCOMPARE(session.table.RowLine(2).size(), 1024 * 1024);
        QCOMPARE(lines[1].size(), 4097);
        QVERIFY(lines[1].startsWith(u"comm\t\t5\t\txxx"_qs) && lines[1].endsWith(u"xxx…"_qs));
        QCOMPARE(lines[2], u"a\trun\t7\t1\t0:07\t"_qs);
    }
};

QTEST_GUILESS_MAIN(TestTabulorWindowTexts)
#include "tst_tabulor_window_texts.moc"
