#include "../CommandLineRun.h"
#include "../RecordFixture.h"
#include "EventKinds.h"
#include "EventLists.h"
#include "EventStats.h"
#include "LoadedTable.h"
#include "RecordScan.h"
#include "RecordingSets.h"
#include "Scoring.h"
#include "TableAssembly.h"
#include "TabulorSession.h"
#include "TimeBins.h"
#include "TimeSet.h"

#include <QLocale>
#include <QMetaType>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <vector>

Q_DECLARE_METATYPE(std::vector<TimeSet::Range>)

namespace {

// The figures a table row shows, written with points; compared in the number format of the locale the
// test runs in.
QString Localised(QString text) {
    return text.replace(u'.', QLocale::system().decimalPoint());
}

// One rat, Exit at 100 s: "run" held [10, 15) and [12, 18) (one union of 8 s) and [95, 105) cut to
// [95, 100); "sit" a toggle on [20, 50) and from 90 to the end; "sniff" pressed at 30, 60 and 100.
QByteArray RatBytes() {
    return RecordFileBytes(Animal(QStringLiteral("Крыса"),
                                  {"A\trun\t10\t5\t", "A\trun\t12\t6\t", "S\tsit\t20\tON\t",
                                   "N\tsniff\t30\t\t", "S\tsit\t50\tOFF\t", "N\tsniff\t60\t\t",
                                   "S\tsit\t90\tON\t", "A\trun\t95\t10\t", "N\tsniff\t100\t\t"},
                                  QStringLiteral("100")));
}

// The same toggle "sit" as the rat's; "sniff" pressed at 70, 60 and 100, its rows out of time order;
// the turning angle read at 60 (350°), 70 (10°), 95 (20°) and 96 (50°).
QByteArray ShuffledRatBytes() {
    return RecordFileBytes(
        Animal(QStringLiteral("Крыса"),
               {"S\tsit\t20\tON\t", "S\tsit\t50\tOFF\t", "Angle\tAngle\t60\t350\t", "N\tsniff\t70\t\t",
                "N\tsniff\t60\t\t", "Angle\tAngle\t70\t10\t", "S\tsit\t90\tON\t", "Angle\tAngle\t95\t20\t",
                "Angle\tAngle\t96\t50\t", "N\tsniff\t100\t\t"},
               QStringLiteral("100")));
}

// Whether moment t lies in the set, by looking at every piece.
bool HoldsMoment(const TimeSet& set, qint64 t) {
    return std::any_of(set.ranges().begin(), set.ranges().end(),
                       [t](const TimeSet::Range& r) { return r.begin <= t && t < r.end; });
}

} // namespace

class TestExactSets : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QString m_rat;

    // The table's rows after its two header lines.
    QString Rows(QStringList arguments, const QString& file = {}) {
        arguments.prepend(QStringLiteral("--table"));
        arguments.append(file.isEmpty() ? m_rat : file);
        const CommandLineRun run = RunCommandLine(arguments);
        if (run.exitCode != 0)
            return QStringLiteral("exit %1: %2").arg(run.exitCode).arg(run.err);
        return run.out.section(QStringLiteral("\r\n"), 2);
    }

