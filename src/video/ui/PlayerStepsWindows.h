#pragma once

#include "PlayerSteps.h"

class KeyboardState;
class RecordingWindow;
class RecordingEngine;
class DialogsOnTop;
class Skin;
struct SettingsStore;

// The player's steps as the recording window shows them: its caption while the player starts, its
// check timer, waits that keep the windows and timers going, the player location dialog and the
// program's own open-file dialog for a video. Command keys rest while a dialog is up, so nothing typed
// into it becomes an event, nor the key that closes it.
class PlayerStepsWindows final : public PlayerStepsView {
public:
    PlayerStepsWindows(RecordingWindow& window, RecordingEngine& engine, KeyboardState& keyboard,
                       SettingsStore& store, const Skin& skin, QString programFolder,
                       DialogsOnTop& dialogsOnTop, Translator translate);

    void SetLoadingCaption(const QString& caption) override;
    void SetCheckTimerRunning(bool running) override;
    void Wait(int ms) override;
    bool LocatePlayer(const QString& problem) override;
    QString AskVideoFile() override;
    void ShowPlayerNotice(const QString& notice) override;

private:
    RecordingWindow& m_window;
    RecordingEngine& m_engine;
    KeyboardState& m_keyboard;
    SettingsStore& m_store;
    const Skin& m_skin;
    QString m_programFolder;
    DialogsOnTop& m_dialogsOnTop;
    Translator m_translate;
};
