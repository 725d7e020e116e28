#pragma once

#include "RecentComments.h"
#include "RecordingView.h"
#include "RunDialogs.h"

#include <memory>

class BigWindow;
class Clock;
class DialogsOnTop;
class EventPump;
class KeyPoll;
class KeyboardState;
class LanguageFile;
class LauncherWindow;
class LittleWindow;
class Notifier;
class Player;
class RecordingEngine;
class RunCompanions;
class Skin;
class SoundService;
class TimerTableWindow;
class UrgentTimers;
struct CommandList;
struct SettingsStore;

// What a program hands in to run recordings.
struct RecordingWindowsPorts {
    SettingsStore& store;
    CommandList& commands;
    LanguageFile& language;
    const Skin& skin;
    Clock& clock;
    KeyboardState& keyboard;
    Player& player;
    SoundService& sound;
    LauncherWindow& launcher;
    TimerTableWindow& timerTable;
    UrgentTimers& urgentTimers;
    RunCompanions& companions;
    // The program's services: pending events, notices, questions, and whether its windows keep on top.
    EventPump& pump;
    Notifier& notifier;
    QuestionBox& questions;
    DialogsOnTop& dialogsOnTop;
};

// The recording tool of one program run: the engine with its key poll, the recording window (loaded
// from the start, hidden between runs) and the background window (loaded for each run). It is the
// engine's view and dialogs, and holds the recent comments.
class RecordingWindows final : public RecordingView, public RunDialogs {
public:
    explicit RecordingWindows(RecordingWindowsPorts ports);
    ~RecordingWindows() override;

    RecordingEngine& engine() { return *m_engine; }
    KeyPoll& keyPoll() { return *m_keyPoll; }
    LittleWindow& littleWindow() { return *m_little; }
    // Null while no run is open.
    BigWindow* bigWindow() { return m_big.get(); }
    RecentComments& recentComments() { return m_recentComments; }
    bool bigWindowLoaded() const { return m_big != nullptr; }

    // RecordingView
    void showEventLine(const QString& line) override;
    void removeEventRow(int n) override;
    void clearEventRows() override;
    void showKeyMarker(bool visible) override;
    void showCommandPressed(int k, bool down) override;
    void showCommandToggle(int k, bool on) override;
    void showAngle(int degrees) override;
    void showPressEnterPanel(const QString& nextComment) override;
    void hidePressEnterPanel() override;
    void switchTimeDisplayOn() override;
    void setVideoCaption(bool videoMode) override;
    void setKeyPollRunning(bool running) override;
    void setCheckTimerRunning(bool running) override;
    void showBackgroundWindow(bool full) override;
    void fillCommandPanel() override;
    void showHelpPanel() override;
    void showRecordingWindow() override;
    void abandonRun() override;
    void closeRun() override;
    void minimizeRun() override;
    void resumeRun() override;

    // RunDialogs
    ChooserResult chooseCommandList() override;
    CommentsResult askComments(bool unsaved, QString& comment) override;
    Answer askQuestion(const QString& text, Answer focus) override;
    QString chooseRecordFile(const QString& defaultName, const QString& startFolder) override;

private:
    void unloadBigWindow();

    RecordingWindowsPorts m_ports;
    RecentComments m_recentComments;
    std::unique_ptr<RecordingEngine> m_engine;
    std::unique_ptr<KeyPoll> m_keyPoll;
    std::unique_ptr<LittleWindow> m_little;
    std::unique_ptr<BigWindow> m_big;
};
