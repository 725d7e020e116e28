#pragma once

#include <cstdint>
#include <functional>

class RecordingEngine;
class SoundService;
class TimerTableWindow;

// Ends an animal's count automatically after the time limit of the options, with an optional sound.
// The check runs only while an animal is counted: not while the run waits for Enter, while a dialog or
// the inline comment box is up (the stop waits until it closes, and still writes the limit as the end),
// and never a second time in one count.
class TimeLimitCheck {
public:
    // newAnimal: the recording window's new-animal button; soundWindow: the window the sound belongs to.
    TimeLimitCheck(RecordingEngine& engine, SoundService& sound, TimerTableWindow& timerTable,
                   std::function<void()> newAnimal, std::uintptr_t soundWindow);

    // A new count starts: the sound may play and the count may be stopped again.
    void CountRestarted();
    // Called after every update of the clock.
    void CheckTimeLimit();

    bool limitSoundPlayed() const { return m_limitSoundPlayed; }
    bool limitStopDone() const { return m_limitStopDone; }

private:
    RecordingEngine& m_engine;
    SoundService& m_sound;
    TimerTableWindow& m_timerTable;
    std::function<void()> m_newAnimal;
    std::uintptr_t m_soundWindow;
    bool m_limitSoundPlayed = false;
    bool m_limitStopDone = false;
};
