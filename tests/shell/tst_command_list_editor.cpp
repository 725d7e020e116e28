/*
 * Tests the command-list editor against real list files in a temporary folder. EditorRig writes
 * two lists into a keys folder, then empties the in-memory list and the notices, so each test
 * starts with nothing loaded. Fakes stand in for the user: the file choosers return empty paths,
 * and the question box replays scripted answers and records each question. Each test drives the
 * editor through Open, SelectCommand, the Set calls, AddCommand, DeleteCommand, Accept or Cancel
 * and ChooseReadyMade. It then checks the shared CommandList, what LoadCommandList reads back from
 * disk, and the notices.
 */
#include "RecordingFakes.h"

#include "Command.h"
#include "CommandListEditor.h"
#include "CommandListFiles.h"
#include "KeyNames.h"
#include "QuestionBox.h"
#include "SettingsStore.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Both choosers return an empty path, so saves and loads here get no path from a dialog; save
// relies on SaveCommandList succeeding anyway, which its QVERIFY checks.
struct NoFileDialogs final : CommandListFileChooser {
    QString ChooseCommandListToLoad(const QString&) override { return QString(); }
    QString ChooseCommandListToSave(const QString&) override { return QString(); }
};

struct ScriptedQuestions final : QuestionBox {
    QList<Answer> answers;
    QStringList asked;
    // Answers come out in the order scripted. Once the list is empty every question gets Escape,
    // as if dismissed, and the default answer passed in is ignored.
    Answer AskQuestion(const QString& text, Answer) override {
        asked.append(text);
        return answers.isEmpty() ? Answer::Escape : answers.takeFirst();
    }
};

// An editor over a command-list folder with two lists: "rats" (A run, S sit) and "mice" (M move).
struct EditorRig {
    // The folder is removed when the rig is destroyed, so lists written by one test never reach
    // another.
    QTemporaryDir dir;
    SettingsStore store;
    CommandList commands;
    NoFileDialogs files;
    NotifierLog notifier;
    ScriptedQuestions questions;
    // The editor is built from references to the five members above, so it must stay declared
    // after them; members are constructed in declaration order.
    CommandListEditor editor{{commands, store, files, notifier, questions}};

    EditorRig() {
        store.folders.programFolder = dir.path();
        store.settings.KeyPath = dir.filePath(u"keys"_qs);
        // mkpath creates the keys folder before the first save writes into it.
        QDir().mkpath(store.settings.KeyPath);
        save(u"rats"_qs, {{'A', u"run"_qs}, {'S', u"sit"_qs}});
        save(u"mice"_qs, {{'M', u"move"_qs}});
        // Reset after the two saves so that only editor.Open puts a list in memory.
        commands = CommandList{};
        // The two saves may post notices; clearing them lets a test compare only its own.
        notifier.notices.clear();
    }
    // userCount is the number of keys given; "rats" gets 2, with A at index 1 and S at index 2.
    void save(const QString& title, const QList<QPair<int, QString>>& keys) {
        commands = CommandList{};
        commands.listTitle = title;
        for (const auto& [code, name] : keys) {
            Command c;
            c.code = std::int16_t(code);
            c.name = name;
            commands.commands.append(c);
        }
        commands.userCount = int(keys.size());
        QVERIFY(SaveCommandList(commands, store.settings, files, notifier, BuiltInText));
    }
    // command(k) is 1-based and stops at userCount, so any commands after the user's ones are left
    // out.
    QStringList names() const {
        QStringList list;
        for (int k = 1; k <= commands.userCount; ++k)
            list.append(commands.command(k).name);
        return list;
    }
    // Reads into a separate list, so the rig's in-memory list is untouched; LoadCommandList
    // receives a local copy of the settings.
    QStringList namesOnDisk(const QString& title) {
        CommandList onDisk;
        Settings settings = store.settings;
        LoadCommandList(onDisk, store.settings.KeyPath + u'/' + title + u".key"_qs, settings);
        QStringList list;
        for (int k = 1; k <= onDisk.userCount; ++k)
            list.append(onDisk.command(k).name);
        return list;
    }
};

} // namespace

