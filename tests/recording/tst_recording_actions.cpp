/*
 * Checks RecordingKeyOf, which takes a key code, its modifiers and whether the comment box is
 * taking text, and returns a RecordingKey with an action, a button, and whether the key is handled
 * or typed. keys_data lists one row per case, and keys feeds each row to the function and compares
 * the result field by field.
 */
#include "RecordingActions.h"

#include <QTest>

// These declarations let the two types serve as QTest data columns and be read back by QFETCH.
Q_DECLARE_METATYPE(RecordingKey::Action)
Q_DECLARE_METATYPE(RecordingButton)

// The recording window's keys: what each does, which go no further, which the comment box types.
class TestRecordingActions : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void keys_data() {
        using A = RecordingKey::Action;
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("typing");
        QTest::addColumn<A>("action");
        QTest::addColumn<RecordingButton>("button");
        QTest::addColumn<bool>("handled");
        QTest::addColumn<bool>("typed");
        // Modifiers are carried as int in the table and turned back into Qt::KeyboardModifiers in
        // keys().
        const int none = Qt::NoModifier;
        // Filler for rows whose action is not PressButton; keys() only compares the button for
        // PressButton.
        const RecordingButton any = RecordingButton::OpenVideo;
        QTest::newRow("Backspace") << int(Qt::Key_Backspace) << none << false << A::DeleteLastEvent << any
                                   << true << false;
        // While the comment box takes text, Backspace has no action, is not handled and goes into
        // the text.
        QTest::newRow("Backspace typed")
            << int(Qt::Key_Backspace) << none << true << A::None << any << false << true;
        QTest::newRow("Delete") << int(Qt::Key_Delete) << none << false << A::DeleteChosenEvent << any << true
                                << false;
        QTest::newRow("Alt+Delete") << int(Qt::Key_Delete) << int(Qt::AltModifier) << false << A::PressButton
                                    << RecordingButton::ClearRecord << true << false;
        // Alt+Delete from the number pad still clears the record.
        QTest::newRow("Alt+Delete of the number pad")
            << int(Qt::Key_Delete) << int(Qt::AltModifier | Qt::KeypadModifier) << false << A::PressButton
            << RecordingButton::ClearRecord << true << false;
        // Adding Ctrl to Alt+Delete deletes the chosen event instead of clearing the record.
        QTest::newRow("Ctrl+Alt+Delete") << int(Qt::Key_Delete) << int(Qt::AltModifier | Qt::ControlModifier)
                                         << false << A::DeleteChosenEvent << any << true << false;
        // Space plays or pauses, but handled stays false, so the key is not stopped here.
        QTest::newRow("Space goes on")
            << int(Qt::Key_Space) << none << false << A::PlayPause << any << false << false;
        QTest::newRow("Space typed") << int(Qt::Key_Space) << none << true << A::None << any << false << true;
        // F1 and F5 keep their actions even while the comment box takes text.
        QTest::newRow("F1") << int(Qt::Key_F1) << none << true << A::ToggleHelp << any << true << false;
        QTest::newRow("F2") << int(Qt::Key_F2) << none << false << A::PressButton
                            << RecordingButton::SaveRecord << true << false;
        QTest::newRow("F4") << int(Qt::Key_F4) << none << false << A::PressButton
                            << RecordingButton::EditCommandList << true << false;
        QTest::newRow("F5") << int(Qt::Key_F5) << none << true << A::PressButton << RecordingButton::Minimize
                            << true << false;
        QTest::newRow("F6") << int(Qt::Key_F6) << none << false << A::PressButton << RecordingButton::Options
                            << true << false;
        QTest::newRow("F12") << int(Qt::Key_F12) << none << false << A::OpenCommentBox << any << true
                             << false;
        // With the box open, F12 has no action and counts as typed.
        QTest::newRow("F12 closes the box itself")
            << int(Qt::Key_F12) << none << true << A::None << any << false << true;
        // A plain command letter is neither handled nor typed.
        QTest::newRow("a command key") << int(Qt::Key_A) << none << false << A::None << any << false << false;
    }
    void keys() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, typing);
        QFETCH(RecordingKey::Action, action);
        QFETCH(RecordingButton, button);
        QFETCH(bool, handled);
        QFETCH(bool, typed);
        const RecordingKey result = RecordingKeyOf(key, Qt::KeyboardModifiers(modifiers), typing);
        QCOMPARE(result.action, action);
        // The button only means something when the action presses one.
        if (action == RecordingKey::Action::PressButton)
            QCOMPARE(result.button, button);
        QCOMPARE(result.handled, handled);
        QCOMPARE(result.typed, typed);
    }
};

QTEST_GUILESS_MAIN(TestRecordingActions)
#include "tst_recording_actions.moc"
