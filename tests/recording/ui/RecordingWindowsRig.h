/*
 * Builds the recording windows over fakes for UI tests. The rig owns the settings, the command
 * list, a fake clock, keyboard, player and sound device, and hands them all to RecordingWindows as
 * ports. Tests drive a run with start, move the clock with at and poll keys with tick, then read
 * the engine's log lines. The clock moves only when a test moves it, and at measures from the time
 * that start recorded.
 */
#pragma once

#include "FakeSoundDevice.h"
#include "RecordingFakes.h"

#include "Command.h"
#include "DialogServices.h"
#include "DialogsOnTop.h"
#include "KeyPoll.h"
#include "Lang.h"
#include "RecordingEngine.h"
#include "RecordingWindow.h"
#include "RecordingWindows.h"
#include "RunCompanions.h"
#include "SettingsStore.h"
#include "Skin.h"
#include "SoundService.h"
#include "UrgentTimers.h"

#include <QDir>
#include <QTemporaryDir>

#include <functional>
#include <memory>

// The program's other windows as the recording calls them: the options and the editor run what a test
// gives them, there is no player.
struct FakeCompanions final : RunCompanions {
    // Runs inside EditCommandList and EditOptions, while the dialog would be open; a test uses it
    // to hold a key down during the dialog.
    std::function<void()> whileEditing;
    // Always reports a chosen list, so no chooser appears.
    RunDialogs::ChooserResult ChooseCommandList() override { return RunDialogs::Chosen; }
    void EditCommandList() override { Edit(); }
    void EditOptions() override { Edit(); }
    void RestoreLauncher() override {}
    void OpenPlayerConnection() override {}
    void ClosePlayerConnection() override {}
    void OpenVideo() override {}
    void StartPlayer() override {}
    void FollowPlayer() override {}
    void ShowPlayerWindow() override {}

private:
    void Edit() {
        if (whileEditing)
            whileEditing();
    }
};

// Reports no urgent timer and draws nothing, so the recording window never shows the overlay.
struct FakeUrgentTimers final : UrgentTimers {
    void UpdateTimers() override {}
    bool HasUrgentTimer() const override { return false; }
    void DrawUrgentOverlay(QPainter&) override {}
};

// The recording windows over fakes, in temporary folders, with the commands A "run" (duration) and
// S "sit" (toggle). A run starts without chooser, comments dialog or press-Enter panel unless a test
// switches them on.
struct RecordingWindowsRig {
    // Holds the config, docs and program folders; only program is created, before the language
    // file is built on it.
    QTemporaryDir dir;
    SettingsStore store;
    CommandList commands;
    FakeClock clock;
    FakeKeyboard keyboard;
    FakePlayer player;
    FakeSoundDevice device;
    SoundService sound{device};
    FakeLauncher launcher;
    FakeTimerTable timerTable;
    FakeUrgentTimers urgentTimers;
    FakeCompanions companions;
    Skin skin{Skin::BuiltIn::Kestrelog};
    std::unique_ptr<LanguageFile> language;
    DialogsOnTop dialogsOnTop;
    QtEventPump pump;
    // The parent is found through little(), which goes through windows; windows is assigned only
    // at the end of the constructor.
    MessageBoxNotifier notifier{skin, [this]() -> QWidget* { return &little(); }};
    std::unique_ptr<SkinnedQuestionBox> questions;
    // Declared after the fakes and services it is given, so it is destroyed before them.
    std::unique_ptr<RecordingWindows> windows;
    // Clock reading taken by start; at() counts from it.
    double countStart = 0;

    RecordingWindowsRig() {
        store.folders = {dir.filePath(u"config"_qs), dir.filePath(u"docs"_qs), dir.filePath(u"program"_qs)};
        QDir().mkpath(dir.filePath(u"program"_qs));
        Settings& s = store.settings;
        s.EnterOnStart = 0;
        s.AskForPreset = 0;
        s.AskForComments = 0;
        s.KeysOnScroll = 0;
        s.KestrelogNoHelp = 0;
        s.WindowLeft = 0;
        s.WindowTop = 0;
        // Command fields are narrow integers, hence the casts. userCount 2 marks both commands as
        // the user's, and BuildPolledList is called only once the list is complete.
        auto add = [this](int code, const QString& name, const QString& comment, int duration, int toggle) {
            Command c;
            c.code = static_cast<std::int16_t>(code);
            c.name = name;
            c.comment = comment;
            c.duration = static_cast<std::uint8_t>(duration);
            c.toggle = static_cast<std::uint8_t>(toggle);
            commands.commands.append(c);
        };
        add('A', u"run"_qs, u"бежит"_qs, 1, 0);
        add('S', u"sit"_qs, u"сидит"_qs, 0, 1);
        commands.userCount = 2;
        commands.listTitle = u"open field"_qs;
        BuildPolledList(commands);
        language = std::make_unique<LanguageFile>(dir.filePath(u"program"_qs));
        questions =
            std::make_unique<SkinnedQuestionBox>(*language, skin, [this]() -> QWidget* { return &little(); });
        // Built last, from references to everything above.
        windows = std::make_unique<RecordingWindows>(RecordingWindowsPorts{
            store, commands, *language, skin, clock, keyboard, player, sound, launcher, timerTable,
            urgentTimers, companions, pump, notifier, *questions, dialogsOnTop});
    }

    RecordingEngine& engine() { return windows->engine(); }
    RecordingWindow& little() { return windows->recordingWindow(); }
    const QList<QString>& lines() { return engine().log().lines(); }

    void start() {
        engine().StartRecording();
        countStart = clock.monotonic;
    }
    // Advances the fake clock by the difference, so afterwards it reads countStart + t: with the
    // clock at countStart + 2, at(5) advances it 3 seconds.
    void at(double t) { clock.advance(countStart + t - clock.monotonic); }
    // One key poll, as the poll timer would run it.
    void tick() { windows->keyPoll().KeyTick(); }
};
