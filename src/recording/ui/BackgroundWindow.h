#pragma once

#include <QWidget>

class AnglePicture;
class CommandPanel;
class HelpPanel;
class ImageButton;
class QLabel;
class LanguageFile;
class RecordingEngine;
class Skin;
class UrgentTimers;
struct SettingsStore;

// The dark background behind the recording window during a run: the command list with its live colours,
// the hints, the timer table's most urgent timers and the angle arrow. With the option ShowBigWindow off
// it is a thin strip at the top of the screen and shows nothing.
class BackgroundWindow final : public QWidget {
    Q_OBJECT
public:
    BackgroundWindow(RecordingEngine& engine, SettingsStore& store, LanguageFile& language, const Skin& skin,
                     UrgentTimers& urgentTimers);

    void ShowFull();
    void ShowStrip();
    void ShowCommandsInfo();
    void ShowKeyPress(int k, bool down);
    void ShowKeyState(int k, bool on);
    void DrawArrow();
    void SetAnglePictureShown(bool shown);
    void ShowHelpPanel();
    void ToggleHelpPanel();
    // The timer panel shows and redraws while a timer is urgent, and hides otherwise. It keeps clear of
    // the recording window (its frame on the screen), which stays on top of everything.
    void ShowUrgentTimers(bool urgent, const QRect& recordingFrame);
    // A line at the top while the desktop shows no keys to the program.
    void ShowKeysHidden(bool hidden);

    CommandPanel& commandPanel() { return *m_commands; }
    HelpPanel& helpPanel() { return *m_help; }
    AnglePicture& anglePicture() { return *m_angle; }
    QWidget& timerPanel() { return *m_timerPanel; }

Q_SIGNALS:
    // A click on the background: the recording window comes back to the front.
    void BackgroundClicked();
    void activated();
    // A help image stands for the recording window's button n (6 editor, 8 save).
    void RecordingButtonClicked(int n);
    void TimerTableClicked();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildTimerPanel();
    void PlaceTimerPanel(const QRect& covered);
    bool Full() const;

    RecordingEngine& m_engine;
    SettingsStore& m_store;
    LanguageFile& m_language;
    const Skin& m_skin;
    UrgentTimers& m_urgentTimers;
    CommandPanel* m_commands;
    HelpPanel* m_help;
    AnglePicture* m_angle;
    QWidget* m_timerPanel = nullptr;
    QLabel* m_keysHidden;
    QWidget* m_timerDrawing = nullptr;
    ImageButton* m_horaplex = nullptr;
};
