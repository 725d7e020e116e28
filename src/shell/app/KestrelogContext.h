#pragma once

#include "Command.h"
#include "DialogServices.h"
#include "DialogsOnTop.h"
#include "Lang.h"
#include "LauncherTools.h"
#include "OptionsDialog.h"
#include "ProgramWindows.h"
#include "QtClipboard.h"
#include "QtProcessLauncher.h"
#include "QtSoundDevice.h"
#include "RunCompanions.h"
#include "SettingsStore.h"
#include "Skin.h"
#include "SoundService.h"
#include "SystemClock.h"
#include "TabulorLink.h"
#include "TimerGrid.h"
#include "TimerTable.h"
#include "UrgentTimers.h"
#include "VideoPlayer.h"

#include <memory>

class CommandListFileDialogs;
class KeyboardState;
class PlayerSteps;
class PlayerStepsWindows;
class RecordingWindows;
class LauncherWindow;
class WindowFinder;

// Everything one run of Kestrelog holds: the settings, the language, the skin, the command list, the
// platform services and the windows, and the wiring between them. main() makes one; tests make their
// own with private folders.
class KestrelogContext final : public LauncherTools,
                               public RunCompanions,
                               public OptionsEffects,
                               public TimerTableWindow,
                               public UrgentTimers {
public:
    // executablePath: the running kestrelog; its folder holds tabulor, its data folder the shipped files.
    KestrelogContext(QString executablePath, std::unique_ptr<KeyboardState> keyboard,
                     std::unique_ptr<WindowFinder> windowFinder);
    ~KestrelogContext() override;

    LauncherWindow& launcher() { return *m_launcher; }
    // Null until the launcher has run the start-up.
    RecordingWindows* recording() { return m_recording.get(); }
    SettingsStore& store() { return m_store; }
    CommandList& commands() { return m_commands; }
    LanguageFile& language() { return m_language; }
    TabulorLink& tabulor() { return m_tabulor; }
    TimerTable& timers() { return m_timers; }
    // The program's services, for the windows and the models they serve.
    DialogsOnTop& dialogsOnTop() { return m_dialogsOnTop; }
    QuestionBox& questions() { return m_questions; }
    Notifier& notifier() { return m_notifier; }
    EventPump& pump() { return m_pump; }

    // LauncherTools
    void Initialise() override;
    bool RecordingLoaded() const override;
    bool RecordingWindowVisible() const override;
    void StartOrResumeRecording() override;
    void ExitRecording() override;
    void SetKeysActive(bool active) override;
    bool TimerTableActive() const override;
    void ShowTimerTable() override;
    bool ConfirmCloseTimerTable() override;
    bool TabulorRunning() override;
    void StartOrShowTabulor() override;
    void ShutDown() override;

    // RunCompanions
    RunDialogs::ChooserResult ChooseCommandList() override;
    void EditCommandList() override;
    void EditOptions() override;
    void RestoreLauncher() override;
    void OpenPlayerConnection() override;
    void ClosePlayerConnection() override;
    void OpenVideo() override;
    void StartPlayer() override;
    void FollowPlayer() override;
    void ShowPlayerWindow() override;

    // OptionsEffects
    void ApplyWindowSize() override;
    bool BackgroundLoaded() const override;
    void ShowBackgroundFull() override;
    void ShowBackgroundStrip() override;
    void SetSoundOwner(QWidget* owner) override;
    void PlaySound(const QString& path) override;
    QString ChooseSoundFile(QWidget* owner, const QString& startFolder) override;

    // TimerTableWindow
    bool isOpen() const override { return m_timers.TimerWindowOpen; }
    void ShowModal() override;

    // UrgentTimers
    void UpdateTimers() override { m_timers.UpdateTimers(); }
    bool HasUrgentTimer() const override;
    void DrawUrgentOverlay(QPainter& painter) override;

private:
    void ShowKeys(QWidget* owner);
    QWidget* DialogOwner();

    QString m_executablePath;
    SettingsStore m_store;
    LanguageFile m_language;
    Skin m_skin{Skin::BuiltIn::Kestrelog};
    CommandList m_commands;
    SystemClock m_clock;
    std::unique_ptr<KeyboardState> m_keyboard;
    std::unique_ptr<WindowFinder> m_windowFinder;
    QtProcessLauncher m_processLauncher;
    QtSoundDevice m_soundDevice;
    SoundService m_sound{m_soundDevice};
    VideoPlayer m_player{m_clock, m_processLauncher};
    DialogsOnTop m_dialogsOnTop;
    QtEventPump m_pump;
    MessageBoxNotifier m_notifier{m_skin, [this] { return DialogOwner(); }};
    SkinnedQuestionBox m_questions{m_language, m_skin, [this] { return DialogOwner(); }};
    // Lives for the whole run: its timers go on while the timer window is closed.
    TimerTable m_timers{
        TimerTablePorts{m_clock, m_sound, m_questions, [this](const QString& key, const QString& text) {
                            return m_language.Translate(key, text);
                        }}};
    // The timer window's view of the table: its scroll position and cell size outlive the window, and
    // the background window draws its urgent timers with the same cells.
    TimerGrid m_timerGrid{m_timers, m_skin, [this](const QString& key, const QString& text) {
                              return m_language.Translate(key, text);
                          }};
    QtClipboard m_clipboard;
    TabulorLink m_tabulor;
    std::unique_ptr<LauncherWindow> m_launcher;
    std::unique_ptr<CommandListFileDialogs> m_fileDialogs;
    std::unique_ptr<RecordingWindows> m_recording;
    std::unique_ptr<PlayerStepsWindows> m_playerWindows;
    std::unique_ptr<PlayerSteps> m_playerSteps;
};
