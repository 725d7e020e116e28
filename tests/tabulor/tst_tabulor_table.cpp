/*
 * Tests how tables and source copies are built from recordings: number text as %.7G with the
 * locale's decimal sign, table layout by intervals and by events, the sections reported as
 * missing, row names, and progress feedback. Most tests read the two-rat data file through
 * prepare. prepare scans the file, drops empty recordings, lists their events and sets either two
 * one-minute intervals or the whole recording. A randomised test checks every table cell against
 * ComputeEventStats walked over all rows. Others check the source-data copy and its cell rules,
 * and that ordered jobs and many scanned files keep their order.
 */
#include "EventLists.h"
#include "EventStats.h"
#include "NumberText.h"
#include "OrderedFileJobs.h"
#include "RecordFixture.h"
#include "RecordScan.h"
#include "RecordText.h"
#include "TableAssembly.h"
#include "TabulorSession.h"

// Registers the list type so that QTest::addColumn and QFETCH can carry it.
Q_DECLARE_METATYPE(QList<Interval>)

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <clocale>
#include <cstdio>

namespace {
// Russian locale for decimal commas, and the C locale for decimal points.
const QLocale kRussian(QLocale::Russian, QLocale::Russia);
const QLocale kPlain = QLocale::c();
const QString kTwoRats = QStringLiteral(KESTREL_TEST_DATA "/two_rats.txt");

// Event names in the by-events heading are padded with spaces to 40 characters, so expected
// headings use the same width.
QString Pad(const QString& name) {
    return name.leftJustified(40, u' ');
}
} // namespace

class TestTabulorTable : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    // Both rats, the events run, sit and Angle of their file, intervals 0 - 1:00 and 1:00 - 2:00.
    void prepare(TabulorSession& session, bool intervals = true) {
        ScanRecordFile(session, kTwoRats);
        DropEmptyRecordings(session);
        EventsFromRecordings(session);
        if (intervals) {
            session.intervals.AddInterval(QStringLiteral("0"), QStringLiteral("1:00"));
            session.intervals.AddInterval(QStringLiteral("1:00"), QStringLiteral("2:00"));
        } else {
            // Selects the whole recording instead of intervals; its heading in the tables is a
            // single space.
            session.intervals.FullTimeOn();
        }
    }

