#include "CommandLineRun.h"
#include "RecordFixture.h"
#include "RowColumnFit.h"
#include "TransitionCounts.h"
#include "TransitionTable.h"

#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <set>
#include <thread>

namespace {

std::vector<std::vector<bool>> NoStructuralZeros(size_t k) {
    return std::vector<std::vector<bool>>(k, std::vector<bool>(k, false));
}

std::vector<std::vector<bool>> DiagonalExcluded(size_t k) {
    auto zeros = NoStructuralZeros(k);
    for (size_t i = 0; i < k; ++i)
        zeros[i][i] = true;
    return zeros;
}

// The lines of a command line's block, with the locale's decimal separator written as a point.
QStringList BlockLines(const QString& out) {
    return QString(out).replace(QLocale::system().decimalPoint(), u"."_qs).split(u"\r\n"_qs);
}

// The rows of one titled sub-table of a block ("counts", "P(j | i)", "expected", "z") of k events: its
// header, the k event rows and, for the counts, the totals.
QStringList SubTable(const QStringList& lines, const QString& title, qsizetype k) {
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].startsWith(title + u'\t'))
            return lines.mid(i, k + (title == u"counts" ? 2 : 1));
    }
    return {};
}

using CellSet = std::set<std::pair<int, int>>;

// One animal's point events pressed at these times, one row each, in the order given.
QStringList PointAnimal(const QString& comment, const QList<QPair<QString, QString>>& presses) {
    QStringList rows;
    for (const auto& [event, time] : presses)
        rows.append(event.toUpper() + u'\t' + event + u'\t' + time + u"\t\t"_qs);
    return Animal(comment, rows, QStringLiteral("100"));
}

QByteArray PointRows(const QString& comment, const QList<QPair<QString, QString>>& presses) {
    return RecordFileBytes(PointAnimal(comment, presses));
}

} // namespace

Q_DECLARE_METATYPE(TransitionOptions)

class TestTabulorTransitions : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    QString Records(const QString& name, const QByteArray& bytes) {
        return WriteFile(m_dir.filePath(name), bytes);
    }

