#pragma once

#include <QDialog>

class DialogsOnTop;
class EventPump;
class ImageButton;
class KeyboardState;
class LanguageFile;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QStackedWidget;
class Skin;
struct SettingsStore;

// What the options change at once, outside the settings record: the recording window's size, the
// background window, the sound.
class OptionsEffects {
public:
    virtual ~OptionsEffects() = default;
    // The recording window takes the size of the setting WindowSize now.
    virtual void ApplyWindowSize() = 0;
    // The background window is loaded (a recording run is open).
    virtual bool BackgroundLoaded() const = 0;
    virtual void ShowBackgroundFull() = 0;
    virtual void ShowBackgroundStrip() = 0;
    // The window the sound belongs to from now on; a new owner closes the sound opened before.
    virtual void SetSoundOwner(QWidget* owner) = 0;
    // The sound file played once: opened, or rewound when it is the one open.
    virtual void PlaySound(const QString& path) = 0;
    // The open dialog for a sound file; empty when cancelled.
    virtual QString ChooseSoundFile(QWidget* owner, const QString& startFolder) = 0;
};

struct OptionsDialogPorts {
    SettingsStore& store;
    LanguageFile& language;
    const Skin& skin;
    KeyboardState& keyboard;
    EventPump& pump;
    OptionsEffects& effects;
    DialogsOnTop& dialogsOnTop;
};

// The recording options in five pages. Ok takes the controls into the settings record; the window size
// and the sound file take effect when chosen, the background window is previewed and Cancel undoes that.
class OptionsDialog final : public QDialog {
    Q_OBJECT
public:
    static constexpr int kPageCount = 5;

    explicit OptionsDialog(OptionsDialogPorts ports, QWidget* parent = nullptr);

    QListWidget& optionsList() { return *m_list; }
    QStackedWidget& pages() { return *m_pages; }
    QLabel& description() { return *m_description; }
    QCheckBox& Check(const QString& name);
    QRadioButton& sizeChoice(int number);
    QLineEdit& timeText() { return *m_timeText; }
    QLabel& soundName() { return *m_soundName; }
    ImageButton& playButton() { return *m_play; }
    ImageButton& openButton() { return *m_open; }

    void ShowPage(int index);
    void ChooseSoundFile();

    void accept() override;
    void reject() override;
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* GeneralPage();
    QWidget* SizePage();
    QWidget* LimitPage();
    QWidget* ProcessPage();
    QWidget* HelpPage();
    QCheckBox* AddCheck(const char* name, const char* tag, const char* text, QWidget* page);
    void ApplyColours();
    void LoadControls();
    void UpdateLimitControls();
    void SizeChosen(int number);

    OptionsDialogPorts m_ports;
    QListWidget* m_list;
    QStackedWidget* m_pages;
    QLabel* m_description;
    QButtonGroup* m_sizes = nullptr;
    QLineEdit* m_timeText = nullptr;
    QLabel* m_soundName = nullptr;
    ImageButton* m_play = nullptr;
    ImageButton* m_open = nullptr;
    QWidget* m_limitPage = nullptr;
    bool m_loading = false;
};

// The open dialog for the time limit's sound: wave files first, all files second, existing files only.
QString OpenSoundFileDialog(QWidget* owner, const QString& startFolder);
