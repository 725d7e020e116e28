/*
 * Tests the recording services that run without windows: the mouse-to-angle rule and the arrow
 * geometry, window sizes in twips and the command strip layout, the sound service's device
 * commands, the recent-comments list and the time-limit check. FakeSoundDevice records each
 * command as a string, so each sound test compares the exact sequence sent. The time-limit tests
 * build a LimitRig, start a count, move the fake clock with at or checkAt, and count how often the
 * check's callback began a new animal.
 */
#include "FakeSoundDevice.h"
#include "RecordingRig.h"

#include "AngleArrow.h"
#include "RecentComments.h"
#include "RecordingWindowLayout.h"
#include "SoundService.h"
#include "TimeLimit.h"

#include <QFile>
#include <QTest>

namespace {

// Writes a four-byte file so that the name exists on disk, which the sound tests need because a
// missing path is ignored. The returned path is valid only while dir lives.
QString makeFile(const QTemporaryDir& dir, const QString& name) {
    QFile file(dir.filePath(name));
    file.open(QIODevice::WriteOnly);
    file.write("RIFF");
    return file.fileName();
}

// A time-limit check over an engine of the recording rig, with a sound device that writes down its calls.
struct LimitRig {
    RecordingRig rig;
    FakeSoundDevice device;
    SoundService sound{device};
    // How often the limit ended a count; the tests compare it with 0 or 1 after their checks.
    int newAnimals = 0;
    // Declared after rig and sound because members are built in declaration order and the check is
    // given the engine, the sound service and the timer table. Its callback stands for the
    // program's next-animal step: it counts the call and then starts a new animal in the engine.
    TimeLimitCheck check{*rig.engine, sound, rig.timerTable,
                         [this] {
                             ++newAnimals;
                             rig.engine->NewAnimal();
                         },
                         1};

    // Switches the limit on at 60 seconds with stopping the recording; tests change LimitTime or
    // StopRec before start.
    LimitRig() {
        Settings& s = rig.store.settings;
        s.Limit = 1;
        s.LimitTime = 60;
        s.StopRec = 1;
    }
    // CountRestarted follows rig.start so the check sees a fresh count; calling start again is how
    // a test begins the next count.
    void start() {
        rig.start();
        check.CountRestarted();
    }
    // Moves the fake clock to t seconds after the count start, then runs one check, as a timer
    // tick would.
    void checkAt(double t) {
        rig.at(t);
        check.CheckTimeLimit();
    }
};

} // namespace

