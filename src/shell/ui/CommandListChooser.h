#pragma once

#include <QDialog>
#include <QTimer>

#include <functional>

class DialogsOnTop;
class EventPump;
class ImageButton;
class KeyboardState;
class LanguageFile;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class Skin;
struct CommandList;
struct SettingsStore;

struct CommandListChooserPorts {
    CommandList& commands;
    SettingsStore& store;
    LanguageFile& language;
    const Skin& skin;
    KeyboardState& keyboard;
    EventPump& pump;
    DialogsOnTop& dialogsOnTop;
    // Opens the command-list editor modally over the chooser.
    std::function<void(QWidget* owner)> editCommandList;
};

// The command-list chooser asked before a recording: one of the lists of the command-list folder is
// picked with the mouse or the arrow keys, Enter loads it and goes on (1), Esc abandons the start (-1). F4 or
// the keys button opens the editor.
class CommandListChooser final : public QDialog {
    Q_OBJECT
public:
    enum Result { Chosen = 1, Cancelled = -1 };

    explicit CommandListChooser(CommandListChooserPorts ports, QWidget* parent = nullptr);

    QListWidget& presetList() { return *m_presetList; }
    QLabel& presetName() { return *m_presetName; }
    QPushButton& okButton() { return *m_ok; }
    QPushButton& cancelButton() { return *m_cancel; }
    ImageButton& editKeysButton() { return *m_editKeys; }

    // The F4 watch of the 50 ms timer.
    void WatchF4();
    void EditKeys();

    void accept() override;
    void reject() override;
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void BuildControls();
    void FillList();
    void Selected();
    const QListWidgetItem* SelectedEntry() const;

    CommandListChooserPorts m_ports;
    QLabel* m_presetName;
    QListWidget* m_presetList;
    ImageButton* m_editKeys;
    QPushButton* m_cancel;
    QPushButton* m_ok;
    QTimer m_timer;
};
