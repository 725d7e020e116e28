#pragma once

#include "RecentComments.h"
#include "RecordingView.h"
#include "RunDialogs.h"

#include <memory>

class BackgroundWindow;
class Clock;
class DialogsOnTop;
class EventPump;
class KeyPoll;
class KeyboardState;
class LanguageFile;
class LauncherState;
class RecordingWindow;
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
    LauncherState& launcher;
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
    RecordingWindow& recordingWindow() { return *m_recordingWindow; }
    // Null while no run is open.
    BackgroundWindow* backgroundWindow() { return m_backgroundWindow.get(); }
    RecentComments& recentComments() { return m_recentComments; }
    bool bigWindowLoaded() const { return m_backgroundWindow != nullptr; }

    // RecordingView
    void ShowEventLine(const QString& line) override;
    void RemoveEventRow(int n) override;
    void ClearEventRows() override;
    void ShowKeyMarker(bool visible) override;
    void ShowCommandPressed(int k, bool down) override;
    void ShowCommandToggle(int k, bool on) override;
    void ShowAngle(int degrees) override;
    void ShowPressEnterPanel(const QString& nextComment) override;
    void HidePressEnterPanel() override;
    void SwitchTimeDisplayOn() override;
    void SetVideoCaption(bool videoMode) override;
    void SetKeyPollRunning(bool running) override;
    void SetCheckTimerRunning(bool running) override;
    void ShowKeysHidden(bool hidden) override;
    void ShowBackgroundWindow(bool full) override;
    void FillCommandPanel() override;
    void ShowHelpPanel() override;
    void ShowRecordingWindow() override;
    void AbandonRun() override;
    void CloseRun() override;
    void MinimizeRun() override;
    void ResumeRun() override;

    // RunDialogs
    ChooserResult ChooseCommandList() override;
    CommentsResult AskComments(bool unsaved, QString& comment) override;
    Answer AskQuestion(const QString& text, Answer focus) override;
    QString ChooseRecordFile(const QString& defaultName, const QString& startFolder) override;

private:
    void UnloadBackgroundWindow();

    RecordingWindowsPorts m_ports;
    RecentComments m_recentComments;
    std::unique_ptr<RecordingEngine> m_engine;
    std::unique_ptr<KeyPoll> m_keyPoll;
    std::unique_ptr<RecordingWindow> m_recordingWindow;
    std::unique_ptr<BackgroundWindow> m_backgroundWindow;
};