class TestRecordingServices : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Degrees clockwise from straight up, with screen y growing downward: dx 40, dy -40 is up and
    // to the right, so 45. dx -10, dy -80 is about 7 degrees left of up, so 353. A zero offset is
    // expected to give 270.
    void mouseAngles_data() {
        QTest::addColumn<int>("dx");
        QTest::addColumn<int>("dy");
        QTest::addColumn<int>("angle");
        QTest::newRow("below left") << -40 << 40 << 225;
        QTest::newRow("above right") << 40 << -40 << 45;
        QTest::newRow("straight below") << 0 << 50 << 180;
        QTest::newRow("below right") << 40 << 40 << 135;
        QTest::newRow("level right") << 50 << 0 << 90;
        QTest::newRow("level left") << -50 << 0 << 270;
        QTest::newRow("centre") << 0 << 0 << 270;
        QTest::newRow("above left, steep") << -10 << -80 << 353;
    }
    void mouseAngles() {
        QFETCH(int, dx);
        QFETCH(int, dy);
        QFETCH(int, angle);
        QCOMPARE(AngleFromMouse(dx, dy), angle);
    }

    // For a 240-pixel picture the centre is 120 and the radius 90, so at 0 degrees the tip is 90
    // pixels above the centre at (120, 30) and at 90 it is 90 to the right. Tip(400) equals
    // Tip(40), and a negative angle gives the tip for 0.
    void arrowPointsUpAtZeroAndTurnsClockwise() {
        const ArrowGeometry g = MakeArrowGeometry(240);
        QCOMPARE(g.centre, 120);
        QCOMPARE(g.radius, 90);
        QCOMPARE(g.points.size(), 361);
        QCOMPARE(g.Tip(0), QPoint(120, 30));
        QCOMPARE(g.Tip(90), QPoint(210, 120));
        QCOMPARE(g.Tip(180), QPoint(120, 210));
        QCOMPARE(g.Tip(270), QPoint(30, 120));
        QCOMPARE(g.Tip(400), g.Tip(40));
        QCOMPARE(g.Tip(-5), g.Tip(0));
    }

    // Sizes in twips, 15360 being 1024 pixels at 96 dpi. The video panel adds 480 twips of height
    // to size 1 (4680 against 4200). Size 5 takes the screen width less 5175: 10185 wide and 2000
    // high on a 15360 screen, but on a 12937.5 screen the width is 7762.5 and the height rises to
    // 3000. An unknown size gives an empty size.
    void windowSizes_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("video");
        QTest::addColumn<double>("screen");
        QTest::addColumn<QSizeF>("twips");
        QTest::newRow("1 with video panel") << 1 << true << 15360.0 << QSizeF(5175, 4680);
        QTest::newRow("1 without") << 1 << false << 15360.0 << QSizeF(5175, 4200);
        QTest::newRow("2") << 2 << true << 15360.0 << QSizeF(9832, 8400);
        QTest::newRow("3 with video panel") << 3 << true << 15360.0 << QSizeF(9832, 4680);
        QTest::newRow("4") << 4 << false << 15360.0 << QSizeF(9832, 6300);
        QTest::newRow("5 on a wide screen") << 5 << false << 15360.0 << QSizeF(15360 - 5175, 2000);
        QTest::newRow("5 on a narrow screen") << 5 << false << 12937.5 << QSizeF(7762.5, 3000);
        QTest::newRow("unknown") << 7 << false << 15360.0 << QSizeF(0, 0);
    }
    void windowSizes() {
        QFETCH(int, size);
        QFETCH(bool, video);
        QFETCH(double, screen);
        QFETCH(QSizeF, twips);
        QCOMPARE(RecordingWindowTwips(size, video, screen), twips);
        // Only size 5 leaves out the event table.
        QCOMPARE(ShowsEventTable(size), size != 5);
    }

    // At 600 pixels with the video panel the strip needs two 40-pixel rows. Button 0 and the
    // buttons 13 and 3 that follow it, 138 and 243 pixels further on, go to the second row at y
    // 40. Buttons 18, 9 and the video button 12 stay in the first row. Without the panel a single
    // 40-pixel row is enough.
    void commandStripLayout() {
        const CommandStripLayout narrow = LayOutCommandStrip(600, true);
        QCOMPARE(narrow.height, 80);
        QCOMPARE(narrow.positions[0], QPoint(8, 40));
        QCOMPARE(narrow.positions[13], QPoint(8 + 138, 40));
        QCOMPARE(narrow.positions[3], QPoint(8 + 243, 40));
        QCOMPARE(narrow.positions[18], QPoint(520, 0));
        QCOMPARE(narrow.positions[9], QPoint(560, 0));
        QCOMPARE(narrow.positions[12], QPoint(256, 0));
        QCOMPARE(LayOutCommandStrip(600, false).height, 40);
        // At 345 pixels the 32-pixel button 12 still ends before button 18 begins, and button 10
        // starts the row at x 8.
        const CommandStripLayout small = LayOutCommandStrip(345, false);
        QVERIFY(small.positions[12].x() + 32 <= small.positions[18].x());
        QCOMPARE(small.positions[10], QPoint(8, 0));
        // 663 pixels is the widest that still needs two rows; from 664 the group starting with
        // button 0 fits on the first row.
        QCOMPARE(LayOutCommandStrip(663, true).height, 80);
        const CommandStripLayout wide = LayOutCommandStrip(664, true);
        QCOMPARE(wide.height, 40);
        QCOMPARE(wide.positions[0], QPoint(296, 0)); // clear of the video button at 256..288
        QCOMPARE(wide.positions[3].x() + 32, 296 + 243 + 32);
        QVERIFY(wide.positions[3].x() + 32 <= wide.positions[18].x()); // clear of the minimise button
        // These buttons are hidden and get no position at all.
        for (int n : {11, 14, 16, 17, 19, 21})
            QVERIFY(IsHiddenButton(n) && !wide.positions.contains(n));
    }

    void soundCommands() {
        QTemporaryDir dir;
        const QString bell = makeFile(dir, u"bell.wav"_qs);
        const QString gong = makeFile(dir, u"gong.wav"_qs);
        FakeSoundDevice device;
        SoundService sound(device);
        sound.SetSoundWindow(7);
        QVERIFY(device.commands.isEmpty()); // no window before: nothing to close

        // The first open sends close, open and play. Reopening the same file sends seek instead of
        // close and open, then play.
        sound.OpenOrRewindSound(bell);
        sound.PlaySound();
        sound.OpenOrRewindSound(bell);
        sound.PlaySound();
        QCOMPARE(device.commands,
                 QStringList({u"close"_qs, u"open bell.wav"_qs, u"play"_qs, u"seek"_qs, u"play"_qs}));

        device.commands.clear();
        // Neither a missing path nor an empty one sends a command.
        sound.OpenOrRewindSound(dir.filePath(u"missing.wav"_qs));
        sound.OpenOrRewindSound(QString());
        QVERIFY(device.commands.isEmpty());
        QCOMPARE(sound.openSoundFile(), bell); // a missing file leaves the open one in place

        // Opening gong closes bell first. Setting window 8 closes the device again, and the
        // PlaySound after that sends nothing.
        sound.OpenOrRewindSound(gong);
        sound.SetSoundWindow(8);
        sound.PlaySound(); // the new window closed the file: nothing to play
        QCOMPARE(device.commands, QStringList({u"close"_qs, u"open gong.wav"_qs, u"close"_qs}));
    }

    // CommentAccepted gets the list as the dialog left it plus the accepted text, and keeps the
    // list with the text appended. A repeated comment is not merged, so rat 1 appears twice.
    void recentComments() {
        RecentComments recent;
        recent.CommentAccepted({}, u"rat 1"_qs);
        recent.CommentAccepted({u"rat 1"_qs}, u"rat 2"_qs);
        recent.CommentAccepted({u"rat 1"_qs, u"rat 2"_qs}, u"rat 1"_qs);
        QCOMPARE(recent.entries(), QStringList({u"rat 1"_qs, u"rat 2"_qs, u"rat 1"_qs}));
        // Entries deleted in the list stay when the text is blank...
        recent.CommentAccepted({u"rat 2"_qs}, u"   "_qs);
        QCOMPARE(recent.entries().size(), 3);
        // ...and are gone with the next comment.
        recent.CommentAccepted({u"rat 2"_qs}, u"rat 3"_qs);
        QCOMPARE(recent.entries(), QStringList({u"rat 2"_qs, u"rat 3"_qs}));
    }

    // The limit is a float. 60.1 must appear as 60.1 in the Exit line, not with the extra digits
    // of the float's exact binary value.
    void timeLimitEndsTheAnimalAtTheLimit_data() {
        QTest::addColumn<float>("limit");
        QTest::addColumn<QString>("exitText");
        QTest::newRow("60") << 60.0f << u"60"_qs;
        QTest::newRow("60.1 stays 60.1") << 60.1f << u"60.1"_qs;
    }
    // A is pressed at 50 and held. At 59.95 the limit is not reached; the check at 60.4 ends the
    // count. The run line gets duration 10.4 = 60.4 - 50 and start 0:50. The Exit line carries the
    // limit, not 60.4, and the Reset line carries the comment from the dialog. mid(1) skips the
    // count's first line.
    void timeLimitEndsTheAnimalAtTheLimit() {
        QFETCH(float, limit);
        QFETCH(QString, exitText);
        LimitRig t;
        t.rig.store.settings.LimitTime = limit;
        // The one answer queued, used by the comments dialog that the stop opens.
        t.rig.dialogs.commentAnswers << std::pair{RunDialogs::CommentsOk, u"rat 2"_qs};
        t.start();
        t.rig.at(50);
        t.rig.press('A');
        t.checkAt(59.95);
        QCOMPARE(t.newAnimals, 0);
        t.checkAt(60.4); // the first check at or after the limit
        QCOMPARE(t.newAnimals, 1);
        QCOMPARE(t.rig.dialogs.commentDialogs, 1);
        // The held key got its line up to now, then the next count began with the limit as the end.
        QCOMPARE(t.rig.lines().mid(1),
                 QStringList({u"A\trun\t50\t10.4\t0:50"_qs, u"Exit\t\t"_qs + exitText + u"\t\t"_qs,
                              u"Reset\t\t\t\trat 2"_qs}));
    }

    // Three checks past the limit give one stop and one dialog: after the first, limitStopDone
    // stays true for the rest of the count.
    void timeLimitStopsOncePerCount() {
        LimitRig t;
        t.start();
        t.rig.at(5);
        t.rig.press('F');
        t.rig.release('F');
        t.checkAt(60); // Cancel in the comments dialog: the same count goes on
        t.checkAt(61);
        t.checkAt(70);
        QCOMPARE(t.newAnimals, 1);
        QCOMPARE(t.rig.dialogs.commentDialogs, 1);
        QVERIFY(t.check.limitStopDone());
    }

    // While the press-Enter panel waits, even at 90 seconds no limit applies. After
    // StopPressAnyKey the inline comment box holds the stop off at 65. Once the box closes, the
    // check at 66 stops the count. exitTime stays at the limit of 60.
    void timeLimitWaitsOutsideACount() {
        LimitRig t;
        t.rig.store.settings.EnterOnStart = 1;
        t.start();
        t.checkAt(90); // waiting for Enter
        QCOMPARE(t.newAnimals, 0);
        t.rig.engine->StopPressAnyKey();
        t.check.CountRestarted();
        // at() measures from countStart, so this sets time 0 to the moment the count really began.
        t.rig.countStart = t.rig.clock.monotonic;
        t.rig.at(5);
        t.rig.press('F');
        t.rig.release('F');
        t.rig.engine->SetCommentEntry(true); // typing an inline comment
        t.checkAt(65);
        QCOMPARE(t.newAnimals, 0);
        t.rig.engine->SetCommentEntry(false);
        t.checkAt(66);
        QCOMPARE(t.newAnimals, 1);
        QCOMPARE(t.rig.engine->state().exitTime, 60.0); // Cancel: the end stays pending at the limit
    }

    // With StopRec 0 the limit only plays the sound: at 60 the device gets close, open and play,
    // the check at 61 adds nothing, and no animal is ended.
    void timeLimitSoundPlaysOncePerCount() {
        LimitRig t;
        QTemporaryDir dir;
        Settings& s = t.rig.store.settings;
        s.StopRec = 0;
        s.SoundLimit = 1;
        s.SoundFileName = makeFile(dir, u"bell.wav"_qs);
        t.start();
        t.checkAt(60);
        t.checkAt(61);
        QCOMPARE(t.device.commands, QStringList({u"close"_qs, u"open bell.wav"_qs, u"play"_qs}));
        QCOMPARE(t.newAnimals, 0);
        // A new count clears the once-per-count flag. The file is still open, so the next limit
        // sends only seek and play.
        t.start(); // the next count rewinds the open file
        t.checkAt(60);
        QCOMPARE(t.device.commands.mid(3), QStringList({u"seek"_qs, u"play"_qs}));
    }

    // StopRec stays 1 from LimitRig. With the keys inactive at 60 the sound plays but the stop
    // waits. At 61, with keys active again, the stop happens and no second sound is sent: the
    // device list stays at three commands.
    void timeLimitSoundPlaysWhileADialogIsOpen() {
        LimitRig t;
        QTemporaryDir dir;
        Settings& s = t.rig.store.settings;
        s.SoundLimit = 1;
        s.SoundFileName = makeFile(dir, u"bell.wav"_qs);
        t.start();
        t.rig.engine->SetKeysActive(false); // the options dialog is open over the count
        t.checkAt(60);
        QCOMPARE(t.device.commands, QStringList({u"close"_qs, u"open bell.wav"_qs, u"play"_qs}));
        QCOMPARE(t.newAnimals, 0);
        t.rig.engine->SetKeysActive(true);
        t.checkAt(61);
        QCOMPARE(t.newAnimals, 1);
        QCOMPARE(t.device.commands.size(), 3);
    }
};

// QTEST_GUILESS_MAIN runs on a QCoreApplication: none of these tests shows a widget.
QTEST_GUILESS_MAIN(TestRecordingServices)
#include "tst_recording_services.moc"
