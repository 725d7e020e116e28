/*
 * Builds, per test, a throwaway folder tree and a key folder holding copies of the two sample
 * command lists, plus the fakes the command-list editor needs. All of these live in one object, so
 * they outlive the dialogs made from them. load() fills commands from a sample file, and editor()
 * wires every member into a new editor dialog, so whatever a test sets on the rig before that call
 * is what the dialog sees.
 */
#pragma once

#include "RecordingFakes.h"
#include "ShellFakes.h"

#include "Command.h"
#include "CommandListChooser.h"
#include "CommandListEditorDialog.h"
#include "DialogsOnTop.h"
#include "Lang.h"
#include "SettingsStore.h"
#include "Skin.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

// The names of the two sample lists; keyFile() turns a name into its file in the key folder.
inline const QString kOpenField = QStringLiteral("Открытое поле");
inline const QString kForcedSwim = QStringLiteral("Принудительное плавание");

// Temporary folders with the shipped sample lists in the command-list folder, a language file in the
// program folder, and fakes for the keyboard, the file dialogs and the notices.
struct ShellRig {
    // dir is declared first, so it already exists when the constructor builds paths from it.
    QTemporaryDir dir;
    SettingsStore store;
    CommandList commands;
    FakeKeyboard keyboard;
    FakePump pump;
    ScriptedFileChooser files;
    NotifierLog notifier;
    ScriptedQuestions questions;
    DialogsOnTop dialogsOnTop;
    Skin skin{Skin::BuiltIn::Kestrelog};
    std::unique_ptr<LanguageFile> language;

    ShellRig() {
        // The folders are config, docs and program under the temporary folder; only the program
        // folder and the key folder are created here.
        store.folders = {dir.filePath(u"config"_qs), dir.filePath(u"docs"_qs), dir.filePath(u"program"_qs)};
        QDir().mkpath(store.folders.programFolder);
        store.settings.KeyPath = dir.filePath(u"keys"_qs);
        QDir().mkpath(store.settings.KeyPath);
        for (const QString& name : {kOpenField, kForcedSwim})
            QFile::copy(QStringLiteral(KESTREL_SAMPLE_LISTS "/") + name + u".key"_qs, keyFile(name));
        // The language file is made last, after its program folder exists.
        language = std::make_unique<LanguageFile>(store.folders.programFolder);
    }

    QString keyFile(const QString& name) const { return store.settings.KeyPath + u'/' + name + u".key"_qs; }

    void load(const QString& name) { LoadCommandList(commands, keyFile(name), store.settings); }

    CommandListEditorDialogPorts keysPorts() {
        return {commands, store, *language, skin, keyboard, pump, files, notifier, questions, dialogsOnTop};
    }
    // Returned through unique_ptr so a test can end the dialog's life at the close of a block and
    // then check what it left in commands.
    std::unique_ptr<CommandListEditorDialog> editor() {
        return std::make_unique<CommandListEditorDialog>(keysPorts());
    }
};