private Q_SLOTS:
    void initTestCase() { m_rat = WriteFile(m_dir.filePath("rat.txt"), RatBytes()); }

    void timeSets() {
        const TimeSet a = TimeSet::Of({{50, 90}, {10, 20}, {15, 30}, {30, 40}});
        QCOMPARE(a.ranges(), (std::vector<TimeSet::Range>{{10, 40}, {50, 90}}));
        QCOMPARE(a.Length(), 70);
        const TimeSet window = TimeSet::Between(30, 60);
        QCOMPARE(a.Within(30, 60).ranges(), (std::vector<TimeSet::Range>{{30, 40}, {50, 60}}));
        QVERIFY(a.Within(60, 30).isEmpty() && a.Within(40, 50).isEmpty());
        QCOMPARE(window.Without(a).ranges(), (std::vector<TimeSet::Range>{{40, 50}}));
        QCOMPARE(a.Without(window).ranges(), (std::vector<TimeSet::Range>{{10, 30}, {60, 90}}));
        // A piece cut in two by the window still counts once; one that only touches it not at all.
        QCOMPARE(a.PiecesMeeting(TimeSet::Of({{12, 14}, {16, 18}, {40, 50}})), 1);
        QVERIFY(a.Contains(10) && !a.Contains(40) && a.HoldsJustBefore(40) && !a.HoldsJustBefore(50));
    }

    // The set operations agree, moment by moment, with the sets they come from, wherever the pieces of
    // the two sets lie: far apart in number, interleaved, nested, touching.
    void setOperationsAgreeWithMoments_data() {
        QTest::addColumn<std::vector<TimeSet::Range>>("a");
        QTest::addColumn<std::vector<TimeSet::Range>>("b");
        std::vector<TimeSet::Range> many;
        for (qint64 t = 0; t < 190; t += 3)
            many.push_back({t, t + 2});
        QTest::newRow("many pieces against one") << many << std::vector<TimeSet::Range>{{100, 131}};
        QTest::newRow("one against many") << std::vector<TimeSet::Range>{{7, 50}} << many;
        QTest::newRow("interleaved") << std::vector<TimeSet::Range>{{0, 10}, {20, 30}, {40, 50}}
                                     << std::vector<TimeSet::Range>{{5, 25}, {28, 42}, {49, 60}};
        QTest::newRow("nested and touching") << std::vector<TimeSet::Range>{{10, 20}, {30, 60}, {80, 90}}
                                             << std::vector<TimeSet::Range>{{20, 30}, {35, 40}, {45, 50}};
        QTest::newRow("one empty") << many << std::vector<TimeSet::Range>{};
    }
    void setOperationsAgreeWithMoments() {
        QFETCH(std::vector<TimeSet::Range>, a);
        QFETCH(std::vector<TimeSet::Range>, b);
        for (const auto& [first, second] :
             {std::pair(TimeSet::Of(a), TimeSet::Of(b)), std::pair(TimeSet::Of(b), TimeSet::Of(a))}) {
            const TimeSet rest = first.Without(second);
            qint64 common = 0;
            for (qint64 t = -1; t <= 200; ++t) {
                const bool inFirst = HoldsMoment(first, t), inSecond = HoldsMoment(second, t);
                QCOMPARE(HoldsMoment(rest, t), inFirst && !inSecond);
                common += inFirst && inSecond;
            }
            QCOMPARE(first.LengthMeeting(second), common);
            for (const auto& [begin, end] :
                 {std::pair<qint64, qint64>(-5, 300), {100, 131}, {7, 50}, {1, 2}, {40, 40}}) {
                const TimeSet within = first.Within(begin, end);
                for (qint64 t = -1; t <= 200; ++t)
                    QCOMPARE(HoldsMoment(within, t), HoldsMoment(first, t) && begin <= t && t < end);
                QCOMPARE(TimeSet::Of(within.ranges()).ranges(),
                         within.ranges()); // pieces neither overlap nor touch
            }
            const auto pieces = std::count_if(
                first.ranges().begin(), first.ranges().end(), [&second](const TimeSet::Range& r) {
                    return second.LengthMeeting(TimeSet::Between(r.begin, r.end)) > 0;
                });
            QCOMPARE(first.PiecesMeeting(second), int(pieces));
        }
    }

    // Every row time and duration becomes whole hundredths, halves away from zero, including the
    // doubles just off a half and the single-precision row times that lie just above one.
    void hundredths_data() {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<qint64>("hundredths");
        QTest::newRow("half up") << 0.005 << qint64(1);
        QTest::newRow("half down") << -0.005 << qint64(-1);
        QTest::newRow("even half up") << 0.025 << qint64(3);
        QTest::newRow("even half down") << -0.025 << qint64(-3);
        QTest::newRow("exact half") << 1.125 << qint64(113);
        QTest::newRow("exact half, negative") << -1.125 << qint64(-113);
        QTest::newRow("just below a half") << std::nextafter(0.005, 0.0) << qint64(0);
        QTest::newRow("just below a half, negative") << -std::nextafter(0.005, 0.0) << qint64(0);
        QTest::newRow("single-precision time") << double(12.345f) << qint64(1235);
        QTest::newRow("single-precision time, negative") << double(-12.345f) << qint64(-1235);
        QTest::newRow("below a half") << 0.334 << qint64(33);
        QTest::newRow("above a half, negative") << -0.336 << qint64(-34);
        QTest::newRow("negative zero") << -0.0 << qint64(0);
        QTest::newRow("whole") << 600.0 << qint64(60000);
        QTest::newRow("beyond every fraction") << 1e15 << qint64(100000000000000000);
        QTest::newRow("large, just below a whole") << 22517998136852.475 << qint64(2251799813685248);
    }
    void hundredths() {
        QFETCH(double, seconds);
        QFETCH(qint64, hundredths);
        QCOMPARE(Hundredths(seconds), hundredths);
    }

    // A duration cell as Kestrelog writes it is told at a glance; any other goes by its text without
    // the blanks at its ends, letter case aside.
    void durationMarks_data() {
        QTest::addColumn<QByteArray>("cell");
        QTest::addColumn<int>("mark");
        const int none = int(DurationMark::None), number = int(DurationMark::Number);
        const int on = int(DurationMark::On), off = int(DurationMark::Off);
        const std::vector<std::pair<QByteArray, int>> cases{
            {"2.91", number}, {"-1", number}, {".5", number}, {"+3", number}, {"  7 ", number},
            {"ON", on},       {"on", on},     {" On  ", on},  {"\tON", on},   {"OFF", off},
            {"oFf", off},     {"OFF\t", off}, {" ", none},    {"", none},     {"   ", none},
            {"x", none},      {"ONE", none},  {"O", none},    {"OF", none},   {QByteArray(1, '\0'), none}};
        for (const auto& [cell, mark] : cases)
            QTest::newRow(("[" + cell + "]").constData()) << cell << mark;
    }
    void durationMarks() {
        QFETCH(QByteArray, cell);
        QFETCH(int, mark);
        QCOMPARE(int(DurationMarkOf(cell)), mark);
    }

    // A table that learns the kinds takes them from the sets it fills; they must be what the rows
    // show: a number once makes held, "ON" or "OFF" once a toggle (an "OFF" alone too), letter case
    // aside; the angle and events without durations are points; blank event cells are no event.
    void kindsShownByTheSets() {
        const QString file = WriteFile(
            m_dir.filePath("kinds.txt"),
            RecordFileBytes({"Reset\t\t0\t\t", "N\tsniff\t1\t\t", "A\trun\t2\t\t", "A\trun\t3\t1.5\t",
                             "S\tsit\t4\toff\t", "A\tRun\t5\t\t", "X\t \t6\t2\t", "Angle\tAngle\t7\t30\t",
                             "H\thop\t8\t2\t", "H\thop\t9\tOn\t", "Exit\t\t10\t\t"}));
        LoadedTable table;
        RecordedFeedback feedback;
        QVERIFY(LoadTable(table, file, nullptr, feedback));
        const RecordingRows rows{1, table.rowCount(), 10};
        RecordingSets sets;
        FillSets(sets, table, rows);
        EventKinds shown;
        NoteKindsShown(shown, sets, table);
        EventKinds noted;
        noted.NoteRows(table, rows);
        const std::vector<std::pair<QString, EventKind>> expected{{u"sniff"_qs, EventKind::Point},
                                                                  {u"run"_qs, EventKind::Held},
                                                                  {u"sit"_qs, EventKind::Toggle},
                                                                  {u"angle"_qs, EventKind::Point},
                                                                  {u"hop"_qs, EventKind::Toggle}};
        for (const auto& [label, kind] : expected) {
            QVERIFY2(shown.Knows(label), qPrintable(label));
            QCOMPARE(shown.KindOf(label), kind);
            QCOMPARE(noted.KindOf(label), kind);
        }
        QVERIFY(!shown.Knows(u" "_qs) && !shown.Knows(QString()));
        QVERIFY(!noted.Knows(u" "_qs) && !noted.Knows(QString()));
    }

    // Presses are taken in row order whatever their times: the latency is that of the first row that
    // counts, and turns add up from one counted angle to the next. Columns: the angle, then "sniff".
    void pressesInRowOrder_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("row");
        QTest::newRow("count while not")
            << QStringList{"--while-not", "sit", "--param", "1"} << "Крыса\t2\t2\r\n";
        QTest::newRow("latency while not")
            << QStringList{"--while-not", "sit", "--param", "4"} << "Крыса\t60\t70\r\n";
        QTest::newRow("turning while not")
            << QStringList{"--while-not", "sit", "--param", "5"} << "Крыса\t20\t0\r\n";
        QTest::newRow("turning while") << QStringList{"--while", "sit", "--param", "6"} << "Крыса\t30\t0\r\n";
        QTest::newRow("rate, the press at T while on")
            << QStringList{"--while", "sit", "--param", "9"} << "Крыса\t3\t1.5\r\n";
    }
    void pressesInRowOrder() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, row);
        const QString file = WriteFile(m_dir.filePath("shuffled.txt"), ShuffledRatBytes());
        QCOMPARE(Rows(QStringList{"--events", "sniff,Angle"} + arguments, file), Localised(row));
    }

    // Share of time and presses per minute, whole and in intervals: a press at an interval's begin
    // counts there and not in the interval before; one at T itself counts; past T the cells are empty,
    // and a point event has no share.
    void shareAndRate_data() {
        QTest::addColumn<QString>("param");
        QTest::addColumn<QString>("whole");
        QTest::addColumn<QString>("intervals");
        QTest::newRow("share") << "8"
                               << "Крыса\t13\t40\t\r\n"
                               << "Крыса\t13.33\t50\t\t12.5\t25\t\t\t\t\r\n";
        QTest::newRow("rate") << "9"
                              << "Крыса\t1.8\t1.2\t1.8\r\n"
                              << "Крыса\t2\t1\t1\t1.5\t1.5\t3\t\t\t\r\n";
    }
    void shareAndRate() {
        QFETCH(QString, param);
        QFETCH(QString, whole);
        QFETCH(QString, intervals);
        const QStringList events{"--events", "run,sit,sniff", "--param", param};
        QCOMPARE(Rows(events), Localised(whole));
        QCOMPARE(Rows(events + QStringList{"--interval", "0-60", "--interval", "1:00-2:00", "--interval",
                                           "2:00-2:30"}),
                 Localised(intervals));
    }

    // Under a filter every parameter is computed on S: the state's time (or the rest), within the
    // interval; a press at T counts when the state was on just before it.
    void onlyWhile_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("row");
        const QStringList runSniff{"--events", "run,sniff"};
        QTest::newRow("count while") << runSniff + QStringList{"--while", "sit"} << "Крыса\t1\t2\r\n";
        QTest::newRow("count while not") << runSniff + QStringList{"--while-not", "sit"} << "Крыса\t2\t1\r\n";
        QTest::newRow("total while") << runSniff + QStringList{"--while", "sit", "--param", "2"}
                                     << "Крыса\t5\t0\r\n";
        QTest::newRow("mean while, none for a point event")
            << runSniff + QStringList{"--while", "sit", "--param", "3"} << "Крыса\t5\t\r\n";
        QTest::newRow("latency while not")
            << runSniff + QStringList{"--while-not", "sit", "--param", "4"} << "Крыса\t10\t60\r\n";
        QTest::newRow("share while") << runSniff + QStringList{"--while", "sit", "--param", "8"}
                                     << "Крыса\t12.5\t\r\n";
        QTest::newRow("rate while") << runSniff + QStringList{"--while", "sit", "--param", "9"}
                                    << "Крыса\t1.5\t3\r\n";
        // sit was switched on at 20, before the interval: all of S is sit's, yet no press of it is in S.
        QTest::newRow("state on before the interval")
            << QStringList{"--events", "sit", "--while", "sit", "--interval", "30-60", "--param", "1"}
            << "Крыса\t0\r\n";
        QTest::newRow("its time then")
            << QStringList{"--events", "sit", "--while", "sit", "--interval", "30-60", "--param", "3"}
            << "Крыса\t20\r\n";
        QTest::newRow("no latency then")
            << QStringList{"--events", "sit", "--while", "sit", "--interval", "30-60", "--param", "4"}
            << "Крыса\t\r\n";
    }
    void onlyWhile() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, row);
        QCOMPARE(Rows(arguments), Localised(row));
    }

    // The window's table finds the events' kinds itself, over the files of its recordings.
    void windowTableFindsKinds() {
        TabulorSession session;
        ScanRecordFile(session, m_rat);
        EventsFromRecordings(session);
        session.intervals.FullTimeOn();
        const TableOutcome table = BuildTable(session, 7, TableStructure::ByIntervals);
        QCOMPARE(table.text.section(QStringLiteral("\r\n"), 0, 1),
                 QStringLiteral("Доля времени, %\t \t\t\t\r\n\trun\tsit\tsniff\t"));
        QCOMPARE(table.text.section(QStringLiteral("\r\n"), 2), Localised("Крыса\t13\t40\t\r\n"));
    }

    // The kinds come from every file before any cell is written: "peck", a point in the first file and
    // held in the second, has a share of time in both; "jump", a point wherever it is, has none, in the
    // file without it too. The first row is named by its file's header, TAB and all.
    void shareOfTimeTakesKindsFromEveryFile() {
        const QString points = WriteFile(
            m_dir.filePath("points.txt"),
            "<header>\r\nKLComments=Rat\t7\r\n</header>\r\n<table>\r\n" + RecordFormat::ColumnLine(false) +
                "\r\nReset\t\t0\t\t\r\nP\tpeck\t10\t\t0:10\r\nJ\tjump\t20\t\t0:20\r\nExit\t\t60\t\t\r\n");
        const QString held = WriteFile(m_dir.filePath("held.txt"),
                                       RecordFileBytes(Animal(u"Мышь"_qs, {"P\tpeck\t5\t10\t0:05"}, "60")));
        const CommandLineRun run = RunCommandLine({"--table", "--param", "8", points, held});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out.section(u"\r\n"_qs, 1),
                 Localised("\tpeck\tjump\t\r\nRat\t7\t0\t\r\nМышь\t16.67\t\r\n"));
    }

    void stateMustBeHeldOrToggle() {
        for (const QStringList& arguments :
             {QStringList{"--table", "--while", "sniff", m_rat},
              QStringList{"--table", "--while", "nosuch", m_rat},
              QStringList{"--table", "--while", "sit", "--while-not", "run", m_rat}}) {
            const CommandLineRun run = RunCommandLine(arguments);
            QCOMPARE(run.exitCode, 2);
            QCOMPARE(run.out, QString());
            QVERIFY(!run.err.isEmpty());
        }
    }

    // Without an Exit line the recording lasts as long as its rows know: up to the end of a held press
    // that outlasts the last row; a toggle never switched off runs to there.
    void recordingWithoutExit() {
        const QString file =
            WriteFile(m_dir.filePath("noexit.txt"),
                      RecordFileBytes({"Reset\t\t0\t\tМышь", "S\tsit\t2\tON\t", "A\trun\t10\t5\t"}));
        QCOMPARE(Rows({"--events", "run,sit", "--param", "8"}, file), Localised("Мышь\t86.67\t33.33\r\n"));
        QCOMPARE(Rows({"--events", "run,sit", "--param", "9"}, file), Localised("Мышь\t4\t4\r\n"));
    }

    // Parameters 1 to 7 stay as they were without a filter, whatever the new ones do.
    void designParametersUnchanged() {
        QCOMPARE(Rows({"--events", "run,sit", "--param", "2", "--interval", "0-60"}),
                 Localised("Крыса\t11\t30\r\n"));
    }

    void bins_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("table");
        QTest::newRow("whole recording, last bin shorter")
            << QStringList{"--bins", "40", "--param", "1"}
            << "Число событий\t0 - 40\t40 - 1:20\t1:20 - 1:40\t\r\n";
        QTest::newRow("each interval, comma")
            << QStringList{"--bins", "0,5", "--interval", "0-1", "--interval", "1:00-1:01.50", "--param", "1"}
            << "Число событий\t0 - 0.50\t0.50 - 1\t1:00 - 1:00.50\t1:00.50 - 1:01\t1:01 - 1:01.50\t\r\n";
    }
    void bins() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, table);
        const CommandLineRun run =
            RunCommandLine(QStringList{"--table", "--events", "sniff"} + arguments + QStringList{m_rat});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out.section(QStringLiteral("\r\n"), 0, 0) + QStringLiteral("\r\n"), table);
    }

    void binsRefused() {
        for (const QString& width : {QStringLiteral("0"), QStringLiteral("abc"), QStringLiteral("0.001")}) {
            const CommandLineRun run = RunCommandLine({"--table", "--bins", width, m_rat});
            QCOMPARE(run.exitCode, 2);
        }
        const CommandLineRun tooMany =
            RunCommandLine({"--table", "--bins", "0.01", "--interval", "0-9:00", m_rat});
        QCOMPARE(tooMany.exitCode, 2);
        QVERIFY(tooMany.err.contains(u"32767"));
        // What the bins' labels say is what the interval boxes read back.
        for (const qint64 t : {0, 50, 6000, 6050, 359999, 360001}) {
            QCOMPARE(ConvertInt(BinTimeText(t)).value_or(-1), float(double(t) / 100));
        }
    }
};

QTEST_GUILESS_MAIN(TestExactSets)
#include "tst_tabulor_exact_sets.moc"
