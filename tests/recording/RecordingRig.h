#pragma once

#include "RecordingFakes.h"

#include "Command.h"
#include "KeyPoll.h"
#include "RecordingEngine.h"
#include "SettingsStore.h"

#include <QDir>
#include <QTemporaryDir>

#include <memory>

// An engine with its key poll over fakes, in temporary folders, with four commands:
// A "run" (duration), S "sit" (toggle), D "dig" (toggle that stops others), F "fix" (point event).
struct RecordingRig {
    QTemporaryDir dir;
    SettingsStore store;
    CommandList commands;
    FakeClock clock;
    FakeKeyboard keyboard;
    FakePump pump;
    ViewLog view;
    ScriptedDialogs dialogs;
    NotifierLog notifier;
    FakePlayer player;
    FakeLauncher launcher;
    FakeTimerTable timerTable;
    std::unique_ptr<RecordingEngine> engine;
    std::unique_ptr<KeyPoll> poll;
    double countStart = 0;

    RecordingRig() {
        store.folders = {dir.filePath(u"config"_qs), dir.filePath(u"docs"_qs), dir.filePath(u"program"_qs)};
        Settings& s = store.settings;
        s.EnterOnStart = 0;
        s.AskForPreset = 0;
        s.AskForComments = 0;
        s.ResultsPath = dir.filePath(u"results"_qs);
        QDir().mkpath(s.ResultsPath);
        auto add = [this](int code, const char* name, int duration, int toggle, int stop) {
            Command c;
            c.code = static_cast<std::int16_t>(code);
            c.name = QString::fromUtf8(name);
            c.duration = static_cast<std::uint8_t>(duration);
            c.toggle = static_cast<std::uint8_t>(toggle);
            c.stopother = static_cast<std::uint8_t>(stop);
            commands.commands.append(c);
        };
        add('A', "run", 1, 0, 0);
        add('S', "sit", 0, 1, 0);
        add('D', "dig", 0, 1, 1);
        add('F', "fix", 0, 0, 0);
        commands.userCount = 4;
        BuildPolledList(commands);
        rebuild();
    }

    // A new engine over the same folders, as after a restart of the program.
    void rebuild() {
        poll.reset();
        engine = std::make_unique<RecordingEngine>(
            store, commands, RecordingPorts{clock, keyboard, pump, view, dialogs, notifier, player});
        poll = std::make_unique<KeyPoll>(*engine, keyboard, pump, view, launcher, timerTable);
    }

    void start() {
        engine->StartRecording();
        countStart = clock.monotonic;
    }
    // Moves the clock to t seconds after the start of the count.
    void at(double t) { clock.advance(countStart + t - clock.monotonic); }
    void tick() { poll->KeyTick(); }
    void press(int code) {
        keyboard.press(code);
        tick();
    }
    void release(int code) {
        keyboard.release(code);
        tick();
    }
    const QList<QString>& lines() const { return engine->log().lines(); }
    QList<QString> linesAfterReset() const { return lines().mid(1); }
};
