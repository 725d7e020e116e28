#pragma once

#include <QDialog>

class DialogsOnTop;
class EventPump;
class KeyboardState;
class LanguageFile;
class QLineEdit;
class QListWidget;
class QPushButton;
class RecentComments;
class Skin;
struct SettingsStore;

// The comments dialog asked before each animal: a free text for the animal's "Reset" line, with the
// comments typed earlier in this program run to pick from. exec() answers 11 Ok, 0 Cancel, -1 save the
// record and end the run (offered only while there is unsaved data).
class CommentsDialog final : public QDialog {
    Q_OBJECT
public:
    enum Result { Ok = 11, Cancel = 0, SaveAndExit = -1 };

    struct Ports {
        RecentComments& recent;
        SettingsStore& store;
        KeyboardState& keyboard;
        EventPump& pump;
        LanguageFile& language;
        const Skin& skin;
        DialogsOnTop& dialogsOnTop;
    };

    CommentsDialog(Ports ports, bool unsaved, QWidget* parent = nullptr);

    QString Comment() const;
    QLineEdit& textBox() { return *m_text; }
    QListWidget& recentList() { return *m_list; }
    QPushButton& saveAndExitButton() { return *m_saveAndExit; }

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void accept() override;
    void reject() override;

    Ports m_ports;
    QLineEdit* m_text;
    QListWidget* m_list;
    QPushButton* m_saveAndExit;
};
