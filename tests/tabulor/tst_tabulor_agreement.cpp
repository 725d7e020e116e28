/*
 * Checks observer agreement from end to end. Record files become scorings through RecordFilePass
 * and ScoringOf. CompareScorings cuts the compared time into units, counts each event per unit as
 * both, only A, only B or neither, and pairs presses within a tolerance. PercentAgreement,
 * CohensKappa and PooledKappa turn those counts into figures, and AgreementText and the
 * --agreement command line print them. The fixture files a.txt and b.txt are written once in
 * initTestCase, and several tests read them. Random scorings come from seeded generators, so every
 * run sees the same episodes.
 */
#include "Agreement.h"
#include "AgreementFixture.h"
#include "AgreementTable.h"
#include "CommandLineRun.h"
#include "EventStats.h"
#include "LoadedTable.h"
#include "RecordFilePass.h"
#include "Scoring.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <tuple>

namespace {

using Kind = ScoredEpisode::Kind;

// A scoring of these episodes (times in hundredths) lasting `length` hundredths.
Scoring MakeScoring(const std::vector<ScoredEpisode>& episodes, qint64 length) {
    // Episodes keep the order they are given in and are not sorted. Labels are collected in order
    // of first appearance, and repeats are skipped. Here shownLabels gets the same text as labels,
    // whereas a scoring read from a file keeps the row's own spelling there.
    Scoring scoring;
    scoring.episodes = episodes;
    scoring.length = length;
    for (const ScoredEpisode& episode : episodes) {
        if (!scoring.labels.contains(episode.label)) {
            scoring.labels.append(episode.label);
            scoring.shownLabels.append(episode.label);
        }
    }
    return scoring;
}

// Two hours of one animal as an observer might score it: bouts of a held event and a toggle, and
// presses of a point event, at random.
Scoring RandomScoring(QRandomGenerator& random) {
    // 720000 hundredths is 7200 s. With default AgreementSettings the comparison test gets 72000
    // units, so each unit is 10 hundredths.
    constexpr qint64 kLength = 720000;
    std::vector<ScoredEpisode> episodes;
    // The three loops draw from one generator in a fixed order, so a seed always yields the same
    // scoring. Calling RandomScoring twice on one generator yields two different ones. Run ends
    // are not clipped to kLength, but sit ends are.
    for (qint64 t = random.bounded(500); t < kLength; t += 200 + random.bounded(1500))
        episodes.push_back({"run", Kind::Held, t, t + 50 + random.bounded(400)});
    for (qint64 t = random.bounded(3000); t < kLength; t += 500 + random.bounded(4000))
        episodes.push_back({"sit", Kind::Toggled, t, std::min(kLength, t + 100 + random.bounded(2000))});
    for (qint64 t = random.bounded(1000); t < kLength; t += 100 + random.bounded(1000))
        episodes.push_back({"sniff", Kind::Point, t, t});
    return MakeScoring(episodes, kLength);
}

// The scoring of the rows of a record file's first recording.
Scoring ScoringOfFile(const QString& path) {
    // KeepRows makes the pass hand its rows table to the callback. The rows given to ScoringOf run
    // from index 1 to the row count, and the callback returns false once it has scored the first
    // recording it sees. If no recording is reached, value() throws std::bad_optional_access.
    RecordFilePass pass(path);
    pass.KeepRows();
    std::optional<Scoring> scoring;
    pass.Run([&](RecordingEntry& entry, const LoadedTable* rows) {
        scoring = ScoringOf(*rows, RecordingRows{1, rows->rowCount(), entry.totalTime});
        return false;
    });
    return scoring.value();
}

} // namespace

class TestTabulorAgreement : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // m_dir is declared before these two members, so it is constructed first and its path exists
    // when they are built. Reordering the declarations would break that.
    QString m_a = m_dir.filePath("a.txt");
    QString m_b = m_dir.filePath("b.txt");

