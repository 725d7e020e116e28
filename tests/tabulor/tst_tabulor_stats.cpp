/*
 * Checks event statistics computed over recordings built from a few tab-separated rows: counts,
 * total and mean durations, latency and turning angles, per interval and over the whole recording.
 * Each test writes one recording to a temporary file through load. It then asks compute for the
 * stats, which runs the walk over all rows and the walk over the event's own rows side by side and
 * fails unless they agree. Results are read through ParameterValue: indices 1 to 4 give count,
 * total, mean and latency, and 5 to 7 give turning, clockwise and counter-clockwise angles.
 */
#include "EventStats.h"
#include "RecordFixture.h"
#include "RecordScan.h"
#include "TabulorSession.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Exact field-by-field equality, floats included: the two computations must agree to the last bit,
// not within a tolerance.
bool operator==(const EventStats& a, const EventStats& b) {
    return a.count == b.count && a.durations == b.durations && a.total == b.total && a.latency == b.latency &&
           a.turning == b.turning && a.clockwise == b.clockwise && a.counterClockwise == b.counterClockwise;
}

// The values ParameterValue gives for indices 1 to 4, in that order, as compareValues checks them.
struct Values {
    float count, total, mean, latency;
};

} // namespace

class TestTabulorStats : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // Counter naming each written file, so every load writes a new file in the temporary
    // directory.
    int m_files = 0;

    // One recording of these rows (after its "reset" line), with an "exit" line at totalTime when > 0.
    void load(TabulorSession& session, QStringList rows, float totalTime,
              const QByteArray& columns = RecordFormat::ColumnLine(false)) {
        // The reset line opens the recording that EnsureLoaded then loads as recording 0.
        rows.prepend(QStringLiteral("Reset\t\t\t\trat"));
        if (totalTime > 0)
            rows.append(QStringLiteral("Exit\t\t%1").arg(totalTime));
        const QString file =
            WriteFile(m_dir.filePath(QString::number(++m_files)), RecordFileBytes(rows, columns));
        // Only this file's recordings remain, so index 0 is the recording just written.
        session.recordings.clear();
        ScanRecordFile(session, file);
        QVERIFY(EnsureLoaded(session, 0));
    }

    // The stats of the event over the intervals in order (whole recording when none), computed over
    // all rows and over the event's rows only; the test fails unless both agree, carry-over included.
    QList<EventStats> compute(TabulorSession& session, const QString& code,
                              QList<QPair<float, float>> intervals) {
        const RecordingRows rows = RowsOf(session, 0);
        // all is walked over every row and own only over ownRows; both carry the same code, and
        // each keeps its carries from one interval to the next across the loop below.
        EventEntry all, own;
        all.code = own.code = code;
        const EventMatch match = MatchOf(session.table, own);
        std::vector<int> ownRows;
        const auto& details = session.table.Details();
        // Row numbers are 1-based here, hence eventIds[row - 1]; a negative eventId means the code
        // matches no event and leaves ownRows empty.
        for (int row = rows.first; row <= rows.last; ++row) {
            if (match.eventId >= 0 && details.eventIds[row - 1] == match.eventId)
                ownRows.push_back(row);
        }
        QList<IntervalBounds> bounds;
        for (const auto& [b, e] : intervals)
            bounds.append({b, e, false});
        // No intervals means one bound flagged true for the whole recording.
        if (bounds.isEmpty())
            bounds.append({0, 0, true});
        QList<EventStats> result;
        for (const IntervalBounds& interval : bounds) {
            const EventStats stats = ComputeEventStats(session.table, rows, interval, all);
            const EventStats fast = ComputeEventStats(session.table, rows, interval, own, match, ownRows);
            // Carries are compared too, because the next interval starts from them, so a
            // difference there would otherwise only show one interval later.
            if (!(stats == fast) || all.DurationCarry != own.DurationCarry ||
                all.ToggleCarry != own.ToggleCarry) {
                // Fails the test; the caller still gets one entry per interval to look at.
                QTest::qFail("the two ways of computing differ", __FILE__, __LINE__);
                // Default stats, one per bound, so callers indexing stats[1] stay in range after
                // the failure.
                return QList<EventStats>(bounds.size());
            }
            result.append(stats);
        }
        return result;
    }

    static Values values(const EventStats& stats) {
        return {ParameterValue(stats, 1), ParameterValue(stats, 2), ParameterValue(stats, 3),
                ParameterValue(stats, 4)};
    }
    // QCOMPARE returns from this helper on the first mismatch, leaving the later values unchecked.
    static void compareValues(const EventStats& stats, Values expected) {
        const Values got = values(stats);
        QCOMPARE(got.count, expected.count);
        QCOMPARE(got.total, expected.total);
        QCOMPARE(got.mean, expected.mean);
        QCOMPARE(got.latency, expected.latency);
    }

    // Two adjacent one-minute intervals sharing the border at 60 s, for rows and durations that
    // cross it.
    const QList<QPair<float, float>> kTwoMinutes{{0, 60}, {60, 120}};

