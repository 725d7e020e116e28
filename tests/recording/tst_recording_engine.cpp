/*
 * Drives the recording engine through RecordingRig, which holds a fake clock, keyboard, dialogs,
 * view, player, launcher and settings store, and checks the tab-separated log lines it writes. A
 * line reads: key, command name, start in seconds, then a duration, a blank, or ON or OFF, then
 * the clock text, with a comment as the fifth field. Each test calls rig.start(), which writes a
 * "Reset" line, before it drives keys. Times given to rig.at() count from rig.countStart, so tests
 * that begin a new count reset countStart first. Dialog answers are queued in rig.dialogs before
 * the call that asks.
 */
#include "RecordingRig.h"

#include "TimeTexts.h"

#include <QTest>

namespace {

// "1.00 +A, 2.10 -A, 3 *A": at each time the key goes down (+), up (-), or down and up again before the
// next poll (*), then one poll.
void play(RecordingRig& rig, const QString& script) {
    // Each comma-separated step is "time sign key", e.g. "2.10 -A" moves to 2.10 s and lets go of
    // key 65.
    for (const QString& step : script.split(u',', Qt::SkipEmptyParts)) {
        const QStringList parts = step.trimmed().split(u' ');
        rig.at(parts[0].toDouble());
        // Only the one character after the sign is read, and its Unicode value is the key code:
        // 'A' gives 65.
        const int code = parts[1][1].unicode();
        if (parts[1][0] == u'+') {
            rig.press(code);
        } else if (parts[1][0] == u'*') {
            // The press goes straight to the keyboard with no poll, and rig.release then lets go,
            // so both edges fall before the engine looks.
            rig.keyboard.press(code);
            rig.release(code);
        } else {
            rig.release(code);
        }
    }
}

// Presses and lets go of keys between two polls, as typing in a dialog does.
void type(RecordingRig& rig, const char* keys) {
    // Each character is used as a key code; no tick is run here, so the keys are both down and up
    // before the next poll.
    for (const char* key = keys; *key; ++key) {
        rig.keyboard.press(*key);
        rig.keyboard.release(*key);
    }
}

} // namespace

