#pragma once

#include "Translator.h"

#include <QString>

class CommandListFileChooser;
class Notifier;
class QuestionBox;
struct CommandList;
struct SettingsStore;

// The fields of the command being written or changed in the command-list editor.
struct CommandFields {
    int code = 0; // the key captured; 0 when none
    QString name;
    QString comment;
    bool duration = false;
    bool toggle = false;
    bool stopOther = false;
};

// The rules of the command-list editor, without its widgets. It edits the one current list directly:
// adding, changing and deleting commands, taking ready-made lists of the command-list folder or a file,
// saving. The command whose fields are shown is written back when another is chosen or the list is
// kept. Ok keeps the list (saving it when changed); Cancel reloads the file the editor opened with.
class CommandListEditor {
public:
    struct Ports {
        CommandList& commands;
        SettingsStore& store;
        CommandListFileChooser& files;
        Notifier& notifier;
        QuestionBox& questions;
        Translator translate = BuiltInText;
    };

    explicit CommandListEditor(Ports ports);

    // Opening: the ready-made list of the folder that the current list comes from, when there is one,
    // is read again from its file. readyMade is that list's name, empty when none.
    void Open(const QString& readyMade);
    // Replaces the list by the ready-made list of that name in the command-list folder.
    void LoadReadyMade(const QString& name);

    const CommandFields& fields() const { return m_fields; }
    // 1-based number of the command the fields show; 0 while they describe a new command.
    int editedIndex() const { return m_editedIndex; }
    bool commandEdited() const { return m_commandEdited; }
    bool listChanged() const { return m_listChanged; }
    const CommandList& commands() const;

    // The user's changes to the fields. Duration and toggle exclude each other.
    void CaptureKey(int code);
    void SetName(const QString& name);
    void SetComment(const QString& comment);
    void SetDuration(bool on);
    void SetToggle(bool on);
    void SetStopOther(bool on);
    void setTitle(const QString& title);

    enum class AddResult { Added, NeedsKey, NeedsName };
    // The fields as a new command at the end of the user's commands; the fields are emptied.
    AddResult AddCommand();
    // Writes back the edited command, then shows command row (0-based; none when out of range).
    void SelectCommand(int row);
    // The shown command's changes go into the list.
    void SaveChanges();
    void DeleteCommand(int row);
    void ClearList();
    // A ready-made list chosen: unsaved changes are offered for saving first. An empty name keeps the list.
    void ChooseReadyMade(const QString& name);
    void LoadFromFile();
    void SaveList();

    // Ok: the changes are kept, and saved when the list changed.
    void Accept();
    // Cancel: the list goes back to the file the editor opened with.
    void Cancel();

private:
    void ClearFields();
    void FieldChanged();

    Ports m_ports;
    CommandFields m_fields;
    int m_editedIndex = 0;
    bool m_commandEdited = false;
    bool m_listChanged = false;
    QString m_openingPath;
};
