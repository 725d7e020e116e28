#include "KeyPoll.h"

#include "Angle.h"
#include "KeyboardHelpers.h"
#include "KeyboardState.h"
#include "ProgramWindows.h"
#include "RecordingEngine.h"
#include "RecordingView.h"
#include "Settings.h"

KeyPoll::KeyPoll(RecordingEngine& engine, KeyboardState& keyboard, EventPump& pump, RecordingView& view,
                 LauncherWindow& launcher, TimerTableWindow& timerTable)
    : m_engine(engine), m_keyboard(keyboard), m_pump(pump), m_view(view), m_launcher(launcher),
      m_timerTable(timerTable) {}

void KeyPoll::KeyTick() {
    using namespace VirtualKeyCode;
    const RunState& state = m_engine.state();
    if (m_launcher.closing() || state.commentEntry)
        return;
    if (m_launcher.minimized() && KeyWasPressed(m_keyboard, m_pump, F9) && !m_timerTable.isOpen())
        SwitchToTimerTable();
    if (m_keyboard.syncKeyDown(Escape) && state.keysActive) {
        m_engine.setExitTime(m_engine.Now());
        m_engine.NewAnimal();
    }
    if (!state.keysActive)
        return;
    if (state.waitingForEnter) {
        if (m_keyboard.syncKeyDown(Return)) {
            m_engine.StopPressAnyKey();
            ClearPendingKeys(m_keyboard);
        }
        return;
    }
    if (state.angleMode) {
        for (int key : {Add, Subtract, Left, Up, Right, Down}) {
            if (m_keyboard.syncKeyDown(key)) {
                m_engine.setAngle(KeyAdjustAngle(state.angle, key));
                m_engine.AddAngleEvent();
                return;
            }
        }
    }
    const CommandList& commands = m_engine.commands();
    const int last = m_engine.settings().RegAllKeys == 1 ? commands.polledCount() : commands.userCount;
    for (int k = 1; k <= last; ++k)
        PollCommand(k);
}

void KeyPoll::PollCommand(int k) {
    const Command& command = m_engine.commands().command(k);
    const KeyboardState::AsyncState key = m_keyboard.asyncKeyState(command.code);
    if (key.down && command.pressed == 0)
        m_engine.CommandPressed(k);
    else if (command.pressed == 1 && !key.down && !key.pressedSinceLastQuery)
        m_engine.CommandReleased(k);
}

void KeyPoll::ReleaseFallback(int code) {
    if (m_engine.settings().RegAllKeys != 1)
        return;
    const CommandList& commands = m_engine.commands();
    for (int k = 1; k <= commands.polledCount(); ++k)
        if (commands.command(k).code == code && commands.command(k).pressed == 1)
            m_engine.CommandReleased(k);
}

void KeyPoll::SwitchToTimerTable() {
    m_view.setKeyPollRunning(false);
    KeyWasPressed(m_keyboard, m_pump, VirtualKeyCode::Escape);
    KeyWasPressed(m_keyboard, m_pump, VirtualKeyCode::F9);
    m_timerTable.showModal();
    m_view.setKeyPollRunning(true);
}
