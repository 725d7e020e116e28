/*
 * Tests the recording windows over RecordingWindowsRig with a real QApplication. It covers window
 * sizes and the command strip, the inline comment box and the key poll, the delete keys, the clock
 * and notices, the background window's panels and arrow, the press-Enter panel, the event table,
 * the comments and save dialogs, and placement on the screen. Keys arrive in two ways: as Qt key
 * events sent to the command strip or a box, and as presses on the fake keyboard that only act at
 * the next tick. Modal dialogs are answered from a zero-delay timer or from ModalAnswers running
 * inside their event loop.
 */
#include "ModalAnswers.h"
#include "RecordingWindowsRig.h"

#include "AnglePicture.h"
#include "BackgroundWindow.h"
#include "CommandListFileDialogs.h"
#include "CommandPanel.h"
#include "CommandStrip.h"
#include "CommentBox.h"
#include "CommentsDialog.h"
#include "EventTableModel.h"
#include "HelpPanel.h"
#include "ImageButton.h"
#include "IniFile.h"
#include "PressEnterPanel.h"
#include "QuestionWindow.h"
#include "RecordingWindow.h"
#include "RecordingWindowLayout.h"
#include "TimeTexts.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace {

// Logical dpi of the widget's screen, used to turn twips into pixels.
double dpiOf(const QWidget& w) {
    return w.screen()->logicalDotsPerInchX();
}

// Finds the panel label whose row property is k and clicks it. The fake clock reads from at the
// press and to at the release, so the click is recorded as a command starting at from and lasting
// to - from.
void clickRow(CommandPanel& panel, int k, RecordingWindowsRig& rig, double from, double to) {
    QLabel* label = nullptr;
    for (QLabel* l : panel.findChildren<QLabel*>())
        if (l->property("row").toInt() == k)
            label = l;
    QVERIFY(label);
    rig.at(from);
    QTest::mousePress(label, Qt::LeftButton);
    rig.at(to);
    QTest::mouseRelease(label, Qt::LeftButton);
}

// Colour of a panel row whose command is neither held nor switched on.
const QColor kIdle(64, 64, 64);

} // namespace