private Q_SLOTS:
    void numberText_data() {
        QTest::addColumn<float>("value");
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("russian");
        QTest::newRow("whole") << 3.0f << "3"
                               << "3";
        QTest::newRow("zero") << 0.0f << "0"
                              << "0";
        // Negative zero prints as 0, with no sign.
        QTest::newRow("negative zero") << -0.0f << "0"
                                       << "0";
        QTest::newRow("half") << 12.5f << "12.5"
                              << "12,5";
        QTest::newRow("hundredths") << 3.33f << "3.33"
                                    << "3,33";
        QTest::newRow("tenth") << 0.1f << "0.1"
                               << "0,1";
        QTest::newRow("seven digits") << 1234567.0f << "1234567"
                                      << "1234567";
        // Eight digits exceed seven significant digits, so the value turns to exponent form; in
        // Russian only the decimal sign changes and E+07 stays.
        QTest::newRow("eight digits") << 12345678.0f << "1.234568E+07"
                                      << "1,234568E+07";
        QTest::newRow("small") << 0.00001f << "1E-05"
                               << "1E-05";
        QTest::newRow("negative") << -2.5f << "-2.5"
                                  << "-2,5";
    }
    void numberText() {
        QFETCH(float, value);
        QFETCH(QString, plain);
        QFETCH(QString, russian);
        QCOMPARE(NumberText(value, kPlain), plain);
        QCOMPARE(NumberText(value, kRussian), russian);
    }

    void numberTextIsPercentSevenG() {
        // snprintf follows the C runtime's locale, so it is set to C to get the decimal point that
        // kPlain uses.
        std::setlocale(LC_NUMERIC, "C");
        QRandomGenerator random(7);
        for (int i = 0; i < 20000; ++i) {
            // Odd steps give hundredths from -10000 to 9999.99; even steps give a value in [0, 1)
            // scaled by 2 to a power from -40 to 39, reaching both plain and exponent forms.
            const float value = i % 2 ? float(random.bounded(2000000) / 100.0 - 10000)
                                      : std::ldexp(float(random.generateDouble()), random.bounded(-40, 40));
            char expected[64];
            std::snprintf(expected, sizeof expected, "%.7G", double(value));
            QCOMPARE(NumberText(value, kPlain), QString::fromLatin1(expected));
        }
    }

    void byIntervals_data() {
        QTest::addColumn<int>("outParam");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        // Each line holds run, sit and Angle for 0 - 1:00, then the same three for 1:00 - 2:00;
        // rat 2's only run is at 5 lasting 1.
        QTest::newRow("count") << 0 << "Число событий"
                               << "2\t1\t0\t0\t1\t3"
                               << "1\t0\t0\t0\t0\t0";
        // Totals: run 2.5 + 1 = 3.5 up to the border and 2 carried past it; sit 50 to 60, then 60
        // to 70 plus 100 to 120, 30 s.
        QTest::newRow("total") << 1 << "Суммарная длительность, с"
                               << "3,5\t10\t0\t2\t30\t0"
                               << "1\t0\t0\t0\t0\t0";
        QTest::newRow("mean") << 2 << "Средняя длительность, с"
                              << "1,75\t0\t0\t0\t30\t0"
                              << "1\t0\t0\t0\t0\t0";
        // Latency: run at 10 and sit at 50 in the first minute; in the second, the sit row at 70
        // gives 10 and the first angle at 80 gives 20.
        QTest::newRow("latency") << 3 << "Латентный период первого события, с"
                                 << "10\t50\t0\t0\t10\t20"
                                 << "5\t0\t0\t0\t0\t0";
        // Turning: 350 to 10 to 20 is 20 + 10 = 30 degrees, all in the second minute.
        QTest::newRow("turning") << 4 << "Суммарный угол поворота, град."
                                 << "0\t0\t0\t0\t0\t30"
                                 << "0\t0\t0\t0\t0\t0";
    }
    void byIntervals() {
        QFETCH(int, outParam);
        QFETCH(QString, header);
        QFETCH(QString, first);
        QFETCH(QString, second);
        TabulorSession session;
        prepare(session);
        const TableOutcome table = BuildTable(session, outParam, TableStructure::ByIntervals, kRussian);
        QVERIFY(table.missingSections.isEmpty());
        // Two heading lines, each ending in a tab: each interval name followed by empty cells for
        // the rest of its events, then the event names; rat 1's name carries its comment row at
        // 75.5 s as 01:15 with its text.
        QCOMPARE(table.text, header + "\t0 - 1:00\t\t\t1:00 - 2:00\t\t\t\r\n" +
                                 "\trun\tsit\tAngle\trun\tsit\tAngle\t\r\n" + "Крыса 1 [01:15, Упала]\t" +
                                 first + "\r\n" + "Крыса 2\t" + second + "\r\n");
    }

    void byEvents() {
        TabulorSession session;
        prepare(session);
        // By events: padded event names head pairs of interval columns, and cells run event by
        // event instead of interval by interval.
        const TableOutcome table = BuildTable(session, 0, TableStructure::ByEvents, kPlain);
        QCOMPARE(table.text,
                 "Число событий\t" + Pad("run") + "\t\t" + Pad("sit") + "\t\t" + Pad("Angle") + "\t\t\r\n" +
                     "\t0 - 1:00\t1:00 - 2:00\t0 - 1:00\t1:00 - 2:00\t0 - 1:00\t1:00 - 2:00\t\r\n" +
                     "Крыса 1 [01:15, Упала]\t2\t0\t1\t1\t0\t3\r\n" + "Крыса 2\t1\t0\t0\t0\t0\t0\r\n");
    }

    void wholeRecording() {
        TabulorSession session;
        prepare(session, false);
        TableOutcome table = BuildTable(session, 1, TableStructure::ByEvents, kPlain);
        // Whole recording: the interval heading is a single space per event; sit totals 20 s from
        // 50 to 70 plus 50 s from 100 to 150, 70.
        QCOMPARE(table.text, "Суммарная длительность, с\t" + Pad("run") + "\t" + Pad("sit") + "\t" +
                                 Pad("Angle") + "\t\r\n\t \t \t \t\r\n" +
                                 "Крыса 1 [01:15, Упала]\t5.5\t70\t0\r\n" + "Крыса 2\t1\t0\t0\r\n");
        // A deselected event loses its column, so only run and sit remain.
        session.events[2].selected = false;
        table = BuildTable(session, 1, TableStructure::ByIntervals, kPlain);
        QVERIFY(table.text.startsWith("Суммарная длительность, с\t \t\t\r\n\trun\tsit\t\r\n"));
    }

    void missingSections() {
        TabulorSession session;
        session.intervals.AddInterval(QStringLiteral("0"), QStringLiteral("60"));
        TableOutcome table = BuildTable(session, 0, TableStructure::ByIntervals, kPlain);
        // No files and no events, so both sections are named in this order and no text is built.
        QCOMPARE(table.missingSections, QStringList({"Файлы", "События"}));
        QVERIFY(table.text.isEmpty());
        session.intervals.clear();
        // With the intervals cleared too, they are named between files and events.
        QCOMPARE(BuildTable(session, 0, TableStructure::ByIntervals, kPlain).missingSections,
                 QStringList({"Файлы", "Интервалы", "События"}));
    }

    void rowNamesAndUnloadableFiles() {
        RecordedFeedback feedback;
        TabulorSession session(&feedback);
        // No reset comment and no header comment: the row is named after the file with only its
        // last extension cut, plain.data.
        ScanRecordFile(session,
                       WriteFile(m_dir.filePath("plain.data.txt"), RecordFileBytes({"A\trun\t1\t1"})));
        QByteArray headed = RecordFileBytes({"Reset\t\t\t\t", "A\trun\t2\t1"});
        // The header comment names this recording Group A.
        headed.replace("KLComments=", "KLComments=Group A");
        ScanRecordFile(session, WriteFile(m_dir.filePath("headed.txt"), headed));
        // Read once, then its table header breaks: its row must stay empty.
        const QString breaks =
            WriteFile(m_dir.filePath("breaks.txt"), RecordFileBytes({"Reset\t\t\t\tkept", "A\trun\t3\t1"}));
        ScanRecordFile(session, breaks);
        ScanRecordFile(session,
                       WriteFile(m_dir.filePath("last"), RecordFileBytes({"A\trun\t4\t1", "A\trun\t5\t1"})));
        DropEmptyRecordings(session);
        EventsFromRecordings(session);
        session.intervals.FullTimeOn();
        QCOMPARE(session.recordings.size(), 4);
        // The file is rewritten after scanning, so its table header can no longer be read when the
        // table is built.
        WriteFile(breaks, "<table>\r\n\r\nReset\t\t\t\tkept\r\nA\trun\t3\t1\r\n");
        const TableOutcome table = BuildTable(session, 0, TableStructure::ByIntervals, kPlain);
        QCOMPARE(
            table.text,
            QStringLiteral(
                "Число событий\t \t\r\n\trun\t\r\nplain.data\t1\r\nGroup A\t1\r\nkept\t\r\nlast\t2\r\n"));
        // The broken header produces a single message.
        QCOMPARE(feedback.messages, QStringList({"Не удалось прочесть заголовок таблицы"}));
    }

    void progressPerRecording() {
        RecordedFeedback feedback;
        TabulorSession session(&feedback);
        prepare(session);
        // Feedback from prepare is cleared, so only the table build's feedback is checked.
        feedback.progress.clear();
        feedback.cleared = 0;
        BuildTable(session, 0, TableStructure::ByIntervals, kPlain);
        // Shown while files are read (every 50 ms), and full when all are.
        QVERIFY(!feedback.progress.isEmpty());
        QCOMPARE(feedback.progress.last(), 1.0);
        // Clearing is reported exactly once.
        QCOMPARE(feedback.cleared, 1);
    }

    // The table sorts rows out by event and interval before computing; with intervals in any order,
    // overlapping (a saved set is not checked), reversed, or the whole recording, every cell must be
    // what the plain walk over all rows of the recording gives.
    void tableAgreesWithTheWalkOverAllRows_data() {
        QTest::addColumn<QList<Interval>>("intervals");
        QTest::newRow("disjoint, out of order")
            << QList<Interval>{{60, 120, "b"}, {0, 60, "a"}, {150, 200, "c"}};
        QTest::newRow("overlapping") << QList<Interval>{{0, 100, "a"}, {50, 150, "b"}, {100, 200, "c"}};
        QTest::newRow("reversed and empty") << QList<Interval>{{100, 50, "r"}, {0, 60, "a"}, {60, 60, "e"}};
        QTest::newRow("whole recording") << QList<Interval>{};
    }
    void tableAgreesWithTheWalkOverAllRows() {
        QFETCH(QList<Interval>, intervals);
        QRandomGenerator random(11);
        const QStringList labels{"run", "sit", "Angle", "other"};
        QStringList rows;
        for (int recording = 0; recording < 4; ++recording) {
            rows.append(QStringLiteral("Reset\t\t\t\trat %1").arg(recording));
            for (int i = 0; i < 300; ++i) {
                const QString label = labels[random.bounded(4)];
                const QString dur = label == u"sit"     ? (random.bounded(2) ? "ON" : "OFF")
                                    : label == u"Angle" ? QString::number(random.bounded(360))
                                                        : QString::number(random.bounded(900) / 97.0);
                // Half of the times on whole tens, so that rows lie on interval borders too.
                const double time = i % 2 ? random.bounded(2300) / 10.0 - 10 : random.bounded(23) * 10.0 - 10;
                rows.append(QStringLiteral("K\t%1\t%2\t%3").arg(label).arg(time).arg(dur));
            }
            // Odd recordings end with an exit at 190; even ones end at their last row.
            if (recording % 2)
                rows.append(QStringLiteral("Exit\t\t190"));
        }
        TabulorSession session;
        ScanRecordFile(session, WriteFile(m_dir.filePath("random.txt"), RecordFileBytes(rows)));
        DropEmptyRecordings(session);
        EventsFromRecordings(session);
        if (intervals.isEmpty())
            session.intervals.FullTimeOn();
        for (const Interval& interval : intervals)
            session.intervals.append(interval);
        QList<IntervalBounds> bounds;
        for (const Interval& interval : intervals)
            bounds.append({interval.begin, interval.end, false});
        // The whole recording stands as one flagged bound, matching FullTimeOn above.
        if (bounds.isEmpty())
            bounds.append({0, 0, true});

        // Table parameter p - 1 is compared with ParameterValue index p, for all seven.
        for (int p = 1; p <= 7; ++p) {
            const QStringList lines = BuildTable(session, p - 1, TableStructure::ByIntervals, kPlain)
                                          .text.split(QStringLiteral("\r\n"));
            for (int r = 0; r < session.recordings.size(); ++r) {
                QVERIFY(EnsureLoaded(session, r));
                const RecordingRows recordingRows = RowsOf(session, r);
                // Expected line: the recording's comments as row name, then cells interval by
                // interval and event by event within each.
                QStringList expected{session.recordings[r].comments};
                // A fresh copy per recording, so carries start anew for each recording and pass
                // from one interval to the next in list order.
                EventList events = session.events;
                for (const IntervalBounds& interval : bounds) {
                    for (EventEntry& event : events)
                        expected.append(NumberText(
                            ParameterValue(ComputeEventStats(session.table, recordingRows, interval, event),
                                           p),
                            kPlain));
                }
                // Line r + 2 skips the two heading lines.
                QCOMPARE(lines[r + 2].split(u'\t'), expected);
            }
        }
    }

    void sourceCopy() {
        TabulorSession session;
        prepare(session);
        const QString columns = QStringLiteral("Клавиша\tСобытие\tВремя, с\tДлит., с\tВремя, м:с\t\r\n");
        // Per recording: its name in quotes, the file's base name and a video name, then the
        // column heading and the rows with Russian decimal commas and time as m:s; the comment row
        // shows its text in that last column, and a blank line follows each recording.
        QCOMPARE(CopySourceData(session, kRussian), "'Крыса 1 [01:15, Упала]'\ttwo_rats\trat1.avi\r\n" +
                                                        columns +
                                                        "a\trun\t10\t2,5\t0:10\t\r\n"
                                                        "a\trun\t59\t3\t0:59\t\r\n"
                                                        "s\tsit\t50\ton\t0:50\t\r\n"
                                                        "s\tsit\t70\toff\t1:10\t\r\n"
                                                        "comm\t\t75,5\t\tупала\t\r\n"
                                                        "angle\tangle\t80\t350\t1:20\t\r\n"
                                                        "angle\tangle\t85\t10\t1:25\t\r\n"
                                                        "angle\tangle\t90\t20\t1:30\t\r\n"
                                                        "s\tsit\t100\ton\t1:40\t\r\n"
                                                        "\r\n"
                                                        "'Крыса 2'\ttwo_rats\trat1.avi\r\n" +
                                                        columns +
                                                        "a\trun\t5\t1\t0:05\t\r\n"
                                                        "close\t\t\t\tc:\\video\\rat1.avi\t\r\n"
                                                        "\r\n");
        session.recordings.clear();
        // With no recordings the copy is empty.
        QVERIFY(CopySourceData(session, kRussian).isEmpty());
    }

    void sourceCellRules() {
        TabulorSession session;
        ScanRecordFile(session,
                       WriteFile(m_dir.filePath("cells.txt"),
                                 RecordFileBytes({"A\tRun\t12.50\t0\t1:05:07", "B\t3abc\t1e3\t-0.0\tx"},
                                                 "key\tevent\ttime\tdur\tother")));
        DropEmptyRecordings(session);
        const QStringList lines = CopySourceData(session, kRussian).split(QStringLiteral("\r\n"));
        // The fifth column keeps its own heading, other, and no m:s time column is added.
        QCOMPARE(lines[1], QStringLiteral("Клавиша\tСобытие\tВремя, с\tДлит., с\tother\t"));
        // Key and event come out in lower case, 12.50 becomes 12,5, and 1:05:07 in the other
        // column is copied as it stands.
        QCOMPARE(lines[2], QStringLiteral("a\trun\t12,5\t0\t1:05:07\t"));
        // Letters after a leading number in the event cell are dropped and 1e3 becomes 1000, while
        // -0.0 in the duration cell stays as written.
        QCOMPARE(lines[3], QStringLiteral("b\t3\t1000\t-0.0\tx\t"));
    }

    // The rows are written from their bytes straight to UTF-8: every byte a cell can hold comes out as
    // the cell's text (DOS letters, "~" and "`", NUL, code page symbols), numbers aside.
    void sourceCellsOfEveryByte() {
        QByteArray cell;
        // Every byte from 1 to 255 except the three that end cells or lines, with NUL added last.
        for (int b = 1; b < 256; ++b) {
            if (b != '\t' && b != '\r' && b != '\n')
                cell += char(b);
        }
        cell += '\0';
        TabulorSession session;
        ScanRecordFile(session, WriteFile(m_dir.filePath("bytes.txt"), RecordFileBytes({}) + "A\t" + cell +
                                                                           "\t7.25\t\x80\xa0\xef\xf0\r\n"));
        const QStringList lines = CopySourceData(session, kRussian).split(QStringLiteral("\r\n"));
        QCOMPARE(lines[2], "a\t" + CellText(cell) + "\t7,25\t" + CellText("\x80\xa0\xef\xf0") + "\t\t");
        QVERIFY(lines[2].contains(QStringLiteral("абвгдежзийклмноп")));
    }

    // Jobs run on every core, each holding only so much before its turn; their text comes out in job
    // order, whole, however the pieces interleave.
    void jobsComeOutInOrder() {
        QString expected, got;
        // 12 jobs of 60 pieces, each padded to 20000 characters, give 1.2 million characters per
        // job, more than a job holds before its turn.
        for (int job = 0; job < 12; ++job) {
            for (int piece = 0; piece < 60; ++piece)
                expected += QStringLiteral("%1.%2|").arg(job).arg(piece).leftJustified(20000, u'.');
        }
        int ticks = 0;
        RunOrderedJobs(
            12,
            [](int job, JobOutput& out) {
                for (int piece = 0; piece < 60; ++piece)
                    out.write(QStringLiteral("%1.%2|").arg(job).arg(piece).leftJustified(20000, u'.'));
            },
            [&got](QString&& text) { got += text; }, [&ticks] { ++ticks; });
        QCOMPARE(got, expected);
        // At least one tick must be reported while the jobs run.
        QVERIFY(ticks >= 1);
    }

    // Many files read at once still give their rows in list order, and a file listed twice gives its
    // rows twice.
    void manyFilesKeepTheirOrder() {
        TabulorSession session;
        QStringList expected;
        // 40 files of two recordings each: the first, named first f, has one row, and the second
        // has two.
        for (int f = 1; f <= 40; ++f) {
            const QString file =
                WriteFile(m_dir.filePath(QStringLiteral("many%1.txt").arg(f)),
                          RecordFileBytes({"Reset\t\t\t\tfirst " + QString::number(f), "A\trun\t1\t1",
                                           "Reset\t\t\t\tsecond", "A\trun\t2\t1", "A\trun\t3\t1"}));
            ScanRecordFile(session, file);
            expected << QStringLiteral("first %1\t1").arg(f) << QStringLiteral("second\t2");
            // File 7 is scanned a second time right after the first, so its two rows appear twice
            // in succession.
            if (f == 7) {
                ScanRecordFile(session, file);
                expected << QStringLiteral("first 7\t1") << QStringLiteral("second\t2");
            }
        }
        EventsFromRecordings(session);
        session.intervals.FullTimeOn();
        QStringList lines =
            BuildTable(session, 0, TableStructure::ByIntervals, kPlain).text.split(u"\r\n"_qs);
        // Lines after the two headings follow scan order exactly.
        QCOMPARE(lines.mid(2, expected.size()), expected);
    }
};

// Runs the test class without a GUI application; the moc include after it is needed because
// Q_OBJECT is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestTabulorTable)
#include "tst_tabulor_table.moc"