private Q_SLOTS:
    // Fitting row and column effects to a table without structural zeros is the independence model: the
    // fit and its hat matrix must give r c / n and 1 - h = (1 - r / n)(1 - c / n).
    void fullModelMatchesIndependence_data() {
        QTest::addColumn<CellTable>("counts");
        QTest::newRow("2 by 2") << CellTable{{3, 1}, {2, 6}};
        QTest::newRow("4 by 4 with an empty row")
            << CellTable{{5, 0, 2, 1}, {0, 0, 0, 0}, {1, 7, 3, 2}, {4, 1, 0, 9}};
    }
    void fullModelMatchesIndependence() {
        QFETCH(CellTable, counts);
        const size_t k = counts.size();
        std::vector<double> r(k, 0), c(k, 0);
        double n = 0;
        for (size_t i = 0; i < k; ++i)
            for (size_t j = 0; j < k; ++j)
                r[i] += counts[i][j], c[j] += counts[i][j], n += counts[i][j];
        const RowColumnFit fit = FitRowColumnModel(counts, NoStructuralZeros(k));
        QVERIFY(fit.converged);
        for (size_t i = 0; i < k; ++i) {
            for (size_t j = 0; j < k; ++j) {
                QVERIFY(std::abs(fit.fitted[i][j] - r[i] * c[j] / n) < 1e-9);
                if (r[i] > 0)
                    QVERIFY2(std::abs((1 - fit.leverage[i][j]) - (1 - r[i] / n) * (1 - c[j] / n)) < 1e-9,
                             qPrintable(QStringLiteral("cell %1,%2").arg(i).arg(j)));
            }
        }
    }

    // Quasi-independence of a 3 by 3 table without its diagonal has one degree of freedom: the fit keeps
    // the totals and the cycle products equal, the leverages add up to the 5 parameters, and every
    // adjusted residual has the same size.
    void quasiIndependenceOfThreeEvents() {
        const CellTable counts{{0, 8, 2}, {3, 0, 6}, {5, 1, 0}};
        const TransitionTable table = AnalyseTransitions(counts, true);
        QVERIFY(table.fitConverged);
        QVERIFY(table.forcedZeros.empty());
        const auto e = [&](int i, int j) { return *table.expected[size_t(i)][size_t(j)]; };
        for (int i = 0; i < 3; ++i) {
            QVERIFY(!table.expected[size_t(i)][size_t(i)]);
            QVERIFY(!table.residual[size_t(i)][size_t(i)]);
            double row = 0, column = 0;
            for (int j = 0; j < 3; ++j)
                row += i == j ? 0 : e(i, j), column += i == j ? 0 : e(j, i);
            QVERIFY(std::abs(row - table.rowTotals[size_t(i)]) < 1e-7);
            QVERIFY(std::abs(column - table.columnTotals[size_t(i)]) < 1e-7);
        }
        QVERIFY(std::abs(e(0, 1) * e(1, 2) * e(2, 0) - e(0, 2) * e(2, 1) * e(1, 0)) < 1e-6);
        const RowColumnFit fit = FitRowColumnModel(counts, DiagonalExcluded(3));
        double leverages = 0;
        for (const auto& row : fit.leverage)
            for (double h : row)
                leverages += h;
        QVERIFY(std::abs(leverages - 5) < 1e-7);
        const double size = std::abs(*table.residual[0][1]);
        QVERIFY(size > 0.5);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                if (i != j)
                    QVERIFY(std::abs(std::abs(*table.residual[size_t(i)][size_t(j)]) - size) < 1e-6);
    }

    // Every zero-diagonal 3 by 3 and 4 by 4 table of up to 5 (4) transitions: a cell is forced to 0 exactly
    // when no table with the same totals holds it positive.
    void forcedZerosAgreeWithEveryTable() {
        for (const auto& [k, most] : {std::pair<size_t, int>{3, 5}, {4, 4}}) {
            std::vector<std::pair<size_t, size_t>> free;
            for (size_t i = 0; i < k; ++i)
                for (size_t j = 0; j < k; ++j)
                    if (i != j)
                        free.emplace_back(i, j);
            // Per pair of totals, the cells some table holds positive.
            std::map<std::vector<double>, CellSet> positive;
            std::vector<int> cells(free.size(), 0);
            while (true) {
                int sum = 0;
                for (int v : cells)
                    sum += v;
                if (sum <= most) {
                    std::vector<double> totals(2 * k, 0);
                    for (size_t f = 0; f < free.size(); ++f)
                        totals[free[f].first] += cells[f], totals[k + free[f].second] += cells[f];
                    auto& cellsHeld = positive[totals];
                    for (size_t f = 0; f < free.size(); ++f)
                        if (cells[f] > 0)
                            cellsHeld.insert({int(free[f].first), int(free[f].second)});
                }
                size_t f = 0;
                while (f < cells.size() && ++cells[f] > most)
                    cells[f++] = 0;
                if (f == cells.size())
                    break;
            }
            for (const auto& [totals, held] : positive) {
                const std::vector<double> rows(totals.begin(), totals.begin() + long(k));
                const std::vector<double> columns(totals.begin() + long(k), totals.end());
                CellSet expected;
                for (const auto& [i, j] : free)
                    if (rows[i] > 0 && columns[j] > 0 && !held.count({int(i), int(j)}))
                        expected.insert({int(i), int(j)});
                const auto forced = CellsForcedToZero(rows, columns);
                QVERIFY(CellSet(forced.begin(), forced.end()) == expected);
            }
        }
    }

    // Lag 2 on a sequence written in release order with two presses at the same time: the rows are put in
    // press order, the tie in file order. Press order a b a c a b gives the pairs a-a, b-c, a-a, c-b.
    void lagTwoWorkedByHand() {
        const QString file = Records(
            u"lag.txt"_qs,
            PointRows(u"Rat"_qs, {{"b", "2"}, {"a", "1"}, {"a", "3"}, {"c", "3"}, {"a", "5"}, {"b", "6"}}));
        const CommandLineRun run = RunCommandLine({"--transitions", "--lag", "2", file});
        QCOMPARE(run.err, QString());
        QCOMPARE(run.exitCode, 0);
        const QStringList lines = BlockLines(run.out);
        QCOMPARE(lines.mid(0, 3),
                 QStringList({"transitions\tall recordings\t1", "lag\t2", "model\tindependence"}));
        QCOMPARE(SubTable(lines, u"counts"_qs, 3),
                 QStringList({"counts\tb\ta\tc\ttotal", "b\t0\t0\t1\t1", "a\t0\t2\t0\t2", "c\t1\t0\t0\t1",
                              "total\t1\t2\t1\t4"}));
        QCOMPARE(SubTable(lines, u"P(j | i)"_qs, 3),
                 QStringList({"P(j | i)\tb\ta\tc", "b\t0.000\t0.000\t1.000", "a\t0.000\t1.000\t0.000",
                              "c\t1.000\t0.000\t0.000"}));
        // E = r c / n; z = (N - E) / sqrt(E (1 - r/n)(1 - c/n)): a-a (2 - 1) / sqrt(1 * 0.5 * 0.5) = 2,
        // b-c 0.75 / sqrt(0.25 * 0.75 * 0.75) = 2, b-a -0.5 / sqrt(0.5 * 0.75 * 0.5) = -1.15.
        QCOMPARE(SubTable(lines, u"expected"_qs, 3),
                 QStringList({"expected\tb\ta\tc", "b\t0.250\t0.500\t0.250", "a\t0.500\t1.000\t0.500",
                              "c\t0.250\t0.500\t0.250"}));
        QCOMPARE(SubTable(lines, u"z"_qs, 3),
                 QStringList({"z\tb\ta\tc", "b\t-0.67\t-1.15\t2.00", "a\t-1.15\t2.00\t-1.15",
                              "c\t2.00\t-1.15\t-0.67"}));
    }

    // One event only: every transition repeats it, so z cannot be told (1 - h = 0); without repeats
    // nothing is left to count.
    void singleEventSequence_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("with repeats")
            << QStringList{}
            << QStringList{"counts\ta\ttotal", "a\t2\t2",  "total\t2\t2", "P(j | i)\ta", "a\t1.000",
                           "expected\ta",      "a\t2.000", "z\ta",        "a\t"};
        QTest::newRow("without repeats")
            << QStringList{"--no-repeats"}
            << QStringList{"counts\ta\ttotal", "a\t0\t0", "total\t0\t0", "P(j | i)\ta", "a\t",
                           "expected\ta",      "a\t",     "z\ta",        "a\t"};
    }
    void singleEventSequence() {
        QFETCH(QStringList, options);
        QFETCH(QStringList, lines);
        const QString file =
            Records(u"one.txt"_qs, PointRows(u"Rat"_qs, {{"a", "1"}, {"a", "2"}, {"a", "3"}}));
        const CommandLineRun run = RunCommandLine(QStringList{"--transitions"} + options + QStringList{file});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(BlockLines(run.out).mid(3, lines.size()), lines);
    }

    // Without repeats at lag 1, a is in every transition, so b → c and c → b cannot happen whatever the
    // order: they are held at 0 and listed, the rest of the table is then fitted exactly. Toggles count by
    // their "ON" rows; "OFF", angle and comment rows are no events; other events are dropped before runs
    // merge (a d a is one a).
    void noRepeatsWithABoundaryFit() {
        const QStringList rows{
            "A\ta\t1\t\t",   "B\tb\t2\tON\t", "B\tb\t2.5\tOFF\t",        "A\ta\t3\t\t",
            "D\td\t3.5\t\t", "A\ta\t3.7\t\t", "Angle\tAngle\t3.8\t90\t", "Comm\t\t3.9\t\tnote",
            "C\tc\t4\t1\t",  "A\ta\t5\t\t",   "B\tb\t6\tON\t",           "A\ta\t7\t\t",
            "B\tb\t8\tON\t"};
        const QString file = Records(u"boundary.txt"_qs, RecordFileBytes(Animal(u"Rat"_qs, rows, u"100"_qs)));
        const CommandLineRun run =
            RunCommandLine({"--transitions", "--no-repeats", "--events", "A,b,c", file});
        QCOMPARE(run.err, QString());
        QCOMPARE(run.exitCode, 0);
        const QStringList lines = BlockLines(run.out);
        QCOMPARE(lines.mid(0, 3), QStringList({"transitions\tall recordings\t1", "lag\t1\tno repeats",
                                               "model\tquasi-independence without the diagonal"}));
        QCOMPARE(SubTable(lines, u"counts"_qs, 3),
                 QStringList({"counts\ta\tb\tc\ttotal", "a\t0\t3\t1\t4", "b\t2\t0\t0\t2", "c\t1\t0\t0\t1",
                              "total\t3\t3\t1\t7"}));
        QCOMPARE(SubTable(lines, u"expected"_qs, 3), QStringList({"expected\ta\tb\tc", "a\t\t3.000\t1.000",
                                                                  "b\t2.000\t\t0.000", "c\t1.000\t0.000\t"}));
        QCOMPARE(SubTable(lines, u"z"_qs, 3), QStringList({"z\ta\tb\tc", "a\t\t\t", "b\t\t\t", "c\t\t\t"}));
        QVERIFY(lines.contains(u"fixed at 0\tb → c\tc → b"_qs));
    }

    // A row presses its event unless its cell is blank or its duration reads "OFF" (letter case and blanks
    // aside); the event takes its name from the first row that presses it, whatever rows with the same
    // cell came before, and presses go by time, rows at the same time in file order.
    void pressOrderOfRows_data() {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("named by the first press")
            << QStringList{"B\tRun\t1\tOFF\t", "B\trun\t2\tON\t", "A\tRUN\t3\t\t"} << QStringList{"run"}
            << QStringList{"run", "run"};
        QTest::newRow("OFF cells") << QStringList{"A\ta\t1\t\t",    "B\tb\t2\t off \t", "B\tb\t3\tOff\t",
                                                  "B\tb\t4\tON \t", "C\tc\t5\t5F\t",    "D\td\t6\toF\t"}
                                   << QStringList{"a", "b", "c", "d"} << QStringList{"a", "b", "c", "d"};
        QTest::newRow("out of time order")
            << QStringList{"A\ta\t3\t\t", "B\tb\t1\t\t", "C\tc\t3\t\t", "D\td\t2\t\t", "A\ta\t0.5\t\t"}
            << QStringList{"a", "b", "c", "d"} << QStringList{"a", "b", "d", "a", "c"};
        QTest::newRow("blank cells") << QStringList{"A\t \t1\t\t", "B\tb\t2\t\t", "X\t\t3\t\t", "Y"}
                                     << QStringList{"b"} << QStringList{"b"};
    }
    void pressOrderOfRows() {
        QFETCH(QStringList, rows);
        QFETCH(QStringList, names);
        QFETCH(QStringList, order);
        const QString file = Records(u"presses.txt"_qs, RecordFileBytes(Animal(u"Rat"_qs, rows, u"10"_qs)));
        RecordedFeedback feedback;
        const EventSequences read = ReadEventSequences({file}, {}, feedback);
        QCOMPARE(read.names, names);
        QCOMPARE(read.recordings.size(), size_t(1));
        QStringList pressed;
        for (int event : read.recordings[0].events)
            pressed.append(read.names[event]);
        QCOMPARE(pressed, order);
    }

    // One block per recording, in file order; an event named that no recording has is refused.
    void perRecordingAndUnknownNames() {
        const QString file = Records(
            u"two.txt"_qs,
            RecordFileBytes(Animal(u"Крыса 1"_qs, {"A\ta\t1\t\t", "B\tb\t2\t\t"}, u"10"_qs) +
                            Animal(u"Крыса 2"_qs, {"B\tb\t1\t\t", "A\ta\t2\t\t", "B\tb\t3\t\t"}, u"10"_qs)));
        const CommandLineRun run = RunCommandLine({"--transitions", "--per-recording", file});
        QCOMPARE(run.exitCode, 0);
        const QStringList blocks = run.out.split(u"\r\n\r\n"_qs, Qt::SkipEmptyParts);
        QCOMPARE(blocks.size(), 2);
        QVERIFY(blocks[0].startsWith(u"transitions\t"_qs + file + u"\t1\tКрыса 1\r\n"_qs));
        QVERIFY(blocks[0].contains(u"\r\na\t0\t1\t1\r\nb\t0\t0\t0\r\n"_qs));
        QVERIFY(blocks[1].startsWith(u"transitions\t"_qs + file + u"\t2\tКрыса 2\r\n"_qs));
        QVERIFY(blocks[1].contains(u"\r\na\t0\t1\t1\r\nb\t1\t0\t1\r\n"_qs));

        const CommandLineRun unknown = RunCommandLine({"--transitions", "--events", "a,groom", file});
        QCOMPARE(unknown.exitCode, 2);
        QCOMPARE(unknown.err, u"tabulor: no event named \"groom\"\n"_qs);
        QCOMPARE(unknown.out, QString());
        QCOMPARE(RunCommandLine({"--transitions", "--lag", "0", file}).exitCode, 2);
    }

    // Files are read apart, on every core: events still take the order in which the files, one after
    // another, first have them, and the name the first such row writes; a file that cannot be read
    // between them changes nothing.
    void eventsInTheOrderOfTheFiles() {
        const QString a =
            Records(u"first.txt"_qs,
                    RecordFileBytes(Animal(u"one"_qs, {"X\tSniff\t1\t\t", "Y\tRun\t2\t\t"}, u"10"_qs)));
        const QString b =
            Records(u"second.txt"_qs,
                    RecordFileBytes(Animal(u"two"_qs, {"Z\tgroom\t1\t\t", "Y\trun\t2\t\t", "X\tsniff\t3\t\t"},
                                           u"10"_qs)));
        const QString missing = m_dir.filePath(u"missing.txt"_qs);
        const CommandLineRun all = RunCommandLine({"--transitions", a, missing, b});
        QCOMPARE(all.exitCode, 3);
        QCOMPARE(SubTable(BlockLines(all.out), u"counts"_qs, 3),
                 QStringList({"counts\tSniff\tRun\tgroom\ttotal", "Sniff\t0\t1\t0\t1", "Run\t1\t0\t0\t1",
                              "groom\t0\t1\t0\t1", "total\t1\t2\t0\t3"}));
        const CommandLineRun named = RunCommandLine({"--transitions", "--events", "groom,run", b, a});
        QCOMPARE(named.exitCode, 0);
        QCOMPARE(SubTable(BlockLines(named.out), u"counts"_qs, 2).first(), u"counts\tgroom\trun\ttotal"_qs);
    }

    // Each file is counted alone, its events numbered as that file first has them, and added in file
    // order: for every way of counting this must give what counting the whole sequences, numbered across
    // the files, gives. The files bring their events in different orders, one brings a new event first, one
    // recording has no event kept by the names given, and one file cannot be read.
    void countsFileByFileAsWholeSequences_data() {
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<TransitionOptions>("options");
        QTest::addColumn<QStringList>("names");
        const QStringList all{"b", "a", "c", "d", "e"};
        QTest::newRow("pooled") << QStringList{} << TransitionOptions{1, false, false} << all;
        QTest::newRow("lag 2 without repeats") << QStringList{} << TransitionOptions{2, true, false} << all;
        QTest::newRow("per recording without repeats")
            << QStringList{} << TransitionOptions{1, true, true} << all;
        QTest::newRow("named, lag 3 per recording")
            << QStringList{"d", "b"} << TransitionOptions{3, false, true} << QStringList{"d", "b"};
        QTest::newRow("named, pooled without repeats")
            << QStringList{"c", "a", "d"} << TransitionOptions{1, true, false} << QStringList{"c", "a", "d"};
    }
    void countsFileByFileAsWholeSequences() {
        QFETCH(QStringList, events);
        QFETCH(TransitionOptions, options);
        QFETCH(QStringList, names);
        const QStringList paths{
            Records(
                u"f1.txt"_qs,
                RecordFileBytes(
                    PointAnimal(u"one"_qs,
                                {{"b", "1"}, {"a", "2"}, {"a", "3"}, {"c", "4"}, {"b", "5"}, {"a", "6"}}) +
                    PointAnimal(u"two"_qs, {{"c", "1"}, {"c", "2"}, {"b", "3"}, {"d", "4"}}))),
            m_dir.filePath(u"missing.txt"_qs),
            Records(u"f3.txt"_qs, RecordFileBytes(PointAnimal(u"three"_qs, {{"e", "1"},
                                                                            {"d", "2"},
                                                                            {"d", "3"},
                                                                            {"b", "4"},
                                                                            {"a", "5"},
                                                                            {"c", "6"},
                                                                            {"a", "7"},
                                                                            {"d", "8"}}) +
                                                  PointAnimal(u"four"_qs, {{"e", "1"}, {"e", "2"}}))),
            Records(u"f4.txt"_qs, PointRows(u"five"_qs, {{"a", "1"}, {"d", "2"}, {"a", "3"}}))};
        RecordedFeedback wholeFeedback, countedFeedback;
        const TransitionCounts whole =
            CountTransitions(ReadEventSequences(paths, events, wholeFeedback), options);
        const TransitionCounts counted = ReadTransitionCounts(paths, events, options, countedFeedback);
        QCOMPARE(whole.names, names);
        QCOMPARE(counted.names, names);
        QCOMPARE(countedFeedback.unreadable, QStringList{paths[1]});
        QCOMPARE(counted.blocks.size(), whole.blocks.size());
        QVERIFY(!counted.blocks.empty());
        for (size_t b = 0; b < whole.blocks.size(); ++b) {
            QCOMPARE(counted.blocks[b].scope, whole.blocks[b].scope);
            QVERIFY(counted.blocks[b].counter.counts() == whole.blocks[b].counter.counts());
            QVERIFY(counted.blocks[b].counter.occurrences() == whole.blocks[b].counter.occurrences());
            QCOMPARE(counted.blocks[b].counter.eventCount(), int(names.size()));
        }
    }

    // A file is handed on as soon as it and those before it are read, while later ones wait: what is kept
    // of the files does not grow with their number.
    void filesAreTakenAsTheyAreRead() {
        const int fileCount = 6 * int(std::max(1u, std::thread::hardware_concurrency())) + 12;
        QStringList paths;
        for (int f = 0; f < fileCount; ++f)
            paths.append(Records(QStringLiteral("many%1.txt").arg(f), PointRows(u"rat"_qs, {{"a", "1"}})));
        std::atomic<int> read = 0;
        int taken = 0;
        int mostUntaken = 0;
        bool inOrder = true;
        SilentFeedback feedback;
        const QStringList names = ReadEventsFileByFile(
            paths, {}, feedback, [&read](int, RecordingSequence&&) { ++read; },
            [&](int file, const std::vector<int>&) {
                inOrder = inOrder && file == taken;
                ++taken;
                mostUntaken = std::max(mostUntaken, read - taken);
            });
        QCOMPARE(names, QStringList{u"a"_qs});
        QCOMPARE(taken, fileCount);
        QVERIFY(inOrder);
        QVERIFY2(mostUntaken <= fileCount / 2, qPrintable(QString::number(mostUntaken)));
    }

    // The program itself, in Russian number format, writing a workbook-free .csv: semicolons and decimal
    // commas, a byte-order mark, CR LF.
    void programWritesTheTableInTheLocale() {
        const QString records =
            Records(u"rats.txt"_qs, PointRows(u"Rat"_qs, {{"a", "1"}, {"b", "2"}, {"a", "3"}}));
        const QString csv = m_dir.filePath("transitions.csv");
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("LANG"));
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("ru_RU.UTF-8"));
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(KESTREL_BIN_DIR "/tabulor"), {"--transitions", "--out", csv, records});
        QVERIFY(process.waitForFinished(30000));
        QCOMPARE(process.readAllStandardError(), QByteArray());
        QCOMPARE(process.exitCode(), 0);
        QFile written(csv);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QByteArray bytes = written.readAll();
        QVERIFY(bytes.startsWith("\xEF\xBB\xBFtransitions;all recordings;1\r\n"));
        QVERIFY2(bytes.contains("\r\na;0;1;1\r\n"), bytes.constData());
        QVERIFY2(bytes.contains("\r\na;0,000;1,000\r\n"), bytes.constData());
    }
};

QTEST_GUILESS_MAIN(TestTabulorTransitions)
#include "tst_tabulor_transitions.moc"