class TestRecordingWindows : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Size 5 is a strip as wide as the screen less 5175 twips. Its event table is hidden and also
    // disabled, so it cannot take focus. The clock font is 18 points.
    void sizeFiveIsAStripWithoutTable() {
        RecordingWindowsRig rig;
        rig.store.settings.WindowSize = 5;
        RecordingWindow& w = rig.little();
        w.SizeByOption();
        const double d = dpiOf(w);
        const double screenTwips = TwipsFromPixels(w.screen()->geometry().width(), d);
        QCOMPARE(w.width(), qRound(PixelsFromTwips(screenTwips - 5175, d)));
        // 3000 twips high where that leaves at most 7762.5 twips (the offscreen screen is 800 px wide).
        const double heightTwips = screenTwips - 5175 <= 7762.5 ? 3000 : 2000;
        QCOMPARE(w.height(), qRound(PixelsFromTwips(heightTwips, d)));
        QVERIFY(w.eventTable().isHidden());
        QVERIFY(!w.eventTable().isEnabled());
        QCOMPARE(w.timeLabel().font().pointSizeF(), 18.0);
    }

    // At 600 pixels with the video panel on, the strip takes two 40-pixel rows at the bottom of
    // the window. Button 0 sits on the second row at (8, 40), and the video button 12 is drawn
    // pressed (state 2).
    void narrowStripPutsVideoButtonsOnASecondRow() {
        RecordingWindowsRig rig;
        rig.store.settings.VideoPanel = 1;
        RecordingWindow& w = rig.little();
        w.ShowVideoPanel();
        w.show();
        w.resize(600, 400);
        CommandStrip& strip = w.commandStrip();
        QCOMPARE(strip.height(), 80);
        QCOMPARE(strip.geometry().bottom() + 1, w.height());
        QCOMPARE(strip.Button(0).pos(), QPoint(8, 40));
        QVERIFY(!strip.Button(0).isHidden());
        QCOMPARE(strip.Button(12).drawnState(), 2); // the video button stays drawn pressed
        const int height = w.height();
        w.ButtonUP(RecordingButton::VideoPanel); // hides the panel: the strip and the window lose a row
        QCOMPARE(strip.height(), 40);
        QCOMPARE(w.height(), height - 40);
        QVERIFY(strip.Button(0).isHidden());
        // Hiding the panel also writes the setting.
        QCOMPARE(rig.store.settings.VideoPanel, 0);
    }

    // F12 opens the inline comment box at 0.5 seconds. Typing goes on until 4, but the line keeps
    // 0.5, the moment the box opened. Inside the box Backspace edits the text only, so ab,
    // Backspace and c give ac.
    void inlineCommentKeepsItsStartTime() {
        RecordingWindowsRig rig;
        rig.start();
        RecordingWindow& w = rig.little();
        rig.at(0.5);
        QTest::keyRelease(&w.commandStrip(), Qt::Key_F12);
        CommentBox& box = w.commentBox();
        QVERIFY(box.isVisible());
        QVERIFY(rig.engine().state().commentEntry);
        rig.at(4);
        QTest::keyClicks(&box, u"ab"_qs);
        // Counts the lines without the comment. Once the box is closed, Backspace removes the
        // comment line and the count comes back to this.
        const int before = rig.lines().size();
        QTest::keyClick(&box, Qt::Key_Backspace); // edits the text, deletes no line
        QCOMPARE(rig.lines().size(), before);
        QTest::keyClicks(&box, u"c"_qs);
        QTest::keyClick(&box, Qt::Key_Return);
        // A Comm line: name, an empty field, the time .5 without its leading zero, an empty field,
        // then the text.
        QCOMPARE(rig.lines().last(), u"Comm\t\t.5\t\tac"_qs);
        QVERIFY(box.isHidden());
        QVERIFY(!rig.engine().state().commentEntry);
        // With the box closed Backspace takes the last line away.
        QTest::keyRelease(&w.commandStrip(), Qt::Key_Backspace);
        QCOMPARE(rig.lines().size(), before);
    }

    // The comment box closes when Enter or Esc comes up: an Esc still held must not reach the key poll,
    // which would start the next animal.
    void commentBoxClosesOnKeyUp_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("kept");
        QTest::newRow("Esc") << int(Qt::Key_Escape) << 27 << false;
        QTest::newRow("Enter") << int(Qt::Key_Return) << 13 << true;
    }
    // The key goes down both on the fake keyboard, which the poll reads, and as a Qt event to the
    // box. While it is held the box stays and a tick adds nothing. Only on release does the box
    // close: Enter keeps the line at time 1, and Esc drops it.
    void commentBoxClosesOnKeyUp() {
        QFETCH(int, key);
        QFETCH(int, code);
        QFETCH(bool, kept);
        RecordingWindowsRig rig;
        rig.start();
        RecordingWindow& w = rig.little();
        rig.at(1);
        QTest::keyRelease(&w.commandStrip(), Qt::Key_F12);
        CommentBox& box = w.commentBox();
        QTest::keyClicks(&box, u"ab"_qs);
        const int before = rig.lines().size();
        rig.keyboard.press(code);
        QTest::keyPress(&box, Qt::Key(key));
        QVERIFY(box.isVisible());
        rig.tick();
        QCOMPARE(rig.lines().size(), before);
        rig.keyboard.release(code);
        QTest::keyRelease(&box, Qt::Key(key));
        rig.tick();
        QVERIFY(box.isHidden());
        QVERIFY(!rig.engine().state().commentEntry);
        QCOMPARE(rig.lines().size(), before + (kept ? 1 : 0));
        if (kept)
            QCOMPARE(rig.lines().last(), u"Comm\t\t1\t\tab"_qs);
    }

    // Leaving the program asks to save; answered with Esc the run goes on where it was, its timers live.
    void cancelledExitKeepsTheRunGoing() {
        // The real screen and key timers run for 450 ms while isClosing is set. Then A is held on
        // the fake keyboard over 150 ms of real time while the fake clock goes from 1 to 2. The
        // real key timer must see both edges, so QTRY waits up to a second for the run line.
        RecordingWindowsRig rig;
        rig.start();
        RecordingWindow& w = rig.little();
        QVERIFY(w.isVisible());
        rig.launcher.isClosing = true;
        QTest::qWait(450); // the screen and key timers fire while the question would be up
        rig.launcher.isClosing = false;
        QVERIFY(w.isVisible());
        const int before = rig.lines().size();
        rig.at(1);
        rig.keyboard.press('A');
        QTest::qWait(150);
        rig.at(2);
        rig.keyboard.release('A');
        QTRY_COMPARE_WITH_TIMEOUT(rig.lines().size(), before + 1, 1000);
        QVERIFY(rig.lines().last().startsWith(u"A\trun\t"_qs));
    }

    // The run's first line is row 0, so the comment 1 is row 1. The deletion takes the log from
    // four lines to three, leaving the comment 2 on row 1, and the selection stays on row 1.
    void deleteKeys() {
        RecordingWindowsRig rig;
        rig.start();
        for (int i = 1; i <= 3; ++i)
            rig.engine().AddCommentLine(float(i), QString::number(i));
        RecordingWindow& w = rig.little();
        w.eventTable().selectRow(1); // the "1" comment
        // Alt+Shift+Delete deletes the selected row, as Delete does; only Alt+Delete clears.
        QTest::keyRelease(&w.commandStrip(), Qt::Key_Delete, Qt::AltModifier | Qt::ShiftModifier);
        QCOMPARE(rig.lines().size(), 3);
        QCOMPARE(LineField(rig.lines()[1], 5), u"2"_qs);
        QCOMPARE(w.eventTable().selectionModel()->selectedRows().value(0).row(), 1);
    }

    // Alt+Delete clears the record, also with the number pad's Delete; Delete alone takes the selected row.
    void altDeleteClearsTheRecord_data() {
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<bool>("cleared");
        QTest::newRow("Alt") << Qt::KeyboardModifiers(Qt::AltModifier) << true;
        QTest::newRow("Alt, number pad") << (Qt::AltModifier | Qt::KeypadModifier) << true;
        QTest::newRow("number pad alone") << Qt::KeyboardModifiers(Qt::KeypadModifier) << false;
    }
    // Two comments follow the first line, and row 0 is selected. With Alt, with or without the
    // number-pad flag, every line goes; with the number-pad flag alone, only the selected row
    // goes.
    void altDeleteClearsTheRecord() {
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(bool, cleared);
        RecordingWindowsRig rig;
        rig.start();
        rig.engine().AddCommentLine(1.0f, u"x"_qs);
        rig.engine().AddCommentLine(2.0f, u"y"_qs);
        RecordingWindow& w = rig.little();
        w.eventTable().selectRow(0);
        const int before = rig.lines().size();
        QTest::keyRelease(&w.commandStrip(), Qt::Key_Delete, modifiers);
        QCOMPARE(rig.lines().size(), cleared ? 0 : before - 1);
    }

    // A click turns the clock display off and paints the label in skin colour 10; the next count
    // turns the display back on.
    void clockClickSwitchesItsDisplay() {
        RecordingWindowsRig rig;
        rig.start();
        RecordingWindow& w = rig.little();
        QVERIFY(w.timeDisplayOn());
        QTest::mouseClick(&w.timeLabel(), Qt::LeftButton);
        QVERIFY(!w.timeDisplayOn());
        QCOMPARE(w.timeLabel().palette().color(QPalette::WindowText), rig.skin.SkinColor(10));
        rig.engine().StopPressAnyKey(); // the next count
        QVERIFY(w.timeDisplayOn());
    }

    // Keys hidden by the focus: both windows say so, over what the player had to say, until keys are
    // seen again. The clock shows 0:00 while the press-Enter panel waits, however long the machine is up.
    void keysHiddenNoticeAndTheClockBeforeTheCount() {
        // The fake clock starts 5685 seconds in, as on a machine that has been up a while. With
        // EnterOnStart the run waits for Enter, and three intervals of the real check timer later
        // the label still reads 0:00.
        RecordingWindowsRig rig;
        rig.store.settings.EnterOnStart = 1;
        rig.clock.advance(5685);
        rig.start();
        RecordingWindow& w = rig.little();
        rig.clock.advance(3);
        w.checkTimer().start();
        QTest::qWait(3 * w.checkTimer().interval());
        QCOMPARE(w.timeLabel().text(), ClockText(0));

        // A player notice is set first, to show that the keys-hidden text replaces it and that it
        // comes back when hiddenSince is cleared.
        w.ShowPlayerNotice(u"нет ответа от плеера"_qs);
        rig.keyboard.hiddenSince = rig.clock.monotonic;
        rig.tick();
        QCOMPARE(w.playerNotice().text(), u"Клавиши не видны: фокус в окне другой программы"_qs);
        QVERIFY(w.playerNotice().isVisibleTo(&w));
        // The background window's label, found by its object name, must show the same text.
        auto* big = rig.windows->backgroundWindow()->findChild<QLabel*>(u"KeysHidden"_qs);
        QVERIFY(big != nullptr);
        QVERIFY(big->isVisibleTo(rig.windows->backgroundWindow()));
        QCOMPARE(big->text(), w.playerNotice().text());

        rig.keyboard.hiddenSince.reset();
        rig.tick();
        QCOMPARE(w.playerNotice().text(), u"нет ответа от плеера"_qs);
        QVERIFY(!big->isVisibleTo(rig.windows->backgroundWindow()));
    }

    // Row 1 is A and row 2 is S, the rig's two commands. A held A is yellow and idle again after
    // release. S, a toggle, stays blue after its release. Its line shows time 0 because the clock
    // never moved.
    void commandPanelColours() {
        RecordingWindowsRig rig;
        rig.start();
        CommandPanel& panel = rig.windows->backgroundWindow()->commandPanel();
        QCOMPARE(panel.rowCount(), 2);
        rig.keyboard.press('A');
        rig.tick();
        QCOMPARE(panel.RowColour(1), QColor(255, 255, 0));
        rig.keyboard.release('A');
        rig.tick();
        QCOMPARE(panel.RowColour(1), kIdle);
        rig.keyboard.press('S');
        rig.tick();
        rig.keyboard.release('S');
        rig.tick();
        QCOMPARE(panel.RowColour(2), QColor(0, 84, 166));
        QCOMPARE(rig.lines().last().left(10), u"S\tsit\t0\tON"_qs);
    }

    // With ShowBigWindow 0 the background window still exists but has no rows and is only 10 twips
    // high, at least 1 pixel. RowColour for a row that does not exist gives an invalid QColor.
    void withoutBackgroundPanelNoRowChanges() {
        RecordingWindowsRig rig;
        rig.store.settings.ShowBigWindow = 0;
        rig.start();
        BackgroundWindow* big = rig.windows->backgroundWindow();
        QVERIFY(big);
        QCOMPARE(big->commandPanel().rowCount(), 0);
        QCOMPARE(big->height(), std::max(1, qRound(PixelsFromTwips(10, dpiOf(*big)))));
        rig.keyboard.press('A');
        rig.tick();
        QCOMPARE(big->commandPanel().RowColour(1), QColor());
    }

    // The run is still waiting for Enter, yet a click on row 1 held from 2 to 3.5 records a run
    // lasting 1.5.
    void commandRowClickRecordsWhileWaitingForEnter() {
        RecordingWindowsRig rig;
        rig.store.settings.EnterOnStart = 1;
        rig.start();
        QVERIFY(rig.engine().state().waitingForEnter);
        clickRow(rig.windows->backgroundWindow()->commandPanel(), 1, rig, 2, 3.5);
        QCOMPARE(LineField(rig.lines().last(), 2), u"run"_qs);
        QCOMPARE(LineField(rig.lines().last(), 4), u"1.5"_qs);
    }

    // A click on the panel, on the next animal's comment or on the request starts the count; a click on
    // the time-limit line does not.
    // The Enter that confirms the options or the editor over the press-Enter panel stays in that
    // dialog: the panel waits for an Enter of its own.
    void enterConfirmingADialogLeavesThePanelWaiting_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("options (F6)") << int(Qt::Key_F6);
        QTest::newRow("editor (F4)") << int(Qt::Key_F4);
    }
    // whileEditing presses Enter on the fake keyboard while the options or the editor would be
    // open. The ticks that follow see Enter held and then released, and the panel must still wait
    // with no lines. Only a fresh press at the next tick starts the count.
    void enterConfirmingADialogLeavesThePanelWaiting() {
        QFETCH(int, key);
        RecordingWindowsRig rig;
        rig.store.settings.EnterOnStart = 1;
        rig.start();
        rig.companions.whileEditing = [&] { rig.keyboard.press(13); };
        QTest::keyRelease(&rig.little().commandStrip(), Qt::Key(key));
        rig.tick();
        rig.keyboard.release(13);
        rig.tick();
        QVERIFY(rig.engine().state().waitingForEnter);
        QCOMPARE(rig.lines(), QList<QString>{});
        rig.keyboard.press(13);
        rig.tick();
        QVERIFY(!rig.engine().state().waitingForEnter);
    }

    void pressEnterPanelClicks_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("starts");
        QTest::newRow("panel") << QString() << true;
        QTest::newRow("comment") << u"ExpInfo"_qs << true;
        QTest::newRow("request") << u"PressAnyKeyLabel"_qs << true;
        QTest::newRow("time limit") << u"TimeLimitLabel"_qs << false;
    }
    // An empty target clicks the panel itself at (2, 2), after checking that no child sits there;
    // named labels are clicked at their centre.
    void pressEnterPanelClicks() {
        QFETCH(QString, target);
        QFETCH(bool, starts);
        RecordingWindowsRig rig;
        rig.store.settings.EnterOnStart = 1;
        rig.start();
        QVERIFY(rig.engine().state().waitingForEnter);
        PressEnterPanel& panel = rig.little().pressEnterPanel();
        QWidget* widget = &panel;
        QPoint at(2, 2);
        if (!target.isEmpty()) {
            widget = panel.findChild<QLabel*>(target);
            QVERIFY(widget);
            at = widget->rect().center();
        } else {
            QVERIFY(!panel.childAt(at));
        }
        QTest::mouseClick(widget, Qt::LeftButton, {}, at);
        QCOMPARE(rig.engine().state().waitingForEnter, !starts);
    }

    // The angle button shows the picture, with button 22 drawn pressed, and Left takes the angle
    // to 355. A click 40 left of and 40 below the centre gives 225, as in the mouseAngles table,
    // and writes an Angle line at time 2.
    void angleByKeysAndMouse() {
        RecordingWindowsRig rig;
        rig.start();
        RecordingWindow& w = rig.little();
        w.ButtonUP(RecordingButton::AngleWindow);
        AnglePicture& arrow = rig.windows->backgroundWindow()->anglePicture();
        QVERIFY(!arrow.isHidden());
        QCOMPARE(w.commandStrip().Button(22).drawnState(), 2);
        QTest::keyPress(&w.commandStrip(), Qt::Key_Left);
        QCOMPARE(rig.engine().state().angle, 355);
        QCOMPARE(arrow.drawnAngle(), 355);
        const int lines = rig.lines().size();
        const int c = arrow.geometry().centre;
        rig.at(2);
        QTest::mouseClick(&arrow, Qt::LeftButton, {}, QPoint(c - 40, c + 40));
        QCOMPARE(rig.engine().state().angle, 225);
        QCOMPARE(rig.lines().size(), lines + 1);
        QCOMPARE(rig.lines().last(), u"Angle\tAngle\t2\t225\t0:02"_qs);
        // A second press hides the picture and leaves angle mode.
        w.ButtonUP(RecordingButton::AngleWindow);
        QVERIFY(arrow.isHidden());
        QVERIFY(!rig.engine().state().angleMode);
    }

    // Help shows at start because the rig sets KestrelogNoHelp to 0. F1 hides it, and the check
    // box writes the setting at once.
    void helpPanel() {
        RecordingWindowsRig rig;
        rig.start();
        HelpPanel& help = rig.windows->backgroundWindow()->helpPanel();
        QVERIFY(!help.isHidden());
        QTest::keyRelease(&rig.little().commandStrip(), Qt::Key_F1);
        QVERIFY(help.isHidden());
        help.noHelpBox().setChecked(true);
        QCOMPARE(rig.store.settings.KestrelogNoHelp, 1);
    }

    // 10000 comments after the first line make 10001 rows. Column 4 holds the comment, and the
    // newest row is selected. After DeleteEvent(5000) one row is gone, and row 4999 holds the
    // comment 5000 and is selected. ClearLog empties the model.
    void eventTableFollowsTheLog() {
        RecordingWindowsRig rig;
        rig.start();
        for (int i = 1; i <= 10000; ++i)
            rig.engine().AddCommentLine(float(i), QString::number(i));
        RecordingWindow& w = rig.little();
        QCOMPARE(w.eventModel().rowCount(), 10001);
        QCOMPARE(w.eventModel().index(10000, 4).data().toString(), u"10000"_qs);
        QCOMPARE(w.eventTable().selectionModel()->selectedRows().value(0).row(), 10000);
        rig.engine().DeleteEvent(5000);
        QCOMPARE(w.eventModel().rowCount(), 10000);
        QCOMPARE(w.eventTable().selectionModel()->selectedRows().value(0).row(), 4999);
        QCOMPARE(w.eventModel().index(4999, 4).data().toString(), u"5000"_qs);
        rig.engine().ClearLog();
        QCOMPARE(w.eventModel().rowCount(), 0);
    }

    // Two earlier comments fill the recent list. The lambda runs once AskComments has the dialog
    // up as modal. The last entry is current, and a click on the first copies it into the text
    // box. Delete removes rat 2 from the list, and Return accepts rat 3. The list and the new text
    // become the recent entries, and the dialogs-on-top mode is off again afterwards.
    void commentsDialog() {
        RecordingWindowsRig rig;
        rig.windows->recentComments().CommentAccepted({}, u"rat 1"_qs);
        rig.windows->recentComments().CommentAccepted({u"rat 1"_qs}, u"rat 2"_qs);
        QTimer::singleShot(0, [] {
            auto* dialog = qobject_cast<CommentsDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            QVERIFY(dialog->saveAndExitButton().isHidden());
            QListWidget& list = dialog->recentList();
            QCOMPARE(list.currentRow(), 1);
            QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                              list.visualItemRect(list.item(0)).center());
            QCOMPARE(dialog->textBox().text(), u"rat 1"_qs);
            list.setCurrentRow(1);
            QTest::keyClick(&list, Qt::Key_Delete);
            dialog->textBox().setText(u"rat 3"_qs);
            QTest::keyClick(&dialog->textBox(), Qt::Key_Return);
        });
        QString comment;
        QCOMPARE(rig.windows->AskComments(false, comment), RunDialogs::CommentsOk);
        QCOMPARE(comment, u"rat 3"_qs);
        QCOMPARE(rig.windows->recentComments().entries(), QStringList({u"rat 1"_qs, u"rat 3"_qs}));
        QVERIFY(!rig.dialogsOnTop.on());
    }

    // Alt+F4 or the title-bar close of the window manager: the exit button's question, and Esc keeps
    // the count going with the clock shown.
    void closeRequestAsksLikeTheExitButton() {
        // S is pressed and released with real waits so the key timer records it; the 2 lines are
        // the first line and the S line. close() returns false, the box named Question is answered
        // with Esc, and the window, the keys and the lines remain.
        RecordingWindowsRig rig;
        rig.start();
        RecordingWindow& w = rig.little();
        rig.at(1);
        rig.keyboard.press('S');
        QTest::qWait(150);
        rig.keyboard.release('S');
        QTRY_COMPARE_WITH_TIMEOUT(rig.lines().size(), 2, 1000);
        QString asked;
        QTimer::singleShot(0, [&asked] {
            QWidget* box = QApplication::activeModalWidget();
            QVERIFY(box);
            asked = box->objectName();
            QTest::keyClick(box, Qt::Key_Escape);
        });
        QVERIFY(!w.close());
        QCOMPARE(asked, u"Question"_qs);
        QVERIFY(w.isVisible());
        QVERIFY(rig.engine().state().keysActive);
        QVERIFY(rig.lines().size() >= 2);
    }

    // SizeByOption keeps a position the user dragged to. A window pushed past the right edge is
    // moved back so that its right side meets the screen edge.
    void sizeChangeKeepsTheDraggedPosition() {
        RecordingWindowsRig rig;
        rig.start();
        RecordingWindow& w = rig.little();
        const QRect screen = w.screen()->geometry();
        w.move(100, 120); // dragged by the user
        rig.store.settings.WindowSize = 3;
        w.SizeByOption(); // as after the options dialog
        QCOMPARE(w.pos(), QPoint(100, 120));
        w.move(screen.width() - 50, 120);
        w.SizeByOption();
        QCOMPARE(w.pos(), QPoint(screen.width() - w.width(), 120)); // back on the screen
    }

    // The shipped settings place the recording window, with its title bar, clear of the background
    // window's hints and command panel on the usual screens.
    void firstStartLeavesTheBackgroundPanelsFree_data() {
        QTest::addColumn<QSize>("screen");
        for (const QSize size : {QSize(1280, 800), QSize(1366, 768), QSize(1440, 900), QSize(1920, 1080)})
            QTest::newRow(qPrintable(u"%1x%2"_qs.arg(size.width()).arg(size.height()))) << size;
    }
    // Reads the shipped settings file's Common section. The recording window's rectangle comes
    // from its twips at the background window's dpi, plus 30 pixels for a title bar. It must lie
    // inside each screen size and overlap neither the help panel, the command panel nor the angle
    // picture.
    void firstStartLeavesTheBackgroundPanelsFree() {
        QFETCH(QSize, screen);
        const IniFile shipped(QStringLiteral(KESTREL_SHIPPED_SETTINGS));
        const auto twips = [&](const char* key) {
            return shipped.value(u"Common"_qs, QString::fromLatin1(key)).toDouble();
        };
        RecordingWindowsRig rig;
        rig.start();
        BackgroundWindow* big = rig.windows->backgroundWindow();
        QVERIFY(big);
        big->resize(screen);
        const double d = dpiOf(*big);
        const QSizeF size = RecordingWindowTwips(int(twips("WindowSize")), twips("VideoPanel") == 1,
                                                 TwipsFromPixels(screen.width(), d));
        const int titleBar = 30;
        const QRect recording(
            qRound(PixelsFromTwips(twips("WindowLeft"), d)), qRound(PixelsFromTwips(twips("WindowTop"), d)),
            qRound(PixelsFromTwips(size.width(), d)), qRound(PixelsFromTwips(size.height(), d)) + titleBar);
        QVERIFY(QRect(QPoint(0, 0), screen).contains(recording));
        QVERIFY(big->helpPanel().isVisible());
        QVERIFY(!recording.intersects(big->helpPanel().geometry()));
        QVERIFY(!recording.intersects(big->commandPanel().geometry()));
        QVERIFY(!recording.intersects(static_cast<QWidget&>(big->anglePicture()).geometry()));
    }

    // A click near the left end of the header must leave the selected row, the newest after the
    // two comments, selected.
    void headerClickKeepsTheTableSelection() {
        RecordingWindowsRig rig;
        rig.start();
        rig.engine().AddCommentLine(1, u"rat 1"_qs);
        rig.engine().AddCommentLine(2, u"rat 2"_qs);
        QTableView& table = rig.little().eventTable();
        const int selected = table.selectionModel()->selectedRows().value(0).row();
        QVERIFY(selected >= 0);
        QWidget* header = table.horizontalHeader()->viewport();
        QTest::mouseClick(header, Qt::LeftButton, {}, QPoint(10, header->height() / 2));
        QCOMPARE(table.selectionModel()->selectedRows().value(0).row(), selected);
    }

    // Saving over a file asks one question, the program's own with "Нет" marked; answered No, the file
    // dialog comes back and the old file stays. Qt's own overwrite box never shows.
    void savingOverAFileAsksOnlyTheProgramsQuestion() {
        // ModalAnswers answers each modal window while SaveRecord runs, and the braces end it
        // before the file is read. The first file dialog gets old.txt typed and accepted. The
        // question must have focus on No, so Return answers No, and the second file dialog is
        // rejected. A QMessageBox would add its text to seen, so the comparison also shows that
        // none appeared.
        RecordingWindowsRig rig;
        const QString folder = rig.dir.filePath(u"results"_qs);
        QVERIFY(QDir().mkpath(folder));
        rig.store.settings.ResultsPath = folder;
        QFile old(folder + u"/old.txt"_qs);
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
        old.close();
        rig.start();
        rig.engine().AddCommentLine(1, u"rat 1"_qs);

        QStringList seen;
        {
            const ModalAnswers answers([&](QWidget* modal) {
                if (auto* files = qobject_cast<QFileDialog*>(modal)) {
                    QCOMPARE(files->parentWidget(), &rig.little());
                    seen << u"file dialog"_qs;
                    if (seen.size() > 1) {
                        files->reject();
                        return;
                    }
                    // The name typed over the dated one offered.
                    auto* name = files->findChild<QLineEdit*>(u"fileNameEdit"_qs);
                    QVERIFY(name);
                    name->setText(u"old.txt"_qs);
                    QMetaObject::invokeMethod(files, "accept");
                } else if (auto* question = qobject_cast<QuestionWindow*>(modal)) {
                    seen << u"question"_qs;
                    QCOMPARE(question->focusWidget(), question->noButton());
                    QTest::keyClick(question->focusWidget(), Qt::Key_Return);
                } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                    seen << box->text();
                    box->done(QMessageBox::Yes);
                }
            });
            rig.engine().SaveRecord();
        }
        QCOMPARE(seen, (QStringList{u"file dialog"_qs, u"question"_qs, u"file dialog"_qs}));
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("old"));
    }

    // The command-list file dialogs open over the modal window that asks for them (the editor), not
    // beneath it over the launcher they were made for.
    void listFileDialogsBelongToTheOpenEditor() {
        // The file dialogs are made for launcher, and editor.open shows the editor window-modal.
        // The 20 ms timer rejects whatever file dialog is active and notes its parent. Both
        // choosers therefore return an empty path, and each parent must be the editor.
        QWidget launcher;
        CommandListFileDialogs dialogs(&launcher);
        QDialog editor;
        editor.open();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        QList<QWidget*> owners;
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&] {
            if (auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                owners << files->parentWidget();
                files->reject();
            }
        });
        answer.start(20);
        QVERIFY(dialogs.ChooseCommandListToLoad(QDir::tempPath()).isEmpty());
        QVERIFY(dialogs.ChooseCommandListToSave(QDir::tempPath()).isEmpty());
        QCOMPARE(owners, (QList<QWidget*>{&editor, &editor}));
    }
};

// A full QApplication main, because these tests show widgets.
QTEST_MAIN(TestRecordingWindows)
#include "tst_recording_windows.moc"
