#include "TimeLimit.h"

#include "ProgramWindows.h"
#include "RecordingEngine.h"
#include "Settings.h"
#include "SoundService.h"

TimeLimitCheck::TimeLimitCheck(RecordingEngine& engine, SoundService& sound, TimerTableWindow& timerTable,
                               std::function<void()> newAnimal, std::uintptr_t soundWindow)
    : m_engine(engine), m_sound(sound), m_timerTable(timerTable), m_newAnimal(std::move(newAnimal)),
      m_soundWindow(soundWindow) {}

void TimeLimitCheck::CountRestarted() {
    m_limitSoundPlayed = false;
    m_limitStopDone = false;
}

void TimeLimitCheck::CheckTimeLimit() {
    const Settings& options = m_engine.settings();
    const RunState& state = m_engine.state();
    if (options.Limit != 1 || !state.countStarted || state.waitingForEnter)
        return;
    if (m_engine.Now() < options.LimitTime)
        return;
    // The sound tells the user the time is up also while a dialog is open or a comment is typed; only
    // the automatic end of the animal waits until the keys are back with the count.
    if (options.SoundLimit == 1 && !m_limitSoundPlayed) {
        m_sound.SetSoundWindow(m_soundWindow);
        m_sound.OpenOrRewindSound(options.SoundFileName);
        m_sound.PlaySound();
        m_limitSoundPlayed = true;
    }
    if (!state.keysActive || state.commentEntry)
        return;
    if (options.StopRec != 1 || m_limitStopDone || m_timerTable.isOpen())
        return;
    m_engine.ReleaseAllHeld();
    m_limitStopDone = true;
    // The limit as typed (60.1), not the nearest single-precision value (60.0999984741211).
    m_engine.SetExitTime(QString::number(options.LimitTime, 'g', 7).toDouble());
    m_newAnimal();
}
