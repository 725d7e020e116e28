#pragma once

#include "CommandListEditor.h"

#include <QDialog>

class CommandListFileChooser;
class DialogsOnTop;
class EventPump;
class KeyboardState;
class LanguageFile;
class Notifier;
class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTreeWidget;
class QuestionBox;
class Skin;
struct CommandList;
struct SettingsStore;

// What the command-list editor works on and with.
struct CommandListEditorDialogPorts {
    CommandList& commands;
    SettingsStore& store;
    LanguageFile& language;
    const Skin& skin;
    KeyboardState& keyboard;
    EventPump& pump;
    CommandListFileChooser& files;
    Notifier& notifier;
    QuestionBox& questions;
    DialogsOnTop& dialogsOnTop;
};

// The command-list editor's window: binds its controls to a CommandListEditor, which holds the rules.
class CommandListEditorDialog final : public QDialog {
    Q_OBJECT
public:
    explicit CommandListEditorDialog(CommandListEditorDialogPorts ports, QWidget* parent = nullptr);

    // The controls, for the owner and tests.
    QLineEdit& presetTitle() { return *m_presetTitle; }
    QTreeWidget& commandList() { return *m_commandList; }
    QLineEdit& commandName() { return *m_commandName; }
    QLineEdit& commandKey() { return *m_commandKey; }
    QLineEdit& commandComment() { return *m_commandComment; }
    QCheckBox& commandDuration() { return *m_duration; }
    QCheckBox& commandToggle() { return *m_toggle; }
    QCheckBox& checkStopOther() { return *m_stopOther; }
    QPushButton& addButton() { return *m_add; }
    QPushButton& saveListButton() { return *m_saveList; }
    QPushButton& clearListButton() { return *m_clearList; }
    QPushButton& loadListButton() { return *m_loadList; }
    QListWidget& presetList() { return *m_presetList; }
    QPushButton& okButton() { return *m_ok; }
    QPushButton& cancelButton() { return *m_cancel; }

    int capturedKey() const { return m_editor.fields().code; }
    bool commandEdited() const { return m_editor.commandEdited(); }
    bool listChanged() const { return m_editor.listChanged(); }
    // A line of the command list as shown: key name, label and description separated by TABs.
    QString CommandLine(int row) const;

    // The key field's capture: the lowest key code that is down now.
    void CaptureKey();
    void AddCommand();
    void SelectCommand(int row);
    void DeleteSelectedCommand();
    void ClearList();
    void LoadListFromFile();
    // A ready-made list clicked (row of the preset list) or selected when the list is filled.
    void ReadyMadeList(int row);
    void SaveList();

    // Cancel and Esc: the list goes back to the file it was opened with.
    void reject() override;
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void ApplyColours();
    void ConnectControls();
    void RefreshCommandList(int selectRow = -1);
    // Fills the preset list; the current list's entry is selected (returned, -1 when none).
    int FillPresetList();
    void ShowTitle();
    // The editor's fields into the controls.
    void ShowFields();
    void OkClicked();

    CommandListEditorDialogPorts m_ports;
    CommandListEditor m_editor;
    QLineEdit* m_presetTitle;
    QTreeWidget* m_commandList;
    QPushButton* m_saveList;
    QPushButton* m_clearList;
    QPushButton* m_loadList;
    QLineEdit* m_commandName;
    QLineEdit* m_commandKey;
    QLineEdit* m_commandComment;
    QCheckBox* m_duration;
    QCheckBox* m_toggle;
    QCheckBox* m_stopOther;
    QPushButton* m_add;
    QListWidget* m_presetList;
    QPushButton* m_cancel;
    QPushButton* m_ok;

    bool m_filling = false; // fields are set by the window itself, not typed
};
