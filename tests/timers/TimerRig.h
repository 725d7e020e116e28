#pragma once

// A timer table on a fake clock, with a sound device, a question box and a window view that write down
// what they are asked.

#include "FakeClock.h"
#include "QuestionBox.h"
#include "SoundDevice.h"
#include "SoundService.h"
#include "TimerTable.h"
#include "TimerTableView.h"

#include <QStringList>

#include <functional>

struct PlayCounter final : SoundDevice {
    int plays = 0;
    bool open(const QString&) override { return true; }
    void SeekToStart() override {}
    void Play() override { ++plays; }
    void close() override {}
};

struct ScriptedQuestions final : QuestionBox {
    Answer answer = QuestionBox::No;
    QStringList asked;
    QList<Answer> defaults;
    // What the user does while the question is shown.
    std::function<void()> onAsk;
    Answer AskQuestion(const QString& text, Answer focus) override {
        asked << text;
        if (onAsk)
            onAsk();
        defaults << focus;
        return answer;
    }
};

struct ViewLog final : TimerTableView {
    QStringList calls;
    void DrawStoppedCell(int record) override { calls << QStringLiteral("stopped %1").arg(record); }
    void EraseCell(int record) override { calls << QStringLiteral("erase %1").arg(record); }
    void ColumnsGrown() override { calls << QStringLiteral("grown"); }
};

struct TimerRig {
    FakeClock clock;
    PlayCounter device;
    SoundService sound{device};
    ScriptedQuestions questions;
    TimerTable table{
        TimerTablePorts{clock, sound, questions, BuiltInText, [] { return QDate(2026, 12, 21); }}};

    TimerRig() { table.PrepareTimerTable(); }

    // Ticks of the recording window's screen timer over that many seconds.
    void run(double seconds, double tick = 0.2) {
        for (double t = 0; t < seconds - 1e-9; t += tick) {
            clock.advance(tick);
            table.UpdateTimers();
        }
    }
    TimerState state(int record) const { return table.Record(record).state; }
};
