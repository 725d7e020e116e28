/*
 * Exercises the command-list editor, the command-list chooser and the options dialog through a
 * fresh ShellRig per test. The fake keyboard stands in for held keys, and scripted question and
 * message answers stand in for the user. Most tests call a dialog's slots directly and then
 * compare the rig's command list, settings or saved key files. The Enter tests instead show the
 * dialog, walk the focus with Tab and press Return, so they need an active window. choosePorts and
 * optionsPorts bundle the rig's members into each dialog's ports.
 */
#include "ShellRig.h"

#include "ButtonKeyboard.h"
#include "ImageButton.h"
#include "IniFile.h"
#include "KeyNames.h"
#include "OptionsDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTest>
#include <QTreeWidget>

namespace {

// Selecting all first makes the typed text replace the field's content rather than join it.
void typeInto(QLineEdit& field, const QString& text) {
    field.selectAll();
    QTest::keyClicks(&field, text);
}

// Holds the given key codes on the fake keyboard only while CaptureKey reads it, then lets them
// go, so no later step sees a key stuck down.
void capture(CommandListEditorDialog& keys, ShellRig& rig, std::initializer_list<int> down) {
    for (int code : down)
        rig.keyboard.press(code);
    keys.CaptureKey();
    for (int code : down)
        rig.keyboard.release(code);
}

// Reads the name of command n from a saved key file; n is padded to two digits, so n = 1 reads the
// entry Key01 / name.
QString nameInFile(const QString& file, int n) {
    return IniFile(file).value(QStringLiteral("Key%1").arg(n, 2, 10, QLatin1Char('0')),
                               QStringLiteral("name"));
}

// Shows the dialog and walks the focus to the button with Tab (or Shift+Tab), as a keyboard user does.
bool tabTo(QDialog& dialog, QWidget& target, Qt::Key key = Qt::Key_Tab) {
    // Gives up at once if the window does not become active.
    dialog.show();
    if (!QTest::qWaitForWindowActive(&dialog))
        return false;
    // At most 40 steps; while nothing has focus, the key goes to the dialog itself. The return
    // value tells whether the target was reached.
    for (int i = 0; i < 40 && QApplication::focusWidget() != &target; ++i)
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &dialog, key);
    return QApplication::focusWidget() == &target;
}

void pressEnterOnFocus() {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

// Finds a button by its exact text; a missing button aborts the whole test run through qFatal.
QPushButton& buttonNamed(QWidget& window, const QString& text) {
    for (QPushButton* b : window.findChildren<QPushButton*>())
        if (b->text() == text)
            return *b;
    qFatal("no button %s", qPrintable(text));
}

} // namespace