private Q_SLOTS:
    // Runs once before any test. The files it writes are read by workedExample and by the
    // command-line tests.
    void initTestCase() { WriteObserverFiles(m_a, m_b); }

    // Textbook 2 × 2 tables: both, only A, only B, neither.
    void kappaAndPercentage_data() {
        // The fields are both, only A, only B and neither. The sentinels stand in for an empty
        // optional through value_or: -1 for percent and -1000 for kappa.
        QTest::addColumn<ConfusionCounts>("counts");
        QTest::addColumn<double>("percent"); // -1: none
        QTest::addColumn<double>("kappa");   // -1000: none
        QTest::newRow("perfect") << ConfusionCounts{20, 0, 0, 30} << 100.0 << 1.0;
        // The complete-disagreement row works out as follows: po = 0, both observers score half
        // the units, so pe = 0.5 and kappa = (0 - 0.5) / (1 - 0.5) = -1.
        QTest::newRow("chance level") << ConfusionCounts{25, 25, 25, 25} << 50.0 << 0.0;
        QTest::newRow("complete disagreement") << ConfusionCounts{0, 10, 10, 0} << 0.0 << -1.0;
        // po = 0.7, pe = 0.5 × 0.6 + 0.5 × 0.4 = 0.5
        QTest::newRow("textbook") << ConfusionCounts{20, 5, 10, 15} << 70.0 << 0.4;
        // With one category only, pe = 1 and kappa's denominator is zero, so no kappa is given,
        // while percent is still 100.
        QTest::newRow("never scored") << ConfusionCounts{0, 0, 0, 40} << 100.0 << -1000.0;
        QTest::newRow("always scored") << ConfusionCounts{40, 0, 0, 0} << 100.0 << -1000.0;
        QTest::newRow("no units") << ConfusionCounts{} << -1.0 << -1000.0;
    }
    void kappaAndPercentage() {
        QFETCH(ConfusionCounts, counts);
        QFETCH(double, percent);
        QFETCH(double, kappa);
        // Percent is compared exactly. Kappa is a ratio of floating-point differences, so it is
        // checked within 1e-12.
        QCOMPARE(PercentAgreement(counts).value_or(-1), percent);
        const double k = CohensKappa(counts).value_or(-1000);
        QVERIFY2(std::abs(k - kappa) < 1e-12, qPrintable(QString::number(k)));
    }

    // The agreement guide's example read from its record files: every count worked out by hand there.
    void workedExample() {
        const Scoring a = ScoringOfFile(m_a);
        const Scoring b = ScoringOfFile(m_b);
        // The settings are the unit and the tolerance in hundredths, both 100 here. 980 hundredths
        // give 10 units, the last 80 long. The 30 pooled units are 3 events times 10 units, and
        // run's 2 + 1 + 7 also fill its 10.
        const Agreement agreement = CompareScorings(a, b, AgreementSettings{100, 100});
        QCOMPARE(agreement.compared, 980);
        QCOMPARE(agreement.bins, 10);
        QCOMPARE(agreement.events.size(), 3);
        const EventAgreement& run = agreement.events[0];
        QCOMPARE(run.label, QStringLiteral("run"));
        QCOMPARE(run.units.both, 2);
        QCOMPARE(run.units.onlyB, 1);
        QCOMPARE(run.units.neither, 7);
        QCOMPARE(run.matches.matched, 1);
        QCOMPARE(run.matches.largestDifference, 50);
        QVERIFY(!agreement.events[1].pressed); // a toggle is compared by time units only
        QCOMPARE(agreement.allUnits.both, 6);
        QCOMPARE(agreement.allUnits.onlyA, 1);
        QCOMPARE(agreement.allUnits.onlyB, 2);
        QCOMPARE(agreement.allUnits.neither, 21);
        QCOMPARE(agreement.allMatches.matched, 2);
        QCOMPARE(agreement.allMatches.onlyA, 1);
        QCOMPARE(agreement.allMatches.onlyB, 1);
        QCOMPARE(agreement.allMatches.MeanDifference().value(), 0.45);
        // The command-line test expects this same table from "--bin 1 --tolerance 1,0". So seconds
        // on the command line become these hundredths, and a comma decimal is accepted there.
        QCOMPARE(AgreementText(agreement, {"Крыса 1", m_a}, {"Крыса 1", m_b}, AgreementSettings{100, 100}),
                 ObserverExampleTable());
    }

    // Three hours at the finest unit, twenty events: counts beyond what single precision holds whole.
    void largeCountsStayWhole() {
        Agreement agreement;
        // Three hours is 1080000 hundredths, so the finest unit gives that many units. Twenty
        // events give 21600000 units, and one more exceeds 2^24 = 16777216, the largest run of
        // whole numbers a float holds exactly. A single-precision count would print a different
        // last digit.
        agreement.lengthA = agreement.lengthB = agreement.compared = agreement.bins = 1080000;
        agreement.allUnits.neither = 21600001;
        const QString text =
            AgreementText(agreement, {"x", "a.txt"}, {"x", "b.txt"}, AgreementSettings{1, 0});
        QVERIFY2(text.contains(u"\t0\t0\t0\t21600001\r\n"_qs), qPrintable(text));
    }

    // How rows become episodes: held from the press for the duration, toggles from "on" to "off" (left on:
    // to the end; "off" alone: from the start), points and angle rows as presses, comment rows ignored.
    void scoringOfRows() {
        // The row fields are code, label, time in seconds, value and clock. Tracing them: Run is
        // held from 1 s for 2.5 s, giving 100 to 350. The lone OFF at 3 s gives 0 to 300. ON at 4
        // and OFF at 6 give 400 to 600. groom, never turned off, runs to the end at 12 s. The
        // angle and sniff rows become presses at 800 and 900.
        const QString path = WriteFile(
            m_dir.filePath("kinds.txt"),
            RecordFileBytes(Animal(QStringLiteral("x"),
                                   {"A\tRun\t1\t2.5\t0:01", "Comm\t\t2\t\tfell", "D\tsit\t3\tOFF\t0:03",
                                    "D\tsit\t4\tON\t0:04", "D\tsit\t6\tOFF\t0:06", "G\tgroom\t7\tON\t0:07",
                                    "Angle\tAngle\t8\t90\t0:08", "S\tsniff\t9\t \t0:09"},
                                   QStringLiteral("12"))));
        const Scoring scoring = ScoringOfFile(path);
        // 1200 comes from the exit time "12" passed to Animal.
        QCOMPARE(scoring.length, 1200);
        // Labels are lower-cased and ordered by first appearance, while shownLabels keeps the
        // row's own "Run".
        QCOMPARE(scoring.labels, (QStringList{"run", "sit", "groom", "angle", "sniff"}));
        QCOMPARE(scoring.shownLabels.first(), QStringLiteral("Run"));
        QList<std::tuple<QString, Kind, qint64, qint64>> episodes;
        for (const ScoredEpisode& e : scoring.episodes)
            episodes.append({e.label, e.kind, e.start, e.end});
        const QList<std::tuple<QString, Kind, qint64, qint64>> expected{
            {"run", Kind::Held, 100, 350},    {"sit", Kind::Toggled, 0, 300},
            {"sit", Kind::Toggled, 400, 600}, {"groom", Kind::Toggled, 700, 1200},
            {"angle", Kind::Point, 800, 800}, {"sniff", Kind::Point, 900, 900}};
        QCOMPARE(episodes, expected);
    }

    void recordingWithoutExitEndsAtItsLastRow() {
        const QString path =
            WriteFile(m_dir.filePath("noexit.txt"),
                      RecordFileBytes({"Reset\t\t0\t\tx", "A\trun\t1\t2\t0:01", "S\tsniff\t7.25\t \t0:07"}));
        // With no exit row, the length is the last row's time: 7.25 s is 725 hundredths.
        QCOMPARE(ScoringOfFile(path).length, 725);
    }

    // The comparison stops where the shorter recording ends: what A scored after B's end counts for
    // nothing, and the last, shorter unit still counts.
    void comparisonEndsAtTheShorterRecording() {
        const Scoring a = MakeScoring({{"run", Kind::Held, 0, 1000},
                                       {"sniff", Kind::Point, 450, 450},
                                       {"sniff", Kind::Point, 800, 800}},
                                      1000);
        const Scoring b = MakeScoring({{"run", Kind::Held, 0, 450}, {"sniff", Kind::Point, 450, 450}}, 450);
        // A lasts 1000 and B 450, so 450 hundredths are compared in 5 units, the last 50 long. A's
        // run covers all 5 and so does B's, so nothing is only A's. A's press at 800 lies past the
        // end and counts nowhere.
        const Agreement agreement = CompareScorings(a, b, AgreementSettings{100, 100});
        QCOMPARE(agreement.compared, 450);
        QCOMPARE(agreement.bins, 5);
        QCOMPARE(agreement.events[0].units.both, 5);
        QCOMPARE(agreement.events[0].units.onlyA, 0);
        // A press right at the end falls in the last unit and is matched.
        QCOMPARE(agreement.events[1].units.both, 1);
        QCOMPARE(agreement.events[1].matches.matched, 1);
        QCOMPARE(agreement.events[1].matches.onlyA, 0);
    }

    // As many pairs within the tolerance as possible, each press in one pair at most; of those pairings
    // the one whose differences sum least.
    void matching_data() {
        // Tracing "closest wins the press": 150 is 50 from 100 and 10 from 160. Pairing it with
        // 160 gives the smaller sum, which leaves 100 only in A and a largest difference of 10.
        QTest::addColumn<QList<qint64>>("a");
        QTest::addColumn<QList<qint64>>("b");
        QTest::addColumn<qint64>("tolerance");
        QTest::addColumn<QList<qint64>>("counts"); // matched, only A, only B, largest difference
        QTest::newRow("closest wins the press")
            << QList<qint64>{100, 160} << QList<qint64>{150} << qint64(100) << QList<qint64>{1, 1, 0, 10};
        QTest::newRow("one to one") << QList<qint64>{100} << QList<qint64>{90, 110} << qint64(100)
                                    << QList<qint64>{1, 0, 1, 10};
        QTest::newRow("tolerance included")
            << QList<qint64>{100} << QList<qint64>{200} << qint64(100) << QList<qint64>{1, 0, 0, 100};
        QTest::newRow("just outside")
            << QList<qint64>{100} << QList<qint64>{201} << qint64(100) << QList<qint64>{0, 1, 1, 0};
        // Taking the closest pair (2.0 with 1.5) first would leave 0.7 and 2.5 without a partner.
        QTest::newRow("both pairs, not the closest first")
            << QList<qint64>{70, 200} << QList<qint64>{150, 250} << qint64(100) << QList<qint64>{2, 0, 0, 80};
        QTest::newRow("its mirror image in time")
            << QList<qint64>{120, 250} << QList<qint64>{70, 170} << qint64(100) << QList<qint64>{2, 0, 0, 80};
        QTest::newRow("equally close either side")
            << QList<qint64>{100} << QList<qint64>{0, 200} << qint64(100) << QList<qint64>{1, 0, 1, 100};
        QTest::newRow("a press in the middle of a chain")
            << QList<qint64>{100, 300} << QList<qint64>{200} << qint64(100) << QList<qint64>{1, 1, 0, 100};
        QTest::newRow("zero tolerance")
            << QList<qint64>{100, 200} << QList<qint64>{100, 201} << qint64(0) << QList<qint64>{1, 1, 1, 0};
    }
    void matching() {
        QFETCH(QList<qint64>, a);
        QFETCH(QList<qint64>, b);
        QFETCH(qint64, tolerance);
        QFETCH(QList<qint64>, counts);
        std::vector<ScoredEpisode> episodesA, episodesB;
        for (qint64 t : a)
            episodesA.push_back({"sniff", Kind::Point, t, t});
        for (qint64 t : b)
            episodesB.push_back({"sniff", Kind::Held, t, t + 30});
        const Agreement agreement = CompareScorings(
            MakeScoring(episodesA, 1000), MakeScoring(episodesB, 1000), AgreementSettings{10, tolerance});
        const MatchCounts& m = agreement.events[0].matches;
        QCOMPARE((QList<qint64>{m.matched, m.onlyA, m.onlyB, m.largestDifference}), counts);
    }

    // Against trying every pairing of a few presses: presses on a coarse grid make many equal
    // differences and long chains of presses within the tolerance of each other.
    void matchingFindsTheBestPairing() {
        QRandomGenerator random(31);
        for (int round = 0; round < 300; ++round) {
            std::vector<qint64> a, b;
            for (int k = random.bounded(8); k > 0; --k)
                a.push_back(50 * random.bounded(20));
            for (int k = random.bounded(8); k > 0; --k)
                b.push_back(50 * random.bounded(20));
            // Presses on a 50-hundredth grid with tolerances that are multiples of 50 create many
            // equal differences and ties. Up to seven presses per side keeps the search small.
            const qint64 tolerance = 50 * random.bounded(6);
            MatchCounts best;
            std::vector<bool> takenB(b.size());
            // An exhaustive search. For each A press it tries leaving the press unpaired, then
            // pairing it with every free B press within tolerance. takenB marks B presses used
            // along the current path and is reset after each branch. The tuple ranks results by
            // most pairs, then smallest sum, then smallest largest difference. So CompareScorings
            // must also settle ties in the sum by the largest difference.
            std::function<void(size_t, MatchCounts)> tryFrom = [&](size_t i, MatchCounts sofar) {
                if (i == a.size()) {
                    // best starts with zero pairs. A result with no pairs compares equal to it,
                    // not less, so it is never replaced by one.
                    if (std::tuple(-sofar.matched, sofar.differenceSum, sofar.largestDifference) <
                        std::tuple(-best.matched, best.differenceSum, best.largestDifference))
                        best = sofar;
                    return;
                }
                tryFrom(i + 1, sofar);
                for (size_t j = 0; j < b.size(); ++j) {
                    const qint64 difference = std::abs(a[i] - b[j]);
                    if (takenB[j] || difference > tolerance)
                        continue;
                    takenB[j] = true;
                    MatchCounts paired = sofar;
                    ++paired.matched;
                    paired.differenceSum += difference;
                    paired.largestDifference = std::max(paired.largestDifference, difference);
                    tryFrom(i + 1, paired);
                    takenB[j] = false;
                }
            };
            tryFrom(0, MatchCounts{});
            std::vector<ScoredEpisode> episodesA, episodesB;
            for (qint64 t : a)
                episodesA.push_back({"sniff", Kind::Point, t, t});
            for (qint64 t : b)
                episodesB.push_back({"sniff", Kind::Point, t, t});
            const Agreement agreement =
                CompareScorings(MakeScoring(episodesA, 1000), MakeScoring(episodesB, 1000),
                                AgreementSettings{10, tolerance}, {"sniff"});
            const MatchCounts& m = agreement.events[0].matches;
            QCOMPARE(
                (QList<qint64>{m.matched, m.onlyA, m.onlyB, m.differenceSum, m.largestDifference}),
                (QList<qint64>{best.matched, qint64(a.size()) - best.matched, qint64(b.size()) - best.matched,
                               best.differenceSum, best.largestDifference}));
        }
    }

    // A bar that starts where the comparison ends covers no unit; a press there still counts in the last.
    void spanStartingAtTheEndCountsInNoUnit() {
        const Scoring a = MakeScoring({{"sniff", Kind::Point, 100, 100}}, 500);
        // Only 500 hundredths are compared, in 5 units. B's toggle and held bar start exactly at
        // 500 and cover no unit. The jump press at 500 falls in the last unit and counts as only
        // B. The sniff presses at 100 and 120 share a unit, and the other two events are neither
        // in every unit, so pooling the first three gives kappa 1.
        const Scoring b = MakeScoring({{"sniff", Kind::Point, 120, 120},
                                       {"sit", Kind::Toggled, 500, 800},
                                       {"run", Kind::Held, 500, 700},
                                       {"jump", Kind::Point, 500, 500}},
                                      800);
        const Agreement agreement = CompareScorings(a, b, AgreementSettings{100, 100});
        QCOMPARE(agreement.bins, 5);
        QList<qint64> onlyB;
        for (const EventAgreement& event : agreement.events)
            onlyB.append(event.units.onlyB);
        QCOMPARE(onlyB, (QList<qint64>{0, 0, 0, 1}));
        QCOMPARE(PooledKappa(agreement.events.mid(0, 3)).value(), 1.0);
    }

    void identicalScoringsAgreeCompletely() {
        QRandomGenerator random(17);
        const Scoring scoring = RandomScoring(random);
        // Default settings. Comparing a scoring with itself must give kappa 1 for every event and
        // leave no press unpaired.
        const Agreement agreement = CompareScorings(scoring, scoring, AgreementSettings{});
        for (const EventAgreement& event : agreement.events) {
            QCOMPARE(CohensKappa(event.units).value(), 1.0);
            QCOMPARE(event.matches.onlyA + event.matches.onlyB, 0);
        }
        QCOMPARE(PooledKappa(agreement.events).value(), 1.0);
        QCOMPARE(PercentAgreement(agreement.allUnits).value(), 100.0);
    }

    // Two observers who score at random, each on their own, agree only as often as chance makes them:
    // kappa scatters around 0 (long bouts make single animals scatter widely), while the percentage
    // agreement stays high.
    void independentScoringsAgreeByChanceOnly() {
        constexpr int kAnimals = 10;
        QHash<QString, double> kappaSum;
        // Each seed draws A and then B from one generator, so the two scorings are independent but
        // reproducible.
        for (int seed = 1; seed <= kAnimals; ++seed) {
            QRandomGenerator random(seed);
            const Scoring a = RandomScoring(random);
            const Scoring b = RandomScoring(random);
            const Agreement agreement = CompareScorings(a, b, AgreementSettings{});
            QCOMPARE(agreement.bins, 72000);
            for (const EventAgreement& event : agreement.events) {
                const double kappa = CohensKappa(event.units).value();
                QVERIFY2(std::abs(kappa) < 0.1, qPrintable(event.label + u' ' + QString::number(kappa)));
                QVERIFY(PercentAgreement(event.units).value() > 45);
                kappaSum[event.label] += kappa;
            }
            // Over all events too, although both observers press sniff far more often than they sit.
            kappaSum[QString()] += PooledKappa(agreement.events).value();
        }
        // Keys are run, sit, sniff and the empty string that holds the pooled kappa.
        QCOMPARE(kappaSum.size(), 4);
        // Each single animal may scatter up to 0.1 from zero, but the mean over ten animals must
        // stay within 0.02.
        for (auto k = kappaSum.cbegin(); k != kappaSum.cend(); ++k)
            QVERIFY2(std::abs(k.value() / kAnimals) < 0.02,
                     qPrintable(k.key() + u' ' + QString::number(k.value())));
    }

    // One observer always presses late, never by more than the tolerance: every press is matched.
    void lateObserverWithinToleranceIsMatched() {
        QRandomGenerator random(5);
        std::vector<ScoredEpisode> early, late;
        qint64 largest = 0, sum = 0;
        // Presses are at least 250 apart and delays at most 90. A late press is therefore at least
        // 160 from any other early press and can only pair with its own, within tolerance 100. The
        // expected largest difference and sum are the generated delays.
        for (qint64 t = 100; t < 50000; t += 250 + random.bounded(1000)) {
            const qint64 delay = 1 + random.bounded(90);
            largest = std::max(largest, delay);
            sum += delay;
            early.push_back({"sniff", Kind::Point, t, t});
            late.push_back({"sniff", Kind::Point, t + delay, t + delay});
        }
        const Agreement agreement =
            CompareScorings(MakeScoring(early, 60000), MakeScoring(late, 60000), AgreementSettings{10, 100});
        const MatchCounts& m = agreement.events[0].matches;
        QCOMPARE(m.matched, int(early.size()));
        QCOMPARE(m.onlyA, 0);
        QCOMPARE(m.onlyB, 0);
        QCOMPARE(m.largestDifference, largest);
        QCOMPARE(m.differenceSum, sum);
    }

    void commandLineWritesTheExample() {
        const CommandLineRun run =
            RunCommandLine({"--agreement", "--bin", "1", "--tolerance", "1,0", m_a, m_b});
        QCOMPARE(run.err, QString());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, ObserverExampleTable());

        const QString outFile = m_dir.filePath("agreement.tsv");
        // Event names are matched without regard to case, and the table lists them in the order
        // --events gives, leaving out sit. With --out the table goes to the file and nothing to
        // standard output.
        const CommandLineRun named = RunCommandLine({"--agreement", "--events", "SNIFF,run", "--out", outFile,
                                                     "--bin", "1", "--tolerance", "1", m_a, m_b});
        QCOMPARE(named.exitCode, 0);
        QCOMPARE(named.out, QString());
        QFile file(outFile);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        QVERIFY2(text.contains(u"\r\nsniff\t80\t"_qs) && !text.contains(u"\r\nsit\t"_qs), qPrintable(text));
        QVERIFY(text.indexOf(u"\r\nsniff\t"_qs) < text.indexOf(u"\r\nrun\t"_qs));
    }

    // Times are whole hundredths: a finer unit or tolerance is rounded, and the run says so.
    void commandLineNamesRoundedSettings() {
        // Settings are whole hundredths. 0.015 s is 1.5 hundredths and is taken as 2, and 0.125 s
        // is 12.5 and is taken as 13. Each rounding is reported on standard error.
        const CommandLineRun run =
            RunCommandLine({"--agreement", "--bin", "0.015", "--tolerance", "0,125", m_a, m_b});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.err,
                 QStringLiteral("tabulor: --bin 0.015 taken as 0.02 (times are whole hundredths of a "
                                "second)\ntabulor: --tolerance 0.125 taken as 0.13 (times are whole "
                                "hundredths of a second)\n"));
        // The table writes decimals with the system locale's point, so the expected text is built
        // from it.
        const QString point = QLocale::system().decimalPoint();
        QVERIFY2(run.out.contains(u"\r\nЕдиница времени, с\t0"_qs + point + u"02\r\nДопуск, с\t0"_qs + point +
                                  u"13\r\n"_qs),
                 qPrintable(run.out));
    }

    // Recordings are paired in file order; the extra ones of the longer file are named, not compared.
    void commandLinePairsRecordingsInOrder() {
        // two.txt holds two recordings and b.txt one. Only the first pair is compared, giving one
        // A row, and the extra recording is named on standard error. This holds whichever side the
        // longer file is on.
        const QString two = WriteFile(m_dir.filePath("two.txt"),
                                      RecordFileBytes(Animal("Крыса 1", {"S\tsniff\t5\t \t0:05"}, "10") +
                                                      Animal("Крыса 2", {"S\tsniff\t3\t \t0:03"}, "10")));
        const CommandLineRun run = RunCommandLine({"--agreement", two, m_b});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out.count(u"\r\nA\t"_qs), 1);
        QCOMPARE(run.err,
                 QStringLiteral("tabulor: %1 has 2 recordings and %2 has 1: the first 1 are compared\n"
                                "tabulor: not compared: Крыса 2 in %1\n")
                     .arg(two, m_b));
        const CommandLineRun mirrored = RunCommandLine({"--agreement", m_b, two});
        QVERIFY2(mirrored.err.endsWith(u"tabulor: not compared: Крыса 2 in "_qs + two + u'\n'),
                 qPrintable(mirrored.err));
        const CommandLineRun both = RunCommandLine({"--agreement", two, two});
        QCOMPARE(both.out.count(u"\r\nA\t"_qs), 2);
        // Each compared pair prints A and B rows with the recording name, the file name without
        // its folder, and the length.
        QVERIFY(both.out.contains(u"\r\nA\tКрыса 2\ttwo.txt\t10\r\nB\tКрыса 2\ttwo.txt\t10\r\n"_qs));
    }

    // Exit codes: 2 for usage errors, including a table option or an unknown event; 3 for an
    // unreadable file; 1 for a file without recordings; 4 for an output that cannot be written.
    void commandLineErrors_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("err");
        const QString a = m_dir.filePath("a.txt"), b = m_dir.filePath("b.txt");
        const QString missing = m_dir.filePath("missing.txt");
        const QString usage = QStringLiteral("usage: tabulor --agreement");
        QTest::newRow("one file") << QStringList{"--agreement", a} << 2 << usage;
        QTest::newRow("three files") << QStringList{"--agreement", a, b, a} << 2 << usage;
        QTest::newRow("bin below a hundredth")
            << QStringList{"--agreement", "--bin", "0.005", a, b} << 2 << usage;
        QTest::newRow("bin not a number") << QStringList{"--agreement", "--bin", "fast", a, b} << 2 << usage;
        QTest::newRow("negative tolerance")
            << QStringList{"--agreement", "--tolerance", "-1", a, b} << 2 << usage;
        QTest::newRow("table option") << QStringList{"--agreement", "--param", "2", a, b} << 2 << usage;
        QTest::newRow("unknown event") << QStringList{"--agreement", "--events", "run,jump", a, b} << 2
                                       << "tabulor: no event named \"jump\"\n";
        QTest::newRow("missing file")
            << QStringList{"--agreement", a, missing} << 3 << "tabulor: cannot read " + missing + "\n";
        QTest::newRow("no recordings")
            << QStringList{"--agreement", a, WriteFile(m_dir.filePath("empty.txt"), RecordFileBytes({}))} << 1
            << "Файлы\n";
        QTest::newRow("output not written")
            << QStringList{"--agreement", "--out", m_dir.filePath("no/such/folder.tsv"), a, b} << 4
            << "tabulor: cannot write " + m_dir.filePath("no/such/folder.tsv") + ": ";
    }
    void commandLineErrors() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, err);
        const CommandLineRun run = RunCommandLine(arguments);
        QCOMPARE(run.exitCode, exitCode);
        // Error text is checked only by its start, so the "cannot write" message may go on with a
        // reason after the colon. No failure writes anything to standard output.
        QVERIFY2(run.err.startsWith(err), qPrintable(run.err));
        QCOMPARE(run.out, QString());
    }
};

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication without a GUI. The .moc include is
// needed because the Q_OBJECT class is defined in this .cpp file.
QTEST_GUILESS_MAIN(TestTabulorAgreement)
#include "tst_tabulor_agreement.moc"
