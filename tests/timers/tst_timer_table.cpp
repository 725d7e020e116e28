/*
 * Drives a TimerTable through a TimerRig whose fake clock advances by rig.run, checking timer
 * states, record counts, which timer is urgent, and the drawing calls that a ViewLog attached with
 * WindowOpened collects. Records are looked up by number, and rig.state(n) gives the state of the
 * record Record(n) returns. Besides the table, ParseTimeText is checked on interval text and
 * ExpiryText on the wording of an expiry moment. Closing is checked through the rig's question
 * port, which returns a preset answer and records what was asked.
 */
#include "TimerRig.h"

#include "ExpiryText.h"
#include "ParseTimeText.h"

#include <QTemporaryFile>
#include <QTest>

// Timers as a bench schedule runs them: started, paused, expired, chained along a row, with the extra
// timer for the next animal, on a fake clock ticking like the recording window's screen timer.
class TestTimerTable : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void parseTimeText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<float>("seconds");
        QTest::newRow("minutes") << u"5 мин"_qs << 300.0f;
        // A point in an hour value is a decimal fraction: 1.5 hours are 5400 seconds.
        QTest::newRow("hours") << u"1.5 ч"_qs << 5400.0f;
        QTest::newRow("mm:ss") << u"1:30"_qs << 90.0f;
        QTest::newRow("h:mm:ss") << u"1:02:03"_qs << 3723.0f;
        QTest::newRow("plain") << u"90"_qs << 90.0f;
        // After a colon form, the part after the point is hundredths of a second.
        QTest::newRow("hundredths") << u"1:30.25"_qs << 90.25f;
        QTest::newRow("h latin") << u"2h"_qs << 7200.0f;
        QTest::newRow("seconds") << u"10 с"_qs << 10.0f;
        QTest::newRow("zero hours") << u"0:00:30"_qs << 30.0f;
        // A bare number with a point reads the point as the hundredths separator, so 1.2 is 1
        // second and 2 hundredths, not 1.2 seconds.
        QTest::newRow("point as hundredths") << u"1.2"_qs << 1.02f;
        // Empty or unreadable text gives zero instead of an error.
        QTest::newRow("empty") << QString() << 0.0f;
        QTest::newRow("letters") << u"abc"_qs << 0.0f;
    }
    void parseTimeText() {
        QFETCH(QString, text);
        QFETCH(float, seconds);
        QCOMPARE(ParseTimeText(text), seconds);
    }

    void dependentChainWaitsForTheUser() {
        TimerRig rig;
        ViewLog view;
        rig.table.WindowOpened(view);
        rig.table.SetTimerInterval(1, u"5"_qs);
        rig.table.SetTimerInterval(2, u"0:10"_qs);
        // Dependent is on by default, so this timer's expiry adds a waiting timer for column 2 of
        // the same row.
        rig.table.ToggleTimer(1, 1);
        // Six seconds take the 5-second timer past its end, so its successor is waiting.
        rig.run(6);
        QCOMPARE(rig.table.recordCount(), 2);
        QCOMPARE(rig.state(1), TimerState::Expired);
        QCOMPARE(rig.state(2), TimerState::Waiting);
        QCOMPARE(rig.table.Record(2).column, 2);
        QVERIFY(rig.table.Record(1).remaining < -0.5f); // keeps counting into the negative
        const float waitingRemaining = rig.table.Record(2).remaining;
        rig.run(2);
        QCOMPARE(rig.table.Record(2).remaining, waitingRemaining); // a waiting timer does not count

        view.calls.clear();
        // Starting the waiting cell stops the expired record, frees the waiting one and runs the
        // interval in a new record 3.
        rig.table.ToggleTimer(1, 2); // the user starts the waiting timer
        QCOMPARE(rig.state(1), TimerState::Stopped);
        QCOMPARE(rig.state(2), TimerState::Free);
        QCOMPARE(rig.state(3), TimerState::Running);
        QCOMPARE(view.calls, (QStringList{u"stopped 1"_qs, u"erase 2"_qs}));
        // A little more than the 10-second interval of column 2.
        rig.run(10.6);
        // Column 3 has no interval: the row's sequence is over.
        QCOMPARE(rig.state(3), TimerState::Finishing);
        QCOMPARE(rig.table.recordCount(), 3);
        view.calls.clear();
        rig.run(0.8); // it blinks a while, then shows its frozen value
        QCOMPARE(rig.state(3), TimerState::Stopped);
        QCOMPARE(view.calls, QStringList{u"stopped 3"_qs});
    }

    void dependentChainStartsTheNextTimerByItself() {
        TimerRig rig;
        rig.table.settings.AutoNextTimer = 1;
        rig.table.SetTimerInterval(1, u"5"_qs);
        rig.table.SetTimerInterval(2, u"5"_qs);
        rig.table.ToggleTimer(2, 1);
        rig.run(5.6);
        QCOMPARE(rig.state(1), TimerState::Finishing);
        QCOMPARE(rig.state(2), TimerState::Running);
        // A finishing timer holds its value while it blinks.
        const float frozen = rig.table.Record(1).remaining;
        rig.run(1);
        QCOMPARE(rig.table.Record(1).remaining, frozen);
        // Record 2 is the only running timer, so it is urgent.
        QCOMPARE(rig.table.UrgentTimer, 2);
    }

    void aSuccessorAlreadyInTheCellEndsTheChainThere() {
        TimerRig rig;
        rig.table.SetTimerInterval(1, u"5"_qs);
        rig.table.SetTimerInterval(2, u"50"_qs);
        rig.table.settings.Dependent = 0;
        // With Dependent off, column 2 of row 1 starts on its own.
        rig.table.ToggleTimer(1, 2);
        rig.table.settings.Dependent = 1;
        rig.table.ToggleTimer(1, 1); // stops the timer of column 2
        rig.run(6);
        QCOMPARE(rig.state(1), TimerState::Stopped);
        QCOMPARE(rig.state(2), TimerState::Expired);
        // No waiting successor is added for column 2, whose cell still holds the stopped record 1.
        QCOMPARE(rig.table.recordCount(), 2);
    }

    void independentTimersOnlyExpire() {
        TimerRig rig;
        rig.table.settings.Dependent = 0;
        rig.table.SetTimerInterval(1, u"5"_qs);
        rig.table.SetTimerInterval(2, u"5"_qs);
        rig.table.ToggleTimer(1, 1);
        rig.table.ToggleTimer(1, 2);
        // Without Dependent, expiry adds no successor: both stay expired and only two records
        // exist.
        rig.run(6);
        QCOMPARE(rig.state(1), TimerState::Expired);
        QCOMPARE(rig.state(2), TimerState::Expired);
        QCOMPARE(rig.table.recordCount(), 2);
    }

    void theLastColumnGrowsTheTable() {
        TimerRig rig;
        ViewLog view;
        rig.table.WindowOpened(view);
        rig.table.SetTimerInterval(100, u"1"_qs);
        // Column 100 is the last, so its expiry grows the table by one column.
        rig.table.ToggleTimer(1, 100);
        rig.run(1.6);
        QCOMPARE(rig.table.Numcols, 101);
        // Both per-column lists stay four entries longer than the column count: 101 + 4 = 105.
        QCOMPARE(rig.table.TimerName.size(), qsizetype(101 + 3 + 1));
        QCOMPARE(rig.table.TimerSeconds.size(), size_t(105));
        QVERIFY(view.calls.contains(u"grown"_qs));
        // The chain reaches the new column 101, which has no interval, so record 1 finishes
        // instead of leaving a waiting successor.
        QCOMPARE(rig.state(1), TimerState::Finishing);

        // Grown rows are named by their numbers, spare entries included.
        rig.table.GrowTable(2, 0);
        QCOMPARE(rig.table.RowName.size(), qsizetype(106));
        QCOMPARE(rig.table.RowName[105], u"105"_qs);
    }

    void nextAnimalTimerRunsUntilThatAnimalStarts() {
        TimerRig rig;
        rig.table.settings.NextAnimalTimer = 1;
        // The next-animal interval is given as text; 2 мин is 120 seconds.
        rig.table.settings.SetIntervalText(u"2 мин"_qs);
        rig.table.SetTimerInterval(1, u"5:00"_qs);
        // Starting row 3's first timer also starts a next-animal timer for row 4, column 1, as
        // record 2.
        rig.table.ToggleTimer(3, 1);
        QCOMPARE(rig.table.recordCount(), 2);
        const TimerRecord& nextAnimal = rig.table.Record(2);
        QCOMPARE(nextAnimal.state, TimerState::NextAnimalRunning);
        QCOMPARE(nextAnimal.row, 4);
        QCOMPARE(nextAnimal.column, 1);
        QCOMPARE(nextAnimal.end - nextAnimal.start, 120.0f);

        // 121 seconds pass the 120-second next-animal interval but not column 1's 300 seconds, so
        // the ordinary record 1 stays the urgent timer.
        rig.run(121);
        QCOMPARE(rig.state(2), TimerState::NextAnimalExpired);
        QCOMPARE(rig.table.UrgentNextAnimalTimer, 2);
        QCOMPARE(rig.table.UrgentTimer, 1);

        rig.table.ToggleTimer(4, 2); // any timer of animal 4 ends its next-animal timer
        QCOMPARE(rig.state(2), TimerState::Free);
        QCOMPARE(rig.table.Record(2).row, 0);
        // The urgent next-animal index changes only on an update.
        rig.table.UpdateTimers();
        QCOMPARE(rig.table.UrgentNextAnimalTimer, 0);

        // Animal 5 already has an active timer: starting animal 4's first timer adds none for it.
        rig.table.ToggleTimer(5, 3);
        const int before = rig.table.recordCount();
        // Only the ordinary record is added.
        rig.table.ToggleTimer(4, 1);
        QCOMPARE(rig.table.recordCount(), before + 1);
    }

    void urgentTimerIsTheSmallestRemainingEarlierWinsTies() {
        TimerRig rig;
        rig.table.settings.Dependent = 0;
        rig.table.SetTimerInterval(1, u"60"_qs);
        rig.table.SetTimerInterval(2, u"30"_qs);
        rig.table.ToggleTimer(1, 1);
        rig.table.ToggleTimer(2, 1); // same instant, same interval
        rig.table.UpdateTimers();
        // Equal remaining times: the earlier record, 1, wins.
        QCOMPARE(rig.table.UrgentTimer, 1);
        rig.table.ToggleTimer(3, 2);
        rig.table.UpdateTimers();
        // Record 3's 30 seconds are less than the 60 left on the others.
        QCOMPARE(rig.table.UrgentTimer, 3);
        rig.table.ToggleTimer(3, 2); // paused timers are not urgent
        rig.table.UpdateTimers();
        QCOMPARE(rig.table.UrgentTimer, 1);
    }

    void pausingAndResumingAnExpiredTimerSoundsAgain() {
        TimerRig rig;
        rig.table.settings.Dependent = 0;
        rig.table.settings.Sound = 1;
        // The temporary file gives SoundFileName a path that exists.
        QTemporaryFile bell;
        QVERIFY(bell.open());
        rig.table.settings.SoundFileName = bell.fileName();
        rig.table.SetTimerInterval(1, u"3"_qs);
        rig.table.ToggleTimer(1, 1);
        rig.run(10);
        QCOMPARE(rig.device.plays, 1); // once per expiry, not every tick
        // Toggling an expired timer pauses it at its negative remaining time.
        rig.table.ToggleTimer(1, 1);
        QCOMPARE(rig.state(1), TimerState::Paused);
        const float paused = rig.table.Record(1).remaining;
        rig.run(5);
        QCOMPARE(rig.table.Record(1).remaining, paused);
        rig.table.ToggleTimer(1, 1);
        QCOMPARE(rig.state(1), TimerState::Running);
        rig.run(1);
        // Resuming a timer that is still past its end counts as a new expiry and plays the sound a
        // second time.
        QCOMPARE(rig.device.plays, 2);
        QCOMPARE(rig.state(1), TimerState::Expired);
        QVERIFY(qAbs(rig.table.Record(1).remaining - (paused - 1)) < 0.25f);
    }

    void midnightNeitherJumpsNorLosesTheDate() {
        TimerRig rig;
        rig.clock.timeOfDay = 23 * 3600 + 55 * 60; // 23:55:00
        rig.table.SetTimerInterval(1, u"15 мин"_qs);
        rig.table.ToggleTimer(1, 1);
        // 23:55 plus 15 minutes is 86400 + 600 seconds, past midnight into the next day; the text
        // is padded to 20 characters.
        const QString expected =
            ExpiryText(86400 + 600, QDate(2026, 12, 21), BuiltInText).leftJustified(20, u' ');
        QCOMPARE(rig.table.Record(1).expiryText, expected);
        rig.run(10 * 60);
        QVERIFY(rig.clock.timeOfDay < 3600); // the day changed
        // 10 of the 15 minutes have passed across midnight, leaving 300 seconds, with no jump from
        // the day change.
        QVERIFY(qAbs(rig.table.Record(1).remaining - 300) < 0.25f);
        QCOMPARE(rig.state(1), TimerState::Running);
    }

    void expiryText_data() {
        QTest::addColumn<double>("secondsOfDay");
        QTest::addColumn<QString>("text");
        QTest::newRow("afternoon") << 50730.0 << u" в 14:05:30"_qs;
        // Hours below ten are written without a leading zero.
        QTest::newRow("early morning gets its hour") << 300.0 << u" в 0:05:00"_qs;
        // Past 86400 seconds the day and month of the following day are put in front of the time.
        QTest::newRow("past midnight") << 87000.0 << u" 22.12 в 0:10:00"_qs;
        QTest::newRow("two days on") << 2 * 86400.0 + 3600 << u" 23.12 в 1:0:00"_qs;
    }
    void expiryText() {
        QFETCH(double, secondsOfDay);
        QFETCH(QString, text);
        QCOMPARE(ExpiryText(secondsOfDay, QDate(2026, 12, 21), BuiltInText, QLocale(QLocale::Russian)), text);
    }

    void deleteOnACellFreesItsWaitingSuccessor() {
        TimerRig rig;
        ViewLog view;
        rig.table.WindowOpened(view);
        rig.table.SetTimerInterval(1, u"1"_qs);
        rig.table.SetTimerInterval(2, u"1"_qs);
        rig.table.ToggleTimer(1, 1);
        // After 2 seconds the 1-second timer has expired and its successor waits in column 2.
        rig.run(2);
        QCOMPARE(rig.state(2), TimerState::Waiting);
        // Deleting the expired cell also removes the waiting successor it created, and both cells
        // are erased on the view.
        rig.table.DeleteCellTimer(1, 1);
        QCOMPARE(rig.state(1), TimerState::Free);
        QCOMPARE(rig.state(2), TimerState::Free);
        QVERIFY(rig.table.liveRecords().empty());
        // HasTimers stays true with no live record.
        QVERIFY(rig.table.HasTimers());
        QCOMPARE(view.calls.filter(u"erase"_qs), (QStringList{u"erase 1"_qs, u"erase 2"_qs}));
    }

    void closedWindowGetsNoDrawingAndActiveFollowsTheTimers() {
        TimerRig rig;
        ViewLog view;
        rig.table.WindowOpened(view);
        QVERIFY(rig.table.TimerWindowOpen && rig.table.TimerTableActive);
        rig.table.WindowClosed();
        QVERIFY(!rig.table.TimerWindowOpen);
        QVERIFY(!rig.table.TimerTableActive); // nothing in use

        rig.table.WindowOpened(view);
        rig.table.SetTimerInterval(1, u"1"_qs);
        rig.table.SetTimerInterval(2, u"1"_qs);
        rig.table.ToggleTimer(1, 1);
        rig.table.WindowClosed();
        // A running timer keeps the table active after the window closes.
        QVERIFY(rig.table.TimerTableActive);
        view.calls.clear();
        rig.run(5); // the chain runs on without a window
        QCOMPARE(rig.state(2), TimerState::Waiting);
        // No drawing call reaches the view while the window is closed.
        QVERIFY(view.calls.isEmpty());

        // EndTimerTable clears the timers, leaves the table inactive and resets the selected cell
        // to row 1.
        rig.table.EndTimerTable();
        QVERIFY(!rig.table.TimerTableActive);
        QVERIFY(!rig.table.HasTimers());
        QCOMPARE(rig.table.settings.CurRow, 1);
    }

    void closingAsksOnlyWhileTimersAreInUse_data() {
        QTest::addColumn<bool>("started");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("mayClose");
        // With no timer started, closing is allowed without a question.
        QTest::newRow("nothing started") << false << int(QuestionBox::No) << false << true;
        QTest::newRow("yes") << true << int(QuestionBox::Yes) << true << true;
        QTest::newRow("no") << true << int(QuestionBox::No) << true << false;
        // Escape is treated like No.
        QTest::newRow("escape") << true << int(QuestionBox::Escape) << true << false;
    }
    void closingAsksOnlyWhileTimersAreInUse() {
        QFETCH(bool, started);
        QFETCH(int, answer);
        QFETCH(bool, asked);
        QFETCH(bool, mayClose);
        TimerRig rig;
        rig.questions.answer = QuestionBox::Answer(answer);
        if (started) {
            rig.table.ToggleTimer(1, 1);
            rig.table.ToggleTimer(1, 1); // paused still counts as in use
        }
        QCOMPARE(rig.table.ConfirmCloseTimerTable(), mayClose);
        QCOMPARE(rig.questions.asked.size(), asked ? 1 : 0);
        if (asked) {
            QCOMPARE(rig.questions.asked[0], u"Вы уверены, что хотите завершить работу Horaplex?"_qs);
            // No is the default button of the question.
            QCOMPARE(rig.questions.defaults[0], QuestionBox::No);
        }
    }
};

QTEST_GUILESS_MAIN(TestTimerTable)
#include "tst_timer_table.moc"