class TestShellDialogs : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Installed once on the application object before any test, so every dialog below is made with
    // it in place.
    void initTestCase() { InstallButtonKeyboard(*qApp); }

    // --- command-list editor ---

    void keyCaptureTakesLowestCodeDown_data() {
        // The captured key is the lowest code held: with 65 and 16 both down, the capture is 16.
        // The edited column says whether the capture counts as an edit, and for 113 it stays
        // false.
        QTest::addColumn<QList<int>>("down");
        QTest::addColumn<int>("captured");
        QTest::addColumn<bool>("edited");
        QTest::newRow("A") << QList<int>{65} << 65 << true;
        QTest::newRow("Shift held with A") << QList<int>{65, 16} << 16 << true;
        QTest::newRow("F2 has no name") << QList<int>{113} << 113 << false;
    }
    void keyCaptureTakesLowestCodeDown() {
        QFETCH(QList<int>, down);
        QFETCH(int, captured);
        QFETCH(bool, edited);
        ShellRig rig;
        auto keys = rig.editor();
        for (int code : down)
            rig.keyboard.press(code);
        // A key pressed in the key field is captured whatever key the event names.
        QTest::keyClick(&keys->commandKey(), Qt::Key_A);
        QCOMPARE(keys->capturedKey(), captured);
        QCOMPARE(keys->commandKey().text(), KeyName(captured));
        QCOMPARE(keys->commandEdited(), edited);
    }

    // The key field captures keys, but Enter and Esc still answer Ok and Cancel and Tab moves on.
    void keyFieldLeavesDialogKeysToTheDialog_data() {
        // code is the key code held on the fake keyboard while the Qt key is clicked. A result of
        // 0 for Tab is the value of a dialog that was never closed.
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<int>("result");
        QTest::newRow("Esc") << int(Qt::Key_Escape) << 27 << true << int(QDialog::Rejected);
        QTest::newRow("Enter") << int(Qt::Key_Return) << 13 << true << int(QDialog::Accepted);
        QTest::newRow("Tab") << int(Qt::Key_Tab) << 9 << false << 0;
    }
    void keyFieldLeavesDialogKeysToTheDialog() {
        QFETCH(int, key);
        QFETCH(int, code);
        QFETCH(bool, closed);
        QFETCH(int, result);
        ShellRig rig;
        auto keys = rig.editor();
        keys->show();
        keys->commandKey().setFocus();
        // onPump is set to release the key, and the key is released again after the click, so it
        // is up by the end either way.
        rig.keyboard.press(code);
        rig.pump.onPump = [&rig, code] { rig.keyboard.release(code); };
        QTest::keyClick(&keys->commandKey(), Qt::Key(key));
        rig.keyboard.release(code);
        // None of the three keys may be captured or shown in the field.
        QCOMPARE(keys->capturedKey(), 0);
        QVERIFY(keys->commandKey().text().isEmpty());
        QCOMPARE(keys->isHidden(), closed);
        QCOMPARE(keys->result(), result);
        if (!closed)
            QVERIFY(keys->focusWidget() != &keys->commandKey());
    }

    void labelFieldRefusesEighthCharacter() {
        ShellRig rig;
        auto keys = rig.editor();
        // Eight characters are typed and the field keeps the first seven.
        QTest::keyClicks(&keys->commandName(), QStringLiteral("abcdefgh"));
        QCOMPARE(keys->commandName().text(), QStringLiteral("abcdefg"));
    }

    void addingNeedsKeyAndLabel() {
        ShellRig rig;
        auto keys = rig.editor();
        // ClearList empties the list, so the command count starts at 0.
        keys->ClearList();
        QString message;
        // The answer is armed before each AddCommand, and message receives the notice's text.
        AnswerNextMessageBox(QMessageBox::Ok, &message);
        keys->AddCommand();
        QCOMPARE(message, QStringLiteral("Необходимо определить клавишу"));
        capture(*keys, rig, {65});
        AnswerNextMessageBox(QMessageBox::Ok, &message);
        keys->AddCommand();
        QCOMPARE(message, QStringLiteral("Необходимо назначить клавише метку"));
        // Neither refused attempt added a command.
        QCOMPARE(rig.commands.userCount, 0);
    }

    void addSelectAndCommitEdits() {
        ShellRig rig;
        auto keys = rig.editor();
        keys->ClearList();
        // Both commands get key 65, which shows as A in the lines below.
        for (const char* label : {"run", "dig"}) {
            capture(*keys, rig, {65}); // the same key twice is accepted
            typeInto(keys->commandName(), QString::fromLatin1(label));
            keys->commandDuration().setChecked(true);
            keys->AddCommand();
        }
        QCOMPARE(rig.commands.userCount, 2);
        // A line is the key name, the label and a third field (empty here), joined by tabs. Tree
        // row 0 holds command(1), because commands are numbered from 1.
        QCOMPARE(keys->CommandLine(0), QStringLiteral("A\trun\t"));
        QCOMPARE(keys->CommandLine(1), QStringLiteral("A\tdig\t"));
        QCOMPARE(keys->commandName().text(), QString());
        QVERIFY(keys->listChanged());

        keys->commandList().setCurrentItem(keys->commandList().topLevelItem(0));
        QCOMPARE(keys->commandName().text(), QStringLiteral("run"));
        // Filling the fields from a selected command does not count as an edit.
        QVERIFY(!keys->commandEdited());
        typeInto(keys->commandName(), QStringLiteral("walk"));
        // Ticking toggle is expected to clear the duration tick and show the stop-other check.
        keys->commandToggle().setChecked(true);
        QVERIFY(!keys->commandDuration().isChecked());
        QVERIFY(keys->checkStopOther().isVisibleTo(keys.get()));
        // Selecting another command stores the edits in the first.
        keys->commandList().setCurrentItem(keys->commandList().topLevelItem(1));
        // Command 1 now holds the edits (name walk, toggle 1, duration 0), while the fields
        // already show command 2.
        QCOMPARE(rig.commands.command(1).name, QStringLiteral("walk"));
        QCOMPARE(rig.commands.command(1).toggle, 1);
        QCOMPARE(rig.commands.command(1).duration, 0);
        QCOMPARE(keys->commandName().text(), QStringLiteral("dig"));
    }

    void saveListDropsPendingFieldEdit() {
        ShellRig rig;
        rig.load(kOpenField);
        auto keys = rig.editor();
        keys->commandList().setCurrentItem(keys->commandList().topLevelItem(0));
        // The name field is changed, but the change is not committed to the command before the
        // save.
        typeInto(keys->commandName(), QStringLiteral("rennen"));
        keys->SaveList();
        // Both the file and the list keep the old name, and the save clears the changed flag.
        QCOMPARE(nameInFile(rig.keyFile(kOpenField), 1), QStringLiteral("бег"));
        QCOMPARE(rig.commands.command(1).name, QStringLiteral("бег"));
        QVERIFY(!keys->listChanged());
    }

    void deleteSelectsTheLineInItsPlace() {
        ShellRig rig;
        rig.load(kForcedSwim);
        auto keys = rig.editor();
        QTreeWidget& list = keys->commandList();
        // The sample holds four commands, so row 3 is the last one.
        list.setCurrentItem(list.topLevelItem(3));
        // A Delete key release removes the row. Three commands remain, and the selection moves up
        // to row 2, the new last row.
        QTest::keyRelease(&list, Qt::Key_Delete);
        QCOMPARE(rig.commands.userCount, 3);
        QCOMPARE(list.indexOfTopLevelItem(list.currentItem()), 2);
        list.setCurrentItem(list.topLevelItem(0));
        // Deleting row 0 keeps the selection at 0, which now holds the former second line.
        keys->DeleteSelectedCommand();
        QCOMPARE(keys->CommandLine(0), QStringLiteral("P\tплав\tАктивное плавание"));
        QCOMPARE(list.indexOfTopLevelItem(list.currentItem()), 0);
        keys->DeleteSelectedCommand();
        keys->DeleteSelectedCommand();
        QCOMPARE(rig.commands.userCount, 0);
        // With the list empty, no row is current.
        QVERIFY(!list.currentItem());
        QVERIFY(keys->listChanged());
    }

    void cancelRestoresTheFileOrKeepsANewList() {
        ShellRig rig;
        rig.load(kForcedSwim);
        {
            // The first block cancels a deletion on a list loaded from a file; the dialog is
            // destroyed at the block's end.
            auto keys = rig.editor();
            keys->commandList().setCurrentItem(keys->commandList().topLevelItem(0));
            keys->DeleteSelectedCommand();
            keys->reject();
        }
        // The count is back to the file's four, and the on-top state is off once the editor is
        // gone.
        QCOMPARE(rig.commands.userCount, 4);
        QVERIFY(!rig.dialogsOnTop.on());
        // A list with no file: cancelling keeps the command added in the editor.
        rig.commands = CommandList{};
        {
            auto keys = rig.editor();
            keys->ClearList();
            capture(*keys, rig, {90});
            typeInto(keys->commandName(), QStringLiteral("zz"));
            keys->AddCommand();
            keys->reject();
        }
        QCOMPARE(rig.commands.userCount, 1);
        QCOMPARE(rig.commands.command(1).name, QStringLiteral("zz"));
    }

    void openingShowsTheFileOfTheCurrentList() {
        ShellRig rig;
        rig.load(kForcedSwim);
        // The in-memory list drops its first command (4 to 3), while the file keeps all four.
        rig.commands.commands.removeFirst();
        --rig.commands.userCount;
        auto keys = rig.editor();
        // Opening the editor reads the list back from its file, so the count is four again and the
        // preset list selects that file's name.
        QCOMPARE(rig.commands.userCount, 4);
        QCOMPARE(keys->commandList().topLevelItemCount(), 4);
        QCOMPARE(keys->presetList().currentItem()->text(), kForcedSwim);
        QVERIFY(!keys->listChanged());
    }

    void readyMadeListAfterAChange_data() {
        QTest::addColumn<bool>("saveFirst");
        QTest::newRow("No: the change is lost") << false;
        QTest::newRow("Yes: saved, then replaced") << true;
    }
    void readyMadeListAfterAChange() {
        QFETCH(bool, saveFirst);
        ShellRig rig;
        rig.load(kForcedSwim);
        auto keys = rig.editor();
        keys->commandList().setCurrentItem(keys->commandList().topLevelItem(0));
        keys->DeleteSelectedCommand();
        // One scripted answer: Yes saves the changed list before the switch, and No drops the
        // change.
        rig.questions.answers = {saveFirst ? QuestionBox::Yes : QuestionBox::No};
        QListWidget& presets = keys->presetList();
        // Picks the kOpenField row by its name, so the test does not depend on row order.
        keys->ReadyMadeList(presets.row(presets.findItems(kOpenField, Qt::MatchExactly).constFirst()));
        QCOMPARE(rig.questions.asked,
                 QStringList{u"Изменения в текущем списке клавиш не сохранены. Сохранить их сейчас?"_qs});
        QCOMPARE(rig.commands.listTitle, kOpenField);
        QCOMPARE(rig.commands.userCount, 7);
        QCOMPARE(keys->presetTitle().text(), kOpenField);
        // After the deletion three commands are left, so a saved file has no Key04 code. An
        // unsaved file still holds the original fourth command.
        QCOMPARE(IniFile(rig.keyFile(kForcedSwim)).value(u"Key04"_qs, u"code"_qs).isEmpty(), saveFirst);
    }

    void okAfterTitleChangeSavesANewFile() {
        ShellRig rig;
        rig.load(kForcedSwim);
        auto keys = rig.editor();
        // A new title alone marks the list changed.
        keys->presetTitle().setText(QStringLiteral("Плавание 2"));
        QVERIFY(keys->listChanged());
        keys->okButton().click();
        QCOMPARE(keys->result(), int(QDialog::Accepted));
        // Ok writes a new file under the new title and leaves the old file in place; the single
        // notice reports the save.
        QVERIFY(QFile::exists(rig.keyFile(kForcedSwim)));
        QCOMPARE(nameInFile(rig.keyFile(QStringLiteral("Плавание 2")), 1), QStringLiteral("иммоб"));
        QCOMPARE(rig.notifier.notices, QStringList{QStringLiteral("Сохранено")});
        // The polled list is rebuilt: the user commands come first, then the keys without a command.
        QVERIFY(rig.commands.polledCount() > rig.commands.userCount);
    }

    void positionIsRemembered() {
        ShellRig rig;
        // In these numbers the stored position is fifteen times the pixel position, so 150 and 90
        // place the editor at (10, 6).
        rig.store.settings.KeysWindowLeft = 150;
        rig.store.settings.KeysWindowTop = 90;
        auto keys = rig.editor();
        // The on-top state is on while the editor is open.
        QVERIFY(rig.dialogsOnTop.on());
        QCOMPARE(keys->pos(), QPoint(10, 6));
        keys->move(200, 120);
        // Cancelling still stores the position: (200, 120) times 15 gives 3000 and 1800.
        keys->reject();
        QCOMPARE(rig.store.settings.KeysWindowLeft, 3000.0f);
        QCOMPARE(rig.store.settings.KeysWindowTop, 1800.0f);
    }

    // --- command-list chooser ---

    void chooserOffersTheLastList_data() {
        QTest::addColumn<QString>("lastPreset");
        QTest::addColumn<QString>("shown");
        // The last list is matched ignoring letter case. A name with no file shows the no-list
        // text instead.
        QTest::newRow("other letter case") << QStringLiteral("открытое ПОЛЕ") << kOpenField;
        QTest::newRow("no such file")
            << QStringLiteral("Лабиринт") << QStringLiteral("Список команд не выбран");
    }
    void chooserOffersTheLastList() {
        QFETCH(QString, lastPreset);
        QFETCH(QString, shown);
        ShellRig rig;
        rig.store.settings.LastKeyPreset = lastPreset;
        CommandListChooser chooser(choosePorts(rig, nullptr));
        QCOMPARE(chooser.presetName().text(), shown);
    }

    void chooserOkLoadsTheSelectedList() {
        ShellRig rig;
        CommandListChooser chooser(choosePorts(rig, nullptr));
        // On opening, no row is selected, even when one is current.
        QVERIFY(!chooser.presetList().currentItem() || !chooser.presetList().currentItem()->isSelected());
        // Rows are sorted by name, so row 1 is kForcedSwim.
        chooser.presetList().setCurrentRow(1);
        QCOMPARE(chooser.presetName().text(), kForcedSwim);
        chooser.okButton().click();
        // The chooser returns 1 for Ok (and -1 for Esc in the tests below). It loads the four
        // commands and remembers the list as the last one.
        QCOMPARE(chooser.result(), 1);
        QCOMPARE(rig.commands.userCount, 4);
        QCOMPARE(rig.store.settings.LastKeyPreset, kForcedSwim);
        QVERIFY(!rig.dialogsOnTop.on());
    }

    void chooserLoadsAListWithUpperCaseExtension() {
        // Lists copied from Windows often carry ".KEY": listed, selected as the last list, loaded whole.
        ShellRig rig;
        // The sample is renamed to the upper-case extension before the chooser scans the folder.
        const QString upper = rig.store.settings.KeyPath + u'/' + kForcedSwim + u".KEY"_qs;
        QVERIFY(QFile::rename(rig.keyFile(kForcedSwim), upper));
        rig.store.settings.LastKeyPreset = kForcedSwim;
        CommandListChooser chooser(choosePorts(rig, nullptr));
        QCOMPARE(chooser.presetName().text(), kForcedSwim);
        chooser.okButton().click();
        QCOMPARE(chooser.result(), 1);
        // The loaded path keeps the file's own extension.
        QCOMPARE(rig.commands.listPath, upper);
        QCOMPARE(rig.commands.userCount, 4);
        QCOMPARE(rig.store.settings.LastKeyPreset, kForcedSwim);
    }

    void chooserEnterWithoutSelectionKeepsTheList() {
        ShellRig rig;
        rig.load(kForcedSwim);
        // An unknown last list means no row is offered, although a list is already loaded.
        rig.store.settings.LastKeyPreset = QStringLiteral("Лабиринт");
        CommandListChooser chooser(choosePorts(rig, nullptr));
        // Accepting with no row chosen still returns 1 and leaves the loaded list as it was.
        chooser.accept();
        QCOMPARE(chooser.result(), 1);
        QCOMPARE(rig.commands.listTitle, kForcedSwim);
        CommandListChooser again(choosePorts(rig, nullptr));
        // Esc returns -1.
        QTest::keyClick(&again, Qt::Key_Escape);
        QCOMPARE(again.result(), -1);
    }

    // As after a recovered run: no list in use and none offered. Enter must not start a count without
    // commands; the chooser stays until a list is picked.
    void chooserWithoutAnyListWaitsForOne() {
        ShellRig rig;
        CommandListChooser chooser(choosePorts(rig, nullptr));
        chooser.show();
        QVERIFY(QTest::qWaitForWindowActive(&chooser));
        // Enter with nothing chosen neither closes the chooser nor sets a result.
        pressEnterOnFocus();
        QVERIFY(chooser.isVisible());
        QCOMPARE(chooser.result(), 0);
        QCOMPARE(chooser.presetName().text(), QStringLiteral("Список команд не выбран"));
        // Down selects the first row, and Enter then loads it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        pressEnterOnFocus();
        QCOMPARE(chooser.result(), 1);
        QVERIFY(rig.commands.userCount > 0);
    }

    // The list is sorted by name: "Открытое поле" first, "Принудительное плавание" second.
    void chooserTakesThePickedList_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("mouse click") << QStringLiteral("mouse");
        QTest::newRow("arrow key") << QStringLiteral("down");
        QTest::newRow("double click") << QStringLiteral("double");
    }
    void chooserTakesThePickedList() {
        QFETCH(QString, how);
        ShellRig rig;
        rig.store.settings.LastKeyPreset = kOpenField;
        CommandListChooser chooser(choosePorts(rig, nullptr));
        chooser.show();
        QVERIFY(QTest::qWaitForWindowActive(&chooser));
        QCOMPARE(chooser.presetName().text(), kOpenField);
        QListWidget& list = chooser.presetList();
        // Row 1 is kForcedSwim; the last list, kOpenField, is row 0.
        const QRect row = list.visualItemRect(list.item(1));
        if (how == u"mouse")
            QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, row.center());
        else if (how == u"double") {
            // A first click, then the second press that the system reports as a double click.
            QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, row.center());
            QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, row.center());
        } else
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(chooser.presetName().text(), kForcedSwim);
        // A single click or Down moves the focus to Ok, where Enter accepts. The double click
        // accepts on its own.
        if (how != u"double") {
            QCOMPARE(QApplication::focusWidget(), &chooser.okButton());
            pressEnterOnFocus();
        }
        QCOMPARE(chooser.result(), 1);
        QCOMPARE(rig.commands.listTitle, kForcedSwim);
        QCOMPARE(rig.store.settings.LastKeyPreset, kForcedSwim);
    }

    // --- Enter on a focused button presses that button ---

    void enterOnChooserExitLeaves_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Tab") << int(Qt::Key_Tab);
        QTest::newRow("Shift+Tab") << int(Qt::Key_Backtab);
    }
    void enterOnChooserExitLeaves() {
        QFETCH(int, key);
        ShellRig rig;
        CommandListChooser chooser(choosePorts(rig, nullptr));
        // Cancel is reached from either direction, and Enter on it returns -1.
        QVERIFY(tabTo(chooser, chooser.cancelButton(), Qt::Key(key)));
        pressEnterOnFocus();
        QCOMPARE(chooser.result(), -1);
    }

    void enterOnEditorCancelKeepsTheFile() {
        ShellRig rig;
        rig.load(kForcedSwim);
        auto keys = rig.editor();
        keys->commandList().setCurrentItem(keys->commandList().topLevelItem(0));
        keys->DeleteSelectedCommand();
        // The deletion exists only in memory. Enter on Cancel must leave the file's fourth command
        // in place and show no notice.
        QVERIFY(tabTo(*keys, keys->cancelButton()));
        pressEnterOnFocus();
        QCOMPARE(keys->result(), int(QDialog::Rejected));
        QVERIFY(!IniFile(rig.keyFile(kForcedSwim)).value(u"Key04"_qs, u"code"_qs).isEmpty());
        QVERIFY(rig.notifier.notices.isEmpty());
    }

    void enterOnEditorAddKeepsTheEditorOpen() {
        ShellRig rig;
        auto keys = rig.editor();
        keys->ClearList();
        capture(*keys, rig, {90});
        typeInto(keys->commandName(), QStringLiteral("zz"));
        // Enter on Add adds the command but neither closes the editor nor sets a result.
        QVERIFY(tabTo(*keys, keys->addButton()));
        pressEnterOnFocus();
        QVERIFY(keys->isVisible());
        QCOMPARE(keys->result(), 0);
        QCOMPARE(rig.commands.userCount, 1);
    }

    void enterOnOptionsCancelDropsTheChanges() {
        ShellRig rig;
        FakeEffects effects;
        OptionsDialog options(optionsPorts(rig, effects));
        options.ShowPage(0);
        // The untick must not reach the settings: after Cancel, AskForComments still reads 1.
        options.Check(u"AskForCommentsCheck"_qs).setChecked(false);
        QVERIFY(tabTo(options, buttonNamed(options, QStringLiteral("Отмена"))));
        pressEnterOnFocus();
        QCOMPARE(options.result(), int(QDialog::Rejected));
        QCOMPARE(rig.store.settings.AskForComments, 1);
    }

    void chooserF4OpensTheEditorAndListsItsNewList() {
        ShellRig rig;
        int opened = 0;
        // The edit hook stands in for the editor. It counts openings and saves the current list
        // under the new title Новый.
        CommandListChooser chooser(choosePorts(rig, [&](QWidget*) {
            ++opened;
            rig.commands.listTitle = QStringLiteral("Новый");
            SaveCommandList(rig.commands, rig.store.settings, rig.files, rig.notifier, BuiltInText);
        }));
        // Polled before F4 is pressed, so nothing opens.
        chooser.WatchF4();
        QCOMPARE(opened, 0);
        // F4 goes down and up before the next poll, and the poll is expected to catch it once.
        rig.keyboard.press(115);
        rig.keyboard.release(115);
        chooser.WatchF4();
        QCOMPARE(opened, 1);
        // The chooser rescans and shows three lists: the two samples plus the new one, which is
        // shown as chosen.
        QCOMPARE(chooser.presetList().count(), 3);
        QCOMPARE(chooser.presetName().text(), QStringLiteral("Новый"));
    }

    // --- options ---

    void optionsOpenOnTheLastPage_data() {
        QTest::addColumn<int>("lastOptions");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("description");
        // A stored page within range opens that page. 7 is out of range and falls back to page 0.
        QTest::newRow("hints") << 4 << 4 << QStringLiteral("Включение / выключение подсказок");
        QTest::newRow("out of range") << 7 << 0 << QStringLiteral("Общие настройки программы");
    }
    void optionsOpenOnTheLastPage() {
        QFETCH(int, lastOptions);
        QFETCH(int, page);
        QFETCH(QString, description);
        ShellRig rig;
        FakeEffects effects;
        // LastOptions holds a byte, hence the cast.
        rig.store.settings.LastOptions = static_cast<std::uint8_t>(lastOptions);
        OptionsDialog options(optionsPorts(rig, effects));
        QCOMPARE(options.pages().currentIndex(), page);
        QCOMPARE(options.description().text(), description);
        // Picking another page stores it at once, before Ok.
        options.optionsList().setCurrentRow(2);
        QCOMPARE(rig.store.settings.LastOptions, 2);
    }

    void timeLimitControlsFollowTheTicks() {
        ShellRig rig;
        FakeEffects effects;
        // With Limit set, the time field shows on opening.
        rig.store.settings.Limit = 1;
        OptionsDialog options(optionsPorts(rig, effects));
        options.ShowPage(2);
        QCheckBox& limited = options.Check(u"CheckLimited"_qs);
        QCheckBox& sound = options.Check(u"LimitAction0"_qs);
        // The sound name shows only while the sound action is ticked.
        QVERIFY(options.timeText().isVisibleTo(&options));
        QVERIFY(!options.soundName().isVisibleTo(&options));
        sound.setChecked(true);
        QVERIFY(options.soundName().isVisibleTo(&options) && options.playButton().isEnabled());
        // Unticking the limit hides the time field, the sound action and its name, and disables
        // the open button. Ticking it again brings the sound name back, because the sound action
        // is still ticked.
        limited.setChecked(false);
        QVERIFY(!options.timeText().isVisibleTo(&options) && !sound.isVisibleTo(&options));
        QVERIFY(!options.soundName().isVisibleTo(&options) && !options.openButton().isEnabled());
        limited.setChecked(true);
        QVERIFY(options.soundName().isVisibleTo(&options));
    }

    void okStoresTheControls_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<float>("seconds");
        // Worked values: 1:30 gives 90 s, 1:00:00 gives 3600 s, 10 мин gives 600 s, and text with
        // no digits gives 0.
        QTest::newRow("mm:ss") << QStringLiteral("1:30") << 90.0f;
        QTest::newRow("h:mm:ss") << QStringLiteral("1:00:00") << 3600.0f;
        QTest::newRow("minutes") << QStringLiteral("10 мин") << 600.0f;
        QTest::newRow("letters only") << QStringLiteral("abc") << 0.0f;
    }
    void okStoresTheControls() {
        QFETCH(QString, typed);
        QFETCH(float, seconds);
        ShellRig rig;
        FakeEffects effects;
        OptionsDialog options(optionsPorts(rig, effects));
        // The time field opens at 01:00.
        QCOMPARE(options.timeText().text(), QStringLiteral("01:00"));
        options.Check(u"CheckLimited"_qs).setChecked(true);
        options.timeText().setText(typed);
        // RegHelp is stored inverted: unticked gives KestrelogNoHelp 1, while HoraplexNoHelp stays
        // 0.
        options.Check(u"RegHelp"_qs).setChecked(false);
        options.Check(u"AskForCommentsCheck"_qs).setChecked(false);
        QCheckBox& inputDevices = options.Check(u"InputDevicesCheck"_qs);
        // The input-device check opens unticked.
        QVERIFY(!inputDevices.isChecked());
        inputDevices.setChecked(true);
        options.accept();
        const Settings& s = rig.store.settings;
        QCOMPARE(s.ReadInputDevices, 1);
        QCOMPARE(s.Limit, 1);
        QCOMPARE(s.LimitTime, seconds);
        QCOMPARE(s.KestrelogNoHelp, 1);
        QCOMPARE(s.HoraplexNoHelp, 0);
        QCOMPARE(s.AskForComments, 0);
        // AskForPreset is not touched here and stays 1.
        QCOMPARE(s.AskForPreset, 1);
    }

    void windowSizeStaysAfterCancel() {
        ShellRig rig;
        FakeEffects effects;
        rig.store.settings.WindowSize = 9;
        OptionsDialog options(optionsPorts(rig, effects));
        // Opening pulls the out-of-range 9 back to 1, and choice 5 is not shown.
        QCOMPARE(rig.store.settings.WindowSize, 1);
        QVERIFY(options.sizeChoice(1).isChecked());
        QVERIFY(!options.sizeChoice(5).isVisibleTo(&options));
        // A size choice is applied and stored at once; by then the log holds two size calls in
        // all.
        options.sizeChoice(2).click();
        QCOMPARE(rig.store.settings.WindowSize, 2);
        QCOMPARE(effects.calls, (QStringList{u"size"_qs, u"size"_qs}));
        // Cancel does not undo the size.
        options.reject();
        QCOMPARE(rig.store.settings.WindowSize, 2);
    }

    void backgroundPreviewIsUndoneByCancel() {
        ShellRig rig;
        FakeEffects effects;
        effects.loaded = true;
        rig.store.settings.ShowBigWindow = 0;
        OptionsDialog options(optionsPorts(rig, effects));
        // The log is cleared, so only the preview calls remain.
        effects.calls.clear();
        // Ticking previews the full background but leaves the setting at 0.
        options.Check(u"ShowBigWindowCheck"_qs).click();
        QCOMPARE(effects.calls, QStringList{u"full"_qs});
        QCOMPARE(rig.store.settings.ShowBigWindow, 0);
        // Cancel undoes the preview by going back to the strip.
        options.reject();
        QCOMPARE(effects.calls, (QStringList{u"full"_qs, u"strip"_qs}));
    }

    // The dialog owns the sound from its opening on, so a second test only rewinds the open file.
    void testSoundKeepsItsOwner() {
        ShellRig rig;
        FakeEffects effects;
        rig.store.settings.Limit = 1;
        rig.store.settings.SoundLimit = 1;
        rig.store.settings.SoundFileName = u"bell.wav"_qs;
        OptionsDialog options(optionsPorts(rig, effects));
        // The dialog sets itself as the sound owner once, on construction.
        QCOMPARE(effects.soundOwners, QList<QWidget*>{&options});
        effects.calls.clear();
        // Each click plays the file again without setting the owner anew.
        for (int i = 0; i < 2; ++i)
            QTest::mouseClick(&options.playButton(), Qt::LeftButton);
        QCOMPARE(effects.calls, (QStringList{u"play bell.wav"_qs, u"play bell.wav"_qs}));
        QCOMPARE(effects.soundOwners, QList<QWidget*>{&options});
    }

    void optionsAtZeroAreCentred() {
        ShellRig rig;
        FakeEffects effects;
        // With a stored position of 0, 0, the dialog is expected to be centred on its screen,
        // within one pixel of rounding.
        rig.store.settings.OptionsWindowLeft = 0;
        rig.store.settings.OptionsWindowTop = 0;
        OptionsDialog options(optionsPorts(rig, effects));
        const QRect screen = options.screen()->geometry();
        QVERIFY(qAbs(options.geometry().center().x() - screen.center().x()) <= 1);
        QVERIFY(qAbs(options.geometry().center().y() - screen.center().y()) <= 1);
    }

private:
    static CommandListChooserPorts choosePorts(ShellRig& rig, std::function<void(QWidget*)> edit) {
        // A null edit hook is replaced by one that does nothing.
        return {rig.commands, rig.store, *rig.language,    rig.skin,
                rig.keyboard, rig.pump,  rig.dialogsOnTop, edit ? edit : [](QWidget*) {}};
    }
    static OptionsDialogPorts optionsPorts(ShellRig& rig, FakeEffects& effects) {
        return {rig.store, *rig.language, rig.skin, rig.keyboard, rig.pump, effects, rig.dialogsOnTop};
    }
};

QTEST_MAIN(TestShellDialogs)
#include "tst_shell_dialogs.moc"