// The command-list editor's rules without its window: adding and changing commands, the change marks,
// what Ok and Cancel keep.
class TestCommandListEditor : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The key is checked before the name, so "dig" without a key gives NeedsKey. A name of only
    // spaces counts as missing. After Added the fields are cleared (code 0, empty name), so the
    // list is marked changed while the command is not.
    void addNeedsAKeyAndALabel() {
        EditorRig rig;
        CommandListEditor& editor = rig.editor;
        editor.Open(u"rats"_qs);
        QVERIFY(!editor.listChanged());
        editor.SetName(u"dig"_qs);
        QCOMPARE(editor.AddCommand(), CommandListEditor::AddResult::NeedsKey);
        editor.CaptureKey('D');
        editor.SetName(u"  "_qs);
        QCOMPARE(editor.AddCommand(), CommandListEditor::AddResult::NeedsName);
        editor.SetName(u"dig"_qs);
        editor.SetToggle(true);
        editor.SetDuration(true); // the two exclude each other
        QVERIFY(!editor.fields().toggle);
        QCOMPARE(editor.AddCommand(), CommandListEditor::AddResult::Added);
        QCOMPARE(rig.names(), (QStringList{"run", "sit", "dig"}));
        QCOMPARE(rig.commands.command(3).duration, std::uint8_t(1));
        QCOMPARE(editor.fields().code, 0);
        QVERIFY(editor.fields().name.isEmpty());
        QVERIFY(editor.listChanged());
        QVERIFY(!editor.commandEdited());
    }

    // SelectCommand takes a 0-based row and editedIndex is 1-based: row 0 edits index 1. Edits
    // stay in the fields until another row is chosen.
    void changesReachTheListWhenAnotherCommandIsChosen() {
        EditorRig rig;
        CommandListEditor& editor = rig.editor;
        editor.Open(u"rats"_qs);
        editor.SelectCommand(0);
        QCOMPARE(editor.editedIndex(), 1);
        QCOMPARE(editor.fields().name, u"run"_qs);
        QVERIFY(!editor.commandEdited());
        editor.SetName(u"walk"_qs);
        QVERIFY(editor.commandEdited());
        QCOMPARE(rig.names(), (QStringList{"run", "sit"}));
        editor.SelectCommand(1);
        QCOMPARE(rig.names(), (QStringList{"walk", "sit"}));
        QVERIFY(editor.listChanged());
        QCOMPARE(editor.fields().name, u"sit"_qs);

        // A deleted command's changes are not written into the command after it.
        editor.SetName(u"gone"_qs);
        // Row 1 holds "sit", whose fields were just set to "gone"; after the delete nothing is
        // left to receive them.
        editor.DeleteCommand(1);
        editor.SelectCommand(0);
        QCOMPARE(rig.names(), QStringList{"walk"});
    }

    // Cancel reloads "rats" from disk, undoing the delete. A second editor over the same rig
    // objects then saves through Accept, which writes the file and posts exactly one notice.
    void okSavesAChangedListCancelReadsTheFileAgain() {
        EditorRig rig;
        rig.editor.Open(u"rats"_qs);
        rig.editor.DeleteCommand(0);
        rig.editor.Cancel();
        QCOMPARE(rig.names(), (QStringList{"run", "sit"}));
        QVERIFY(rig.commands.polledCount() > rig.commands.userCount); // ready for a run

        CommandListEditor again({rig.commands, rig.store, rig.files, rig.notifier, rig.questions});
        again.Open(u"rats"_qs);
        again.SelectCommand(1);
        again.SetName(u"rest"_qs);
        again.Accept();
        QCOMPARE(rig.namesOnDisk(u"rats"_qs), (QStringList{"run", "rest"}));
        QCOMPARE(rig.notifier.notices, QStringList{u"Сохранено"_qs});
    }

    // Yes writes "rats" without "sit". No and Escape leave the file as saved. In every row the
    // editor still moves on to "mice" with no changes pending.
    void anotherListOffersToSaveTheChanges_data() {
        QTest::addColumn<QuestionBox::Answer>("answer");
        QTest::addColumn<QStringList>("ratsOnDisk");
        QTest::newRow("yes") << QuestionBox::Yes << QStringList{"run"};
        QTest::newRow("no") << QuestionBox::No << QStringList{"run", "sit"};
        QTest::newRow("Esc") << QuestionBox::Escape << QStringList{"run", "sit"};
    }
    void anotherListOffersToSaveTheChanges() {
        QFETCH(QuestionBox::Answer, answer);
        QFETCH(QStringList, ratsOnDisk);
        EditorRig rig;
        rig.editor.Open(u"rats"_qs);
        rig.editor.ChooseReadyMade(u"mice"_qs); // nothing changed: no question
        QVERIFY(rig.questions.asked.isEmpty());
        rig.editor.ChooseReadyMade(u"rats"_qs);
        // Deleting row 1 removes "sit" and marks the list changed, so the next switch must ask.
        rig.editor.DeleteCommand(1);
        rig.questions.answers = {answer};
        rig.editor.ChooseReadyMade(u"mice"_qs);
        QCOMPARE(rig.questions.asked.size(), 1);
        QCOMPARE(rig.names(), QStringList{"move"});
        QVERIFY(!rig.editor.listChanged());
        QCOMPARE(rig.namesOnDisk(u"rats"_qs), ratsOnDisk);
    }
};

QTEST_GUILESS_MAIN(TestCommandListEditor)
#include "tst_command_list_editor.moc"