private Q_SLOTS:
    void durationsSplitAtTheBorder() {
        TabulorSession session;
        load(session, {"A\trun\t10\t2.5", "A\trun\t59\t3", "B\tother\t20\t9"}, 150);
        const auto stats = compute(session, "run", kTwoMinutes);
        QCOMPARE(stats.size(), 2);
        // Run at 10 lasting 2.5 and run at 59 lasting 3: the second is cut at 60, so the first
        // minute gets 2.5 + 1 = 3.5 over 2 durations, mean 1.75, and latency 10 from the row at
        // 10.
        compareValues(stats[0], {2, 3.5f, 1.75f, 10});
        // The remaining 2 s are carried into the second minute with no row of its own there, so
        // count, mean and latency stay 0.
        compareValues(stats[1], {0, 2, 0, 0});
    }

    void rowAtTheBorderBelongsToTheNextInterval() {
        TabulorSession session;
        load(session, {"A\trun\t60\t1", "A\trun\t55\t5"}, 150);
        const auto stats = compute(session, "run", kTwoMinutes);
        // 55 + 5 ends exactly at the border: not split.
        compareValues(stats[0], {1, 5, 5, 55});
        // The row at 60 lies in the second minute, though listed first, so its latency is 60 - 60
        // = 0.
        compareValues(stats[1], {1, 1, 1, 0});
    }

    void toggleAcrossTheBorder() {
        TabulorSession session;
        load(session, {"S\tsit\t50\tON", "S\tsit\t70\tOFF"}, 150);
        const auto stats = compute(session, "sit", kTwoMinutes);
        // Switched on at 50 and off at 70: the first minute gets 50 to 60 and the ON row as its
        // one event, and the toggle adds no duration to the mean there.
        compareValues(stats[0], {1, 10, 0, 50});
        // The other 10 s fall in the second minute, where the OFF row at 70 gives latency 10 and
        // the one duration behind mean 10 without being counted as an event.
        compareValues(stats[1], {0, 10, 10, 10});
    }

    void toggleStillOnAtTheEnd() {
        TabulorSession session;
        load(session, {"S\tsit\t100\tON"}, 150);
        // In 60 to 120 the toggle counts from 100 to 120, 20 s; over the whole recording up to the
        // exit at 150 it counts 50 s.
        QCOMPARE(ParameterValue(compute(session, "sit", kTwoMinutes)[1], 2), 20.0f);
        QCOMPARE(ParameterValue(compute(session, "sit", {})[0], 2), 50.0f);
    }

    // Choices of this implementation, where the rule of thumb "start 0 means off" loses time.
    void toggleOnAtZeroOrBeforeTheStart_data() {
        QTest::addColumn<QString>("onTime");
        QTest::addColumn<float>("total");
        QTest::newRow("at 0") << "0" << 10.0f;
        QTest::newRow("before the video's start") << "-5" << 15.0f;
    }
    void toggleOnAtZeroOrBeforeTheStart() {
        QFETCH(QString, onTime);
        QFETCH(float, total);
        TabulorSession session;
        // ON at onTime and OFF at 10: with -5 the full 15 s from -5 to 10 are counted.
        load(session, {"S\tsit\t" + onTime + "\tON", "S\tsit\t10\tOFF", "S\tsit\t20\tON"}, 30);
        // Switched on again at 20 and still on at the end (30).
        QCOMPARE(ParameterValue(compute(session, "sit", {})[0], 2), total + 10);
    }

    void toggleWithoutTotalTimeEndsAtTheLastRow() {
        TabulorSession session;
        // No exit line, so the recording is taken to end at its last row, at 100.
        load(session, {"S\tsit\t50\tON", "A\trun\t100\t1"}, 0);
        QCOMPARE(ParameterValue(compute(session, "sit", {})[0], 2), 50.0f);
        const auto stats = compute(session, "sit", kTwoMinutes);
        // The first minute holds 50 to 60, and the second the 40 s from 60 up to the last row at
        // 100.
        QCOMPARE(ParameterValue(stats[0], 2), 10.0f);
        QCOMPARE(ParameterValue(stats[1], 2), 40.0f);
    }

    void turningAngle() {
        TabulorSession session;
        load(session,
             {"Angle\tAngle\t1\t350", "Angle\tAngle\t2\t10", "Angle\tAngle\t3\t20", "Angle\tAngle\t61\t10",
              "Angle\tAngle\t62\t350", "Angle\tAngle\t63\t340"},
             150);
        const auto stats = compute(session, "Angle", kTwoMinutes);
        // First minute: 350 to 10 crosses 0 clockwise for +20, then 10 to 20 adds +10, so 30
        // degrees of turning, all of it clockwise.
        QCOMPARE(ParameterValue(stats[0], 5), 30.0f);
        QCOMPARE(ParameterValue(stats[0], 6), 30.0f);
        QCOMPARE(ParameterValue(stats[0], 7), 0.0f);
        // The first angle of an interval is only a reference: 20 → 10 across the border is not counted.
        QCOMPARE(ParameterValue(stats[1], 5), 30.0f);
        QCOMPARE(ParameterValue(stats[1], 6), 0.0f);
        // Second minute: 10 to 350 is -20 and 350 to 340 is -10; index 7 gives the
        // counter-clockwise sum as a positive 30 while the field keeps its sign.
        QCOMPARE(ParameterValue(stats[1], 7), 30.0f);
        QCOMPARE(stats[1].counterClockwise, -30.0f);
        // All three angle rows of the interval count as events.
        QCOMPARE(ParameterValue(stats[1], 1), 3.0f);
        QCOMPARE(ParameterValue(stats[1], 3), 0.0f); // angle rows are durations of 0
    }

    // The shifted previous angle is kept as computed, not rounded to single precision: 10.0000038
    // shifted by 360 would round to 370 and turn a change of -20.5000038 into a tie at -20.5.
    void angleShiftKeepsItsDigits_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<float>("clockwise");
        QTest::addColumn<float>("counterClockwise");
        QTest::newRow("across 0 counter-clockwise") << "10.0000038"
                                                    << "349.5" << 0.0f << 21.0f;
        QTest::newRow("across 0 clockwise") << "349.5"
                                            << "10.0000038" << 21.0f << 0.0f;
    }
    void angleShiftKeepsItsDigits() {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(float, clockwise);
        QFETCH(float, counterClockwise);
        TabulorSession session;
        load(session, {"Angle\tAngle\t1\t" + first, "Angle\tAngle\t2\t" + second}, 150);
        // The code is lower case while the rows say Angle, and matching ignores case.
        const EventStats stats = compute(session, "angle", {})[0];
        QCOMPARE(ParameterValue(stats, 5), 21.0f);
        QCOMPARE(ParameterValue(stats, 6), clockwise);
        QCOMPARE(ParameterValue(stats, 7), counterClockwise);
    }

    void latency() {
        TabulorSession session;
        load(session, {"A\trun\t60\t1", "A\trun\t61\t1", "A\trun\t30.25\t1"}, 150);
        // The row at 60 opens the second minute, so its latency is 0.
        QCOMPARE(ParameterValue(compute(session, "run", kTwoMinutes)[1], 4), 0.0f);
        // Whole recording: the time of the first matching row in row order, itself.
        QCOMPARE(ParameterValue(compute(session, "run", {})[0], 4), 60.0f);
        // In 30 to 90 the first matching row in row order is the one at 60, giving 30, although
        // the row at 30.25 is earlier in time.
        QCOMPARE(ParameterValue(compute(session, "run", {{30, 90}})[0], 4), 30.0f);
    }

    void rowsThatMatchNothing_data() {
        QTest::addColumn<QString>("code");
        QTest::newRow("no such event") << "jump";
        // Matching takes the whole label, so the cut "longlabe" must not match "longlabel".
        QTest::newRow("label cut to eight characters") << "longlabe";
        QTest::newRow("empty code, not the empty cells of comment rows") << "";
        QTest::newRow("blank code") << "  ";
    }
    void rowsThatMatchNothing() {
        QFETCH(QString, code);
        TabulorSession session;
        // The comment and close rows have empty event cells, which neither the empty nor the blank
        // code may match.
        load(session, {"A\tlonglabel\t5\t1", "Comm\t\t7\t\ttext", "Close\t\t\t\tC:\\v.avi"}, 150);
        for (const EventStats& stats : compute(session, code, kTwoMinutes)) {
            for (int p = 1; p <= 7; ++p)
                QCOMPARE(ParameterValue(stats, p), 0.0f);
        }
    }

    void lettersCaseDoesNotMatter() {
        TabulorSession session;
        load(session, {"A\tRun\t5\t1", "A\trun\t6\t1", "B\tБЕГ\t7\t1"}, 150);
        // Run and run both match RUN, and the Cyrillic row matches its lower-case form, so case
        // folding reaches beyond ASCII.
        QCOMPARE(compute(session, "RUN", {})[0].count, 2);
        QCOMPARE(compute(session, "бег", {})[0].count, 1);
    }

    void durationsThatAreNotNumbers() {
        TabulorSession session;
        load(session, {"A\trun\t5\t", "A\trun\t6\t4"}, 150);
        // The empty duration still counts as a duration adding 0: total 4 over 2 durations gives
        // mean 2, and latency 5 comes from the first row.
        compareValues(compute(session, "run", {})[0], {2, 4, 2, 5});
    }

    void wholeRecordingClipsAtTheTotalTime() {
        TabulorSession session;
        load(session, {"A\trun\t25\t10"}, 30);
        // Run at 25 lasting 10 would end at 35, past the exit at 30, so only 5 s are counted.
        QCOMPARE(ParameterValue(compute(session, "run", {})[0], 2), 5.0f);
    }

    void withoutEventColumnEverythingIsZero() {
        TabulorSession session;
        // This column line names no event column, so no row can match.
        load(session, {"A\trun\t5\t1"}, 150, "key\tlabel\ttime\tdur");
        EventEntry event;
        event.code = QStringLiteral("run");
        // A preset carry must be left as it was, since no row was read for the event.
        event.DurationCarry = 3;
        const EventStats stats = ComputeEventStats(session.table, RowsOf(session, 0), {0, 60, false}, event);
        QCOMPARE(ParameterValue(stats, 1), 0.0f);
        QCOMPARE(ParameterValue(stats, 2), 0.0f);
        QCOMPARE(event.DurationCarry, 3.0f);
    }

    void lastEventAndDurationColumnsCount() {
        TabulorSession session;
        // Two event and two duration columns: the later ones are used, giving one run of 2 s at
        // time 5.
        load(session, {"A\tx\t5\t9\trun\t2"}, 150, "key\tevent\ttime\tdur\tevent\tdur");
        compareValues(compute(session, "run", {})[0], {1, 2, 2, 5});
    }

    void parameterRounding_data() {
        QTest::addColumn<double>("total");
        QTest::addColumn<int>("durations");
        QTest::addColumn<float>("totalValue");
        QTest::addColumn<float>("meanValue");
        // 0.125 lies exactly halfway and rounds to the even 0.12.
        QTest::newRow("ties to even") << 0.125 << 1 << 0.12f << 0.12f;
        // 10 over 3 durations is 3.333..., rounded to hundredths.
        QTest::newRow("mean of three") << 10.0 << 3 << 10.0f << 3.33f;
        // With no durations the mean is 0 instead of a division by zero.
        QTest::newRow("no durations") << 5.0 << 0 << 5.0f << 0.0f;
    }
    void parameterRounding() {
        QFETCH(double, total);
        QFETCH(int, durations);
        QFETCH(float, totalValue);
        QFETCH(float, meanValue);
        EventStats stats;
        stats.total = total;
        stats.durations = durations;
        stats.turning = 2.5f;
        stats.counterClockwise = -3.5f;
        QCOMPARE(ParameterValue(stats, 2), totalValue);
        QCOMPARE(ParameterValue(stats, 3), meanValue);
        // Angles come out in whole degrees with ties to even: turning 2.5 gives 2, and index 7
        // gives -3.5 as its absolute value rounded to the even 4.
        QCOMPARE(ParameterValue(stats, 5), 2.0f);
        QCOMPARE(ParameterValue(stats, 7), 4.0f);
        // Indices outside 1 to 7 give 0.
        QCOMPARE(ParameterValue(stats, 8), 0.0f);
        QCOMPARE(ParameterValue(stats, 0), 0.0f);
    }

    // Random recordings with times out of order, toggles, angles and durations across borders: the
    // computation over the event's own rows must give exactly what the walk over all rows gives.
    void ownRowsGiveTheSameAsAllRows() {
        // Fixed seed, so every run checks the same recordings.
        QRandomGenerator random(20261216);
        const QStringList labels{"run", "sit", "angle", "groom"};
        for (int round = 0; round < 40; ++round) {
            QStringList rows;
            for (int i = 0; i < 200; ++i) {
                const QString label = labels[random.bounded(4)];
                // Times from -5 to 294.9 in tenths, in random order, so some lie before 0 and some
                // right on interval borders.
                const double t = random.bounded(3000) / 10.0 - 5;
                QString dur;
                if (label == u"sit")
                    dur = random.bounded(2) ? QStringLiteral("ON") : QStringLiteral("OFF");
                else if (label == u"angle")
                    dur = QString::number(random.bounded(360));
                else
                    dur = QString::number(random.bounded(1000) / 37.0);
                rows.append(QStringLiteral("K\t%1\t%2\t%3").arg(label).arg(t).arg(dur));
            }
            TabulorSession session;
            // Every third round has no exit line, so its toggles end at the last row.
            load(session, rows, round % 3 == 0 ? 0.0f : 250.0f);
            QList<QPair<float, float>> intervals;
            // Eight back-to-back intervals of 37.5 s covering 0 to 300.
            for (float b = 0; b < 300; b += 37.5f)
                intervals.append({b, b + 37.5f});
            for (const QString& label : labels) {
                // compute does the real check; the size only confirms one entry per interval.
                QCOMPARE(compute(session, label, intervals).size(), intervals.size());
                QCOMPARE(compute(session, label, {}).size(), 1);
            }
        }
    }
};

// Runs the test class without a GUI application; the moc include after it is needed because
// Q_OBJECT is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestTabulorStats)
#include "tst_tabulor_stats.moc"