class TestRecordingEngine : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void keyScenarios_data() {
        // Each row is a key script and the lines expected after the opening Reset line.
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("lines");
        // F goes down after A but comes up first, so its line comes first: F at 2 with a blank
        // where the duration goes, then A from 1 lasting 5 − 1 = 4.
        QTest::newRow("overlapping presses are ordered by release")
            << "1.00 +A, 2.00 +F, 2.10 -F, 5.00 -A"
            << QStringList{u"F\tfix\t2\t \t0:02"_qs, u"A\trun\t1\t4\t0:01"_qs};
        QTest::newRow("duration in hundredths")
            << "1.23 +A, 4.69 -A" << QStringList{u"A\trun\t1.23\t3.46\t0:01"_qs};
        QTest::newRow("stop-other switches the others off first")
            << "1 +S, 1.5 -S, 3 +D, 3.2 -D"
            << QStringList{u"S\tsit\t1\tON\t0:01"_qs, u"S\tsit\t3\tOFF\t0:03"_qs, u"D\tdig\t3\tON\t0:03"_qs};
        QTest::newRow("toggle twice")
            << "4.5 +S, 4.6 -S, 70 +S, 71 -S"
            << QStringList{u"S\tsit\t4.5\tON\t0:04"_qs, u"S\tsit\t70\tOFF\t01:10"_qs};
        QTest::newRow("unbound key with all keys registered")
            << "2 +B, 2.5 -B" << QStringList{u"B\tB\t2\t0.5\t0:02"_qs};
        QTest::newRow("a tap between two polls is kept")
            << "1 *A, 2 *F" << QStringList{u"A\trun\t1\t0\t0:01"_qs, u"F\tfix\t2\t \t0:02"_qs};
        QTest::newRow("a toggle tapped between two polls switches")
            << "1 *S, 2 *S" << QStringList{u"S\tsit\t1\tON\t0:01"_qs, u"S\tsit\t2\tOFF\t0:02"_qs};
    }
    void keyScenarios() {
        QFETCH(QString, script);
        QFETCH(QStringList, lines);
        RecordingRig rig;
        rig.start();
        // Starting the run writes a Reset line with all four other fields empty.
        QCOMPARE(rig.lines().value(0), u"Reset\t\t\t\t"_qs);
        rig.tick(); // the poll runs on from the start of the count
        play(rig, script);
        // linesAfterReset leaves out the opening Reset line.
        QCOMPARE(rig.linesAfterReset(), lines);
        // The view's rows must match the log line for line after every script.
        QCOMPARE(rig.view.rows, rig.lines());
        // Key events mark the log as unsaved.
        QVERIFY(rig.engine->state().unsaved);
    }

    // Keys typed while command keys are off (a dialog, the comment box, the timer table, a minimised
    // run) are not events when the count goes on.
    void keysTypedWhileKeysAreOffMakeNoEvents_data() {
        // Each row names one way the command keys get switched off while A and B are typed.
        QTest::addColumn<QString>("situation");
        for (const char* situation :
             {"comments cancelled by Esc", "comments cancelled by the button", "clear question",
              "leaving question", "timer table", "minimised", "comment box"})
            QTest::newRow(situation) << QString::fromLatin1(situation);
    }
    void keysTypedWhileKeysAreOffMakeNoEvents() {
        QFETCH(QString, situation);
        RecordingRig rig;
        rig.start();
        // One F event gives a log to compare against; nothing typed later may add to it.
        play(rig, u"1 +F, 1.1 -F"_qs);
        QList<QString> expected = rig.lines();
        rig.at(2);
        // While any dialog is up, Esc is let go and A and B are typed, as a user answering it
        // would do.
        rig.dialogs.whileAsked = [&] {
            rig.keyboard.release(27);
            type(rig, "AB");
        };
        if (situation == u"comments cancelled by Esc") {
            // Esc down at a tick opens the comment dialog.
            rig.keyboard.press(27);
            rig.tick();
        } else if (situation == u"comments cancelled by the button") {
            rig.engine->NewAnimal();
        } else if (situation == u"clear question") {
            rig.engine->ClearRecord();
        } else if (situation == u"leaving question") {
            rig.engine->ExitRecording();
            // Leaving writes an Exit line at 2 even though the question is not answered with
            // leaving.
            expected << u"Exit\t\t2\t\t"_qs;
        } else if (situation == u"timer table") {
            // The timer table opens on F9 (120) only when the launcher is minimised.
            rig.launcher.isMinimized = true;
            rig.keyboard.press(120);
            rig.timerTable.whileShown = [&] { type(rig, "AB"); };
            rig.tick();
        } else if (situation == u"minimised") {
            rig.engine->MinimizeRecording();
            type(rig, "AB");
            rig.tick();
            rig.engine->ResumeRecording();
        } else {
            rig.engine->SetCommentEntry(true);
            type(rig, "AB");
            rig.tick();
            rig.engine->SetCommentEntry(false);
        }
        // Whatever the situation, keys are on again before the next ticks.
        QVERIFY(rig.engine->state().keysActive);
        // Two ticks at 3 would turn any A or B still seen into lines; the log must be unchanged.
        rig.at(3);
        rig.tick();
        rig.tick();
        QCOMPARE(rig.lines(), expected);
    }

    // The end time of an animal belongs to its own count: a save or a cancelled exit that wrote no "Exit"
    // line leaves none behind for later events, and a new count never takes one over from an earlier one.
    void exitLineClosesTheEventsBeforeIt_data() {
        // Each row leaves something behind before the count that gets the Exit line.
        QTest::addColumn<QString>("before");
        QTest::newRow("save without events") << "save";
        QTest::newRow("leaving cancelled without events") << "leave";
        QTest::newRow("run left without events") << "new run";
    }
    void exitLineClosesTheEventsBeforeIt() {
        QFETCH(QString, before);
        RecordingRig rig;
        rig.start();
        if (before == u"save") {
            rig.at(5);
            // The save runs at 5 with no events, writing to the queued file path.
            rig.dialogs.fileAnswers = {rig.dir.filePath(u"results/early.txt"_qs)};
            rig.engine->SaveRecord();
        } else if (before == u"leave") {
            play(rig, u"1 +F, 1.1 -F"_qs);
            rig.at(2);
            // The new count begins with an OK comment and an empty comment text.
            rig.dialogs.commentAnswers = {{RunDialogs::CommentsOk, {}}};
            rig.engine->NewAnimal(); // unsaved, and no events in the new count
            // The new count starts now, so later at() times count from here.
            rig.countStart = rig.clock.monotonic;
            rig.at(5);
            // Escape at the leaving question keeps the run going with no events in this count.
            rig.dialogs.questionAnswers = {RunDialogs::Escape};
            rig.engine->ExitRecording();
        } else {
            rig.at(5);
            rig.engine->ExitRecording();
            // With nothing unsaved, leaving closes the run and a fresh run is started.
            rig.start();
        }
        // In every case the Exit line must carry 8, the time of the new-animal button, not the
        // earlier 5.
        play(rig, u"6 +F, 6.1 -F"_qs);
        rig.at(8);
        rig.dialogs.commentAnswers = {{RunDialogs::CommentsOk, u"next"_qs}};
        rig.engine->NewAnimal();
        QCOMPARE(rig.lines().mid(rig.lines().size() - 3),
                 QStringList({u"F\tfix\t6\t \t0:06"_qs, u"Exit\t\t8\t\t"_qs, u"Reset\t\t\t\tnext"_qs}));
    }

    void keyHeldIntoANewCountStartsWithIt() {
        RecordingRig rig;
        rig.start();
        play(rig, u"1 +A"_qs);
        // A is still down when Esc at 5 starts a new count with the comment "rat 2".
        rig.at(5);
        rig.dialogs.commentAnswers = {{RunDialogs::CommentsOk, u"rat 2"_qs}};
        // Esc is let go inside the dialog so it does not linger into the next tick.
        rig.dialogs.whileAsked = [&] { rig.keyboard.release(27); };
        rig.keyboard.press(27);
        rig.tick();
        // With the new count starting here, the release at 0.5 is half a second into it.
        rig.countStart = rig.clock.monotonic;
        play(rig, u"0.5 -A"_qs);
        // The A line belongs to the new count, starting at 0 and lasting 0.5, and the first count
        // gets no Exit line since it had no events.
        QCOMPARE(rig.lines(),
                 QStringList({u"Reset\t\t\t\t"_qs, u"Reset\t\t\t\trat 2"_qs, u"A\trun\t0\t0.5\t0:00"_qs}));
    }

    void unboundKeysNeedRegAllKeys() {
        RecordingRig rig;
        // With RegAllKeys off, an unbound key writes nothing.
        rig.store.settings.RegAllKeys = 0;
        rig.start();
        play(rig, u"2 +B, 2.5 -B"_qs);
        QVERIFY(rig.linesAfterReset().isEmpty());
    }

    void heldKeyGivesOnePressAndOneRelease() {
        RecordingRig rig;
        rig.start();
        rig.keyboard.press('A');
        // Six ticks from 1 to 1.25 with A down must give only one press.
        for (int i = 0; i < 6; ++i) { // 0.3 s of ticks
            rig.at(1 + i * 0.05);
            rig.tick();
        }
        rig.keyboard.release('A');
        // The tick at 1.32 sees the release, so the duration is 1.32 − 1 = 0.32; the extra tick at
        // 1.35 must add nothing.
        rig.at(1.32);
        rig.tick();
        rig.at(1.35);
        rig.tick();
        QCOMPARE(rig.linesAfterReset(), QStringList{u"A\trun\t1\t0.32\t0:01"_qs});
        // The view marker goes on once and off once, however many ticks saw the key held.
        QCOMPARE(rig.view.calls.filter(u"marker"_qs), QStringList({u"marker 1"_qs, u"marker 0"_qs}));
    }

    void pressAgainBeforeTheTickDelaysTheRelease() {
        RecordingRig rig;
        rig.start();
        play(rig, u"1 +A"_qs);
        rig.keyboard.release('A');
        rig.keyboard.press('A');
        rig.keyboard.release('A'); // a quick second tap between two ticks
        // The tick at 1.05 finds A up, but a new press since the last look keeps the command held.
        rig.at(1.05);
        rig.tick();
        QVERIFY2(rig.linesAfterReset().isEmpty(), "a new press since the last look keeps the command held");
        // The tick at 1.10 ends it: 1.10 − 1 = 0.1.
        rig.at(1.10);
        rig.tick();
        QCOMPARE(rig.linesAfterReset(), QStringList{u"A\trun\t1\t0.1\t0:01"_qs});
    }

    void scrollLightIsBackAfterPressAndRelease() {
        RecordingRig rig;
        rig.start();
        play(rig, u"1 +A, 2 -A"_qs);
        // Scroll Lock is toggled once on the press and once on the release, ending off.
        QCOMPARE(rig.keyboard.scrollToggles, 2);
        QVERIFY(!rig.keyboard.scrollLock);
        rig.keyboard.scrollLock = true;
        // ProgramStarted switches Scroll Lock off if it is on.
        rig.engine->ProgramStarted();
        QVERIFY(!rig.keyboard.scrollLock);
    }

    void deletingTheLastLineUndoesItsToggle() {
        RecordingRig rig;
        rig.start();
        play(rig, u"1 +S, 1.1 -S, 2 +S, 2.1 -S, 3 +F, 3.1 -F"_qs);
        // S is command 2; after ON then OFF its toggleOn is 0.
        QCOMPARE(rig.commands.command(2).toggleOn, 0);
        rig.engine->DeleteEvent(3); // the OFF line, not the last: nothing changes
        QCOMPARE(rig.commands.command(2).toggleOn, 0);
        play(rig, u"4 +S, 4.1 -S, 5 +S, 5.1 -S"_qs);
        const int last = rig.engine->log().count();
        QVERIFY(rig.engine->log().Line(last).contains(u"OFF"_qs));
        // Deleting the last line, an OFF, turns the toggle back on and tells the view "toggle 2
        // 1".
        rig.engine->DeleteEvent(last);
        QCOMPARE(rig.commands.command(2).toggleOn, 1);
        QCOMPARE(rig.view.rows, rig.lines());
        QVERIFY(rig.view.calls.contains(u"toggle 2 1"_qs));
        const int before = rig.engine->log().count();
        rig.engine->DeleteEvent(0);
        rig.engine->DeleteEvent(before + 1);
        QCOMPARE(rig.engine->log().count(), before);
    }

    void escThenCancelKeepsTheCountAndItsPendingExit() {
        RecordingRig rig;
        rig.start();
        play(rig, u"1 +F, 1.1 -F"_qs);
        rig.at(10);
        rig.keyboard.press(27);
        rig.dialogs.commentAnswers = {{RunDialogs::CommentsCancel, {}}};
        rig.keyboard.release(27); // the dialog answered while Esc was down; release before the next tick
        rig.at(10);
        // Esc is set straight into the key state so the tick sees it down without a new press
        // event.
        rig.keyboard.down[27] = true;
        rig.tick();
        rig.keyboard.down[27] = false;
        // The dialog is asked once, and cancelling it goes back to the running count.
        QCOMPARE(rig.dialogs.commentDialogs, 1);
        QVERIFY(rig.engine->state().keysActive);
        play(rig, u"12 +F, 12.1 -F"_qs);
        // The F at 12 stays in the same count, with clock text 0:12.
        QCOMPARE(rig.linesAfterReset().last(), u"F\tfix\t12\t \t0:12"_qs);

        rig.dialogs.commentAnswers = {{RunDialogs::CommentsOk, u"rat\t6"_qs}};
        rig.at(15);
        // The Exit line takes 10, the time of the cancelled Esc, not 15, and the tab in "rat\t6"
        // becomes a space.
        rig.engine->NewAnimal(); // the new-animal button keeps the pending end time
        QCOMPARE(rig.lines().mid(3), QStringList({u"Exit\t\t10\t\t"_qs, u"Reset\t\t\t\trat 6"_qs}));
    }

    void newAnimalWithoutEventsWritesNoExit() {
        RecordingRig rig;
        rig.start();
        rig.at(5);
        rig.dialogs.commentAnswers = {{RunDialogs::CommentsOk, u"rat 2"_qs}};
        rig.keyboard.down[27] = true;
        rig.tick();
        // With no events before the new animal, only a second Reset line is written.
        QCOMPARE(rig.lines(), QStringList({u"Reset\t\t\t\t"_qs, u"Reset\t\t\t\trat 2"_qs}));
    }

    void angleLinesLeaveTheLogSaved() {
        RecordingRig rig;
        // In angle mode starting at 0, holding Right (39) writes one Angle line per tick, each 5
        // higher.
        rig.engine->SetAngleMode(true);
        rig.engine->SetAngle(0);
        rig.start();
        rig.keyboard.down[39] = true; // Right held for half a second
        for (int i = 0; i < 10; ++i) {
            rig.at(1 + i * 0.05);
            rig.tick();
        }
        // Ten ticks plus the Reset line make 11 lines: 5 at 1, 10 at 1.05, 15 at 1.1, and so on.
        QCOMPARE(rig.engine->log().count(), 11);
        QCOMPARE(rig.lines()[1], u"Angle\tAngle\t1\t5\t0:01"_qs);
        QCOMPARE(rig.lines()[2], u"Angle\tAngle\t1.05\t10\t0:01"_qs);
        QCOMPARE(rig.lines()[3], u"Angle\tAngle\t1.1\t15\t0:01"_qs);
        // Angle lines do not mark the log unsaved, so leaving asks nothing and closes the run.
        QVERIFY(!rig.engine->state().unsaved);
        rig.engine->ExitRecording();
        QVERIFY2(rig.dialogs.questions.isEmpty(), "nothing unsaved, nothing asked");
        QVERIFY(rig.view.calls.contains(u"close run"_qs));
    }

    void videoClockFollowsThePlayer() {
        RecordingRig rig;
        rig.player.isConnected = true;
        // The player position is in milliseconds: 10000 gives the Reset time 10.
        rig.player.position = 10000;
        rig.engine->SwitchVideoModeOn();
        rig.start();
        QCOMPARE(rig.player.sent, QList<int>{Player::Play});
        QCOMPARE(rig.lines()[0], u"Reset\t\t10\t\t"_qs);
        rig.player.position = 12346;
        // (12346 − 10000) / 1000 = 2.346, shown as 2.35 at hundredths.
        QCOMPARE(rig.engine->Now(), 2.35);
        rig.keyboard.press('A');
        rig.tick();
        rig.player.position = 11000; // rewound while the key was held: no line, the clock restarts
        rig.keyboard.release('A');
        rig.tick();
        // The rewind to 11000 drops the held A and restarts the clock at 0.
        QCOMPARE(rig.engine->log().count(), 1);
        QCOMPARE(rig.engine->Now(), 0.0);

        rig.player.isConnected = false;
        // The tab in the video path becomes a space in the Close line, and a new Reset follows.
        rig.engine->SwitchVideoModeOff(u"/v/rat\t1.mp4"_qs);
        QCOMPARE(rig.lines().mid(1), QStringList({u"Close\t\t\t\t/v/rat 1.mp4"_qs, u"Reset\t\t\t\t"_qs}));
        QVERIFY(!rig.engine->state().videoMode);
    }

    // The clock shows 0:00 until Enter starts the count, whatever came before: a machine up for hours,
    // a player opened (and the clock restarted) while the press-Enter panel waits.
    void clockShowsZeroUntilTheCountStarts() {
        // EnterOnStart makes the run wait for Enter before the count begins.
        RecordingRig rig;
        rig.store.settings.EnterOnStart = 1;
        // 5685 s of machine uptime must not show on the clock.
        rig.clock.advance(5685);
        rig.start();
        rig.clock.advance(3);
        QCOMPARE(rig.engine->ShownTime(), 0.0);
        rig.engine->RestartClock();
        rig.clock.advance(2);
        QCOMPARE(rig.engine->ShownTime(), 0.0);
        // Enter starts the count, and only after that does the clock move: 1.5 s later it shows
        // 1.5.
        rig.press(13);
        rig.keyboard.release(13);
        rig.clock.advance(1.5);
        QCOMPARE(rig.engine->ShownTime(), 1.5);
    }

    void playerRequestsRestoreKeyHandling() {
        RecordingRig rig;
        rig.player.isConnected = true;
        // Without a run, a player command leaves keys off; after start() the same command turns
        // them on.
        rig.engine->SendPlayerCommand(Player::PlayPause);
        QVERIFY2(!rig.engine->state().keysActive, "no run: keys stay off after a player request");
        rig.start();
        rig.engine->SendPlayerCommand(Player::PlayPause);
        QVERIFY(rig.engine->state().keysActive);
    }

    void midnightDoesNotTurnTimeBack() {
        RecordingRig rig;
        // Half a second before midnight, 86400 s into the day.
        rig.clock.timeOfDay = 86399.5;
        rig.start();
        play(rig, u"0.2 +A, 1.5 -A"_qs);
        // The press runs across midnight, yet the duration is 1.5 − 0.2 = 1.3, not negative.
        QCOMPARE(rig.linesAfterReset(), QStringList{u"A\trun\t0.2\t1.3\t0:00"_qs});
        QVERIFY2(rig.clock.timeOfDay < 2, "the time of day passed midnight during the press");
    }

    void enterStartsTheCountAndF9NeedsAMinimisedLauncher() {
        RecordingRig rig;
        rig.store.settings.EnterOnStart = 1;
        rig.start();
        // While waiting for Enter, keys are not polled and no line is written, not even Reset.
        QVERIFY(rig.engine->state().waitingForEnter);
        play(rig, u"1 +A, 2 -A"_qs);
        QVERIFY2(rig.lines().isEmpty(), "while waiting for Enter, command keys are not polled");
        rig.keyboard.release('A');
        rig.at(3);
        // Enter at 3 writes the Reset line and ends the waiting.
        rig.press(13);
        rig.keyboard.release(13);
        QVERIFY(!rig.engine->state().waitingForEnter);
        QCOMPARE(rig.lines(), QStringList{u"Reset\t\t\t\t"_qs});

        // F9 with the launcher not minimised shows no timer table.
        rig.keyboard.press(120);
        rig.tick();
        QCOMPARE(rig.timerTable.shown, 0);
        rig.launcher.isMinimized = true;
        rig.keyboard.press(120);
        // Key polling is stopped while the table is shown and runs again after it closes.
        rig.timerTable.whileShown = [&] { QVERIFY(!rig.view.keyPollRunning); };
        rig.tick();
        QCOMPARE(rig.timerTable.shown, 1);
        QVERIFY(rig.view.keyPollRunning);
    }

    // The Esc that closes the timer table ends the table, not the animal: neither in the tick that
    // opened the table nor in the ticks while Esc is still held, nor while the window's own events hold
    // it a moment longer than the keyboard. Esc pressed again afterwards is the run's own.
    void escClosingTheTimerTableLeavesTheCount() {
        // The table's own Esc must never reach the count as a new-animal request.
        RecordingRig rig;
        rig.start();
        rig.launcher.isMinimized = true;
        rig.keyboard.press(120);
        // While the table is shown, F9 is let go and Esc goes down.
        rig.timerTable.whileShown = [&] {
            rig.keyboard.release(120);
            rig.keyboard.press(27);
        };
        rig.tick();
        QCOMPARE(rig.timerTable.shown, 1);
        // Eight ticks with Esc still held must not open the comment dialog.
        for (int i = 0; i < 8; ++i)
            rig.tick();
        rig.keyboard.release(27);
        // Esc is up on the keyboard but still held in the window's own events for one more tick.
        rig.keyboard.heldInWindow[27] = true;
        rig.tick();
        rig.keyboard.heldInWindow[27] = false;
        rig.tick();
        QCOMPARE(rig.dialogs.commentDialogs, 0);
        QVERIFY(rig.engine->state().keysActive);
        // A fresh Esc press after that is the run's own and asks for comments.
        rig.press(27);
        QCOMPARE(rig.dialogs.commentDialogs, 1);
    }

    // Likewise the Enter that confirms a dialog opened over the press-Enter panel does not start the count.
    void enterConfirmingADialogDoesNotStartTheCount() {
        // Enter is pressed while keys are off, and IgnoreKeysHeldNow marks it, so neither its hold
        // nor its release starts the count.
        RecordingRig rig;
        rig.store.settings.EnterOnStart = 1;
        rig.start();
        rig.engine->SetKeysActive(false);
        rig.keyboard.press(13);
        rig.poll->IgnoreKeysHeldNow();
        rig.engine->SetKeysActive(true);
        rig.tick();
        rig.keyboard.release(13);
        rig.tick();
        QVERIFY(rig.engine->state().waitingForEnter);
        // A new Enter press does start the count.
        rig.press(13);
        QVERIFY(!rig.engine->state().waitingForEnter);
    }

    // Neither comment entry nor a closing launcher may let A make lines, so only the Reset line
    // stays.
    void closingOrCommentEntryStopsThePoll() {
        RecordingRig rig;
        rig.start();
        rig.engine->SetCommentEntry(true);
        play(rig, u"1 +A, 2 -A"_qs);
        rig.engine->SetCommentEntry(false);
        rig.launcher.isClosing = true;
        play(rig, u"3 +A, 4 -A"_qs);
        QCOMPARE(rig.engine->log().count(), 1);
    }

    void commentsAreOneField() {
        RecordingRig rig;
        rig.start();
        // 0.5 is written as ".5", and the tab in the text becomes a space.
        rig.engine->AddCommentLine(0.5f, u"left\tturn"_qs);
        QCOMPARE(rig.lines().last(), u"Comm\t\t.5\t\tleft turn"_qs);
        // Fields are numbered from 1, so field 5 is the whole comment.
        QCOMPARE(LineField(rig.lines().last(), 5), u"left turn"_qs);
    }

    void chooserCancelAbandonsTheRun() {
        RecordingRig rig;
        // With AskForPreset on and the chooser cancelled, the view only sets the background and
        // abandons the run.
        rig.store.settings.AskForPreset = 1;
        rig.dialogs.chooserAnswers = {RunDialogs::ChooserCancelled};
        rig.start();
        QCOMPARE(rig.view.calls, QStringList({u"background 1"_qs, u"abandon"_qs}));
        QVERIFY(!rig.engine->state().keysActive);
    }

    void commentsCancelAsksAgainBeforeTheRun() {
        RecordingRig rig;
        // With AskForComments on, a cancel asks again, and the OK answer's text goes into the
        // Reset line.
        rig.store.settings.AskForComments = 1;
        rig.dialogs.commentAnswers = {{RunDialogs::CommentsCancel, {}},
                                      {RunDialogs::CommentsOk, u"rat 1"_qs}};
        rig.start();
        QCOMPARE(rig.dialogs.commentDialogs, 2);
        QCOMPARE(rig.lines(), QStringList{u"Reset\t\t\t\trat 1"_qs});
        QVERIFY(rig.view.calls.contains(u"help"_qs));
    }

    void leavingAsksUntilSavedOrRefused() {
        RecordingRig rig;
        rig.start();
        play(rig, u"1 +F, 1.1 -F"_qs);
        // Yes leads to saving with no file queued, so the question comes back and No is returned.
        rig.dialogs.questionAnswers = {RunDialogs::Yes, RunDialogs::No}; // Yes, then the dialog is cancelled
        QCOMPARE(rig.engine->AskSaveBeforeLeaving(), RunDialogs::No);
        QCOMPARE(rig.dialogs.questions.size(), 2);
        QCOMPARE(rig.dialogs.questions[0], u"Накопленные данные не сохранены.\nСохранить их?"_qs);
        // The question's default answer is Yes.
        QCOMPARE(rig.dialogs.questionDefaults[0], RunDialogs::Yes);

        rig.dialogs.questionAnswers = {RunDialogs::Escape};
        rig.engine->ExitRecording();
        QVERIFY2(rig.engine->state().keysActive, "Esc goes back to the run");
        QVERIFY(!rig.view.calls.contains(u"close run"_qs));
        // The Exit line written at 1.1 stays even though Esc kept the run going.
        QCOMPARE(rig.lines().last(), u"Exit\t\t1.1\t\t"_qs);

        rig.dialogs.questionAnswers = {RunDialogs::No};
        // Answering No clears the log without saving.
        rig.engine->ClearRecord();
        QCOMPARE(rig.engine->log().count(), 0);
        QVERIFY2(rig.engine->state().unsaved, "clearing keeps the unsaved mark, as the log had it");
    }

    void saveAndEndClosesTheRunOnlyWhenSaved() {
        RecordingRig rig;
        rig.start();
        play(rig, u"1 +F, 1.1 -F"_qs);
        rig.at(3);
        // SaveAndEnd with no file answer leaves the run open but stops keys and the poll.
        rig.dialogs.commentAnswers = {{RunDialogs::SaveAndEnd, {}}};
        rig.engine->NewAnimal();
        QVERIFY(!rig.view.calls.contains(u"close run"_qs));
        QVERIFY(!rig.engine->state().keysActive);
        QVERIFY(!rig.view.keyPollRunning);

        rig.dialogs.commentAnswers = {{RunDialogs::SaveAndEnd, {}}};
        // The second time a file is given: the run closes, ".txt" is added to the name, and the
        // log is emptied.
        rig.dialogs.fileAnswers = {rig.dir.filePath(u"results/end"_qs)};
        rig.engine->NewAnimal();
        QVERIFY(rig.view.calls.contains(u"close run"_qs));
        QCOMPARE(rig.engine->savedRecordNames(), QStringList{u"end.txt"_qs});
        QCOMPARE(rig.engine->log().count(), 0);
    }

    void releaseAllHeldAndFallbackRelease() {
        RecordingRig rig;
        rig.start();
        play(rig, u"1 +A, 1.5 +B"_qs);
        rig.at(2);
        // At 2, every held key is let go at once: A lasts 2 − 1 = 1 and B lasts 2 − 1.5 = 0.5.
        rig.engine->ReleaseAllHeld();
        QCOMPARE(rig.linesAfterReset(), QStringList({u"A\trun\t1\t1\t0:01"_qs, u"B\tB\t1.5\t0.5\t0:01"_qs}));
        rig.keyboard.release('A');
        rig.keyboard.release('B');
        play(rig, u"3 +A"_qs);
        // A release the window gets while the key is still down is its auto-repeat: the hold goes on.
        rig.at(3.7);
        // A is still down, so this release is only auto-repeat, and command 1 (A) stays pressed.
        rig.poll->ReleaseFallback('A');
        QCOMPARE(rig.engine->commands().command(1).pressed, 1);
        rig.at(4.02);
        rig.keyboard.release('A');
        // With A really up at 4.02, the release is written: 4.02 − 3 = 1.02.
        rig.poll->ReleaseFallback('A');
        QCOMPARE(rig.lines().last(), u"A\trun\t3\t1.02\t0:03"_qs);
    }

    // The focus moved where the desktop shows no keys (a native Wayland window): a held key is let go
    // at that moment, the windows say so until keys are seen again, and the key the desktop still has
    // down from before is no new press; pressed again, it counts.
    void keysHiddenByTheFocusReleaseHeldKeysAtThatMoment() {
        // Keys carry their own event times here, counted from the count start.
        RecordingRig rig;
        rig.start();
        const double start = rig.countStart;
        rig.keyboard.press('A', start + 1);
        rig.at(1.02);
        rig.tick();
        // The keys vanish at 2.5, so A is let go at 2.5 rather than at the 2.54 tick, and lasts
        // 1.5.
        rig.keyboard.hiddenSince = start + 2.5;
        rig.at(2.54);
        rig.tick();
        QCOMPARE(rig.linesAfterReset(), QStringList{u"A\trun\t1\t1.5\t0:01"_qs});
        QCOMPARE(rig.view.calls.filter(u"keys hidden"_qs), QStringList{u"keys hidden 1"_qs});
        rig.keyboard.press('F', start + 3); // typed into the other window: not seen
        rig.at(3.5);
        rig.tick();
        // F typed into the other window is not seen, so the log keeps only Reset and A.
        QCOMPARE(rig.engine->log().count(), 2);

        rig.keyboard.hiddenSince.reset();
        // F is cleared from the key state before keys show again.
        rig.keyboard.down['F'] = false;
        rig.keyboard.latched['F'] = false;
        rig.at(4);
        rig.tick();
        rig.at(4.5);
        rig.tick();
        QCOMPARE(rig.view.calls.filter(u"keys hidden"_qs),
                 (QStringList{u"keys hidden 1"_qs, u"keys hidden 0"_qs}));
        // A, still down from before, is no new press once keys show again.
        QCOMPARE(rig.engine->log().count(), 2);
        rig.keyboard.release('A', start + 5);
        // A released at 5 and pressed at 5.2 counts: it starts at 5.2 and lasts 5.6 − 5.2 = 0.4.
        rig.keyboard.press('A', start + 5.2);
        rig.at(5.25);
        rig.tick();
        rig.keyboard.release('A', start + 5.6);
        rig.at(5.65);
        rig.tick();
        QCOMPARE(rig.lines().last(), u"A\trun\t5.2\t0.4\t0:05"_qs);
    }

    void keysAreTimedByTheirOwnEvents() {
        RecordingRig rig;
        rig.store.settings.EnterOnStart = 1;
        // F goes down 5 s before the run, yet its line is put at the count start, 0.
        rig.keyboard.press('F', rig.clock.monotonic - 5); // held before the count: taken from its start
        rig.start();
        // The count starts when Enter went down, 37 ms before the tick that saw it.
        rig.clock.advance(0.5);
        // Enter goes down 13 ms into the 50 ms step, 37 ms before the tick that sees it.
        const double start = rig.clock.monotonic + 0.013;
        rig.keyboard.press(13, start);
        rig.clock.advance(0.05);
        rig.tick();
        QVERIFY(!rig.engine->state().waitingForEnter);
        rig.keyboard.release(13, start + 0.08);
        rig.countStart = start;
        rig.at(0.4);
        rig.tick();
        rig.keyboard.release('F', start + 0.43);
        // A at 1.013 is written as 1.01, and the expected 0.53 is 1.54 − 1.01, the two times each
        // at hundredths rather than 0.524 rounded.
        rig.keyboard.press('A', start + 1.013);
        rig.at(1.05);
        rig.tick();
        rig.keyboard.release('A', start + 1.537);
        rig.at(1.55);
        rig.tick();
        // A tap between two ticks, down and up with times of its own.
        rig.keyboard.press('S', start + 2.004);
        rig.keyboard.release('S', start + 2.031);
        rig.at(2.05);
        rig.tick();
        // A keyboard that knows no times leaves the tick's own moment.
        rig.at(3);
        // With no event times, D is timed at the tick's own moment, 3.
        rig.press('D');
        QCOMPARE(rig.linesAfterReset(), QStringList({u"F\tfix\t0\t \t0:00"_qs, u"A\trun\t1.01\t0.53\t0:01"_qs,
                                                     u"S\tsit\t2\tON\t0:02"_qs}));
        rig.at(3.5);
        rig.release('D');
        QCOMPARE(rig.lines().last(), u"D\tdig\t3\tON\t0:03"_qs);
    }

    // On a busy machine the tick may see Enter still down in the window's own events when the keyboard
    // has had its release already: the count still starts when Enter went down.
    void countStartsAtEnterAlsoWhenItsReleaseCameFirst() {
        RecordingRig rig;
        rig.store.settings.EnterOnStart = 1;
        rig.start();
        rig.clock.advance(0.5);
        const double start = rig.clock.monotonic;
        // Enter is down at start and up 0.06 later, but the window still holds it at the tick 0.09
        // later.
        rig.keyboard.press(13, start);
        rig.keyboard.release(13, start + 0.06);
        rig.keyboard.heldInWindow[13] = true;
        rig.clock.advance(0.09);
        rig.tick();
        QVERIFY(!rig.engine->state().waitingForEnter);
        rig.keyboard.heldInWindow[13] = false;
        // The count begins at Enter's own down time, so A's press 1.0 after it starts at 1 and
        // lasts 0.5.
        rig.countStart = start;
        rig.keyboard.press('A', start + 1.0);
        rig.at(1.05);
        rig.tick();
        rig.keyboard.release('A', start + 1.5);
        rig.at(1.55);
        rig.tick();
        QCOMPARE(rig.lines().last(), u"A\trun\t1\t0.5\t0:01"_qs);
    }
};

QTEST_GUILESS_MAIN(TestRecordingEngine)
#include "tst_recording_engine.moc"
