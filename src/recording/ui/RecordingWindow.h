#pragma once

#include "RecordingActions.h"

#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

class DialogsOnTop;
class BackgroundWindow;
class CommandStrip;
class CommentBox;
class EventTableModel;
class ImageButton;
class KeyPoll;
class KeyboardState;
class Player;
class LanguageFile;
class LauncherState;
class PressEnterPanel;
class QKeyEvent;
class QLabel;
class QTableView;
class RecordingEngine;
class RunCompanions;
class Skin;
class SoundService;
class TimeLimitCheck;
class TimerTableWindow;
class UrgentTimers;
struct SettingsStore;

// What the recording window works with.
struct RecordingWindowPorts {
    RecordingEngine& engine;
    KeyPoll& keyPoll;
    SettingsStore& store;
    LanguageFile& language;
    const Skin& skin;
    KeyboardState& keyboard;
    Player& player;
    RunCompanions& companions;
    LauncherState& launcher;
    TimerTableWindow& timerTable;
    UrgentTimers& urgentTimers;
    SoundService& sound;
    DialogsOnTop& dialogsOnTop; // set while the run's windows and dialogs keep above everything
};

// The small always-on-top window of a recording run: the event table, the clock of the count, the strip
// of command buttons, the press-Enter panel and the inline comment box. Its three timers drive the run:
// the 50 ms key poll, the 200 ms clock and time-limit check, the 200 ms player and timer-table update.
class RecordingWindow final : public QWidget {
    Q_OBJECT
public:
    explicit RecordingWindow(RecordingWindowPorts ports);
    ~RecordingWindow() override;

    // The background window while it is loaded (null otherwise).
    void SetBackgroundWindow(BackgroundWindow* big) { m_backgroundWindow = big; }

    // A button of the strip or the help panel pressed and let go.
    void ButtonDOWN(RecordingButton button);
    void ButtonUP(RecordingButton button);

    // The engine's view of the event table.
    void ShowEventLine();
    void RemoveEventRow(int n);
    void ClearEventRows();
    void ShowKeyMarker(bool visible);
    void ShowPressEnterPanel(const QString& nextComment);
    void HidePressEnterPanel();
    void SetVideoCaption(bool videoMode);
    // A word about the player beside the clock; empty hides it.
    void ShowPlayerNotice(const QString& notice);
    // Keys not seen outweighs what the player has to say; the player's word comes back after.
    void ShowKeysHidden(bool hidden);
    void SetKeyPollRunning(bool running);
    void SetCheckTimerRunning(bool running);
    // A new count: the clock shows again and the time limit may strike again.
    void CountRestarted();

    void ShowVideoPanel();
    void HideVideoPanel();
    void ShowAngleWindow();
    void HideAngleWindow();
    void SetTimeLimitLabel();
    void OpenCommentBox();
    // Sizes the window by the option WindowSize and keeps it on the screen.
    void SizeByOption();
    // Closing a run: the position goes to the settings, the clock reads "00:00", the window hides.
    void ExitReg();

    // For the owner and tests.
    QTableView& eventTable() { return *m_table; }
    EventTableModel& eventModel() { return *m_model; }
    CommandStrip& commandStrip() { return *m_strip; }
    QLabel& timeLabel() { return *m_timeLabel; }
    QLabel& playerNotice() { return *m_playerNotice; }
    CommentBox& commentBox() { return *m_commentBox; }
    PressEnterPanel& pressEnterPanel() { return *m_pressEnter; }
    QWidget& infoWindow() { return *m_info; }
    QWidget& keyMarker() { return *m_keyMarker; }
    TimeLimitCheck& timeLimit() { return *m_timeLimit; }
    bool timeDisplayOn() const { return m_timeDisplayOn; }
    QTimer& keyTimer() { return m_keyTimer; }
    QTimer& checkTimer() { return m_checkTimer; }
    QTimer& screenTimer() { return m_screenTimer; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    void ApplyColours();
    void FilterKeysOf(QWidget& widget);
    bool KeyReleased(const QKeyEvent& event);
    bool KeyPressed(const QKeyEvent& event);
    void SetTimeDisplay(bool on);
    void SetStripHeight(int height);
    void LayOut();
    void SelectRow(int n);
    void CloseCommentBox(bool accepted);
    void ToggleHelpPanel();
    void KeyTick();
    void CheckTick();
    void ScreenTick();
    void RunModal(const std::function<void()>& dialog);
    double Dpi() const;
    QString tr(const char* key, const QString& text) const;

    RecordingWindowPorts m_ports;
    BackgroundWindow* m_backgroundWindow = nullptr;
    std::unique_ptr<TimeLimitCheck> m_timeLimit;
    EventTableModel* m_model = nullptr;
    QTableView* m_table = nullptr;
    QWidget* m_info = nullptr;
    ImageButton* m_helpButton = nullptr;
    QWidget* m_keyMarker = nullptr;
    QLabel* m_timeLabel = nullptr;
    QLabel* m_playerNotice = nullptr;
    CommandStrip* m_strip = nullptr;
    PressEnterPanel* m_pressEnter = nullptr;
    CommentBox* m_commentBox = nullptr;
    QTimer m_keyTimer;
    QTimer m_checkTimer;
    QTimer m_screenTimer;
    int m_stripHeight = 40;
    int m_frameStep = 0; // player command repeated while a frame-step button is held
    bool m_timeDisplayOn = true;
    QString m_playerNoticeText;
    bool m_keysHidden = false;
    bool m_placed = false; // moved to its stored position once; from then on it stays where it is
    bool m_showsTable = true;
    float m_commentTime = 0;
    const QKeyEvent* m_lastKey = nullptr;
    quint64 m_lastKeyTime = 0;
    int m_lastKeyType = 0;
};
