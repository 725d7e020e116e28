#include "KeyPoll.h"

#include "Angle.h"
#include "KeyboardHelpers.h"
#include "KeyboardState.h"
#include "ProgramWindows.h"
#include "RecordingEngine.h"
#include "RecordingView.h"
#include "Settings.h"

KeyPoll::KeyPoll(RecordingEngine& engine, KeyboardState& keyboard, EventPump& pump, RecordingView& view,
                 LauncherState& launcher, TimerTableWindow& timerTable)
    : m_engine(engine), m_keyboard(keyboard), m_pump(pump), m_view(view), m_launcher(launcher),
      m_timerTable(timerTable) {}

void KeyPoll::KeyTick() {
    using namespace VirtualKeyCode;
    const RunState& state = m_engine.state();
    // A press seen only as "pressed since the last look" happened between this tick and the last one when
    // that tick looked at the command keys too; after a tick that did not, it may have been typed into a
    // dialog or the comment box.
    m_tapsCount = m_commandKeysPolled;
    m_commandKeysPolled = false;
    if (m_launcher.Closing() || state.commentEntry)
        return;
    if (m_launcher.Minimized() && KeyWasPressed(m_keyboard, m_pump, F9) && !m_timerTable.isOpen())
        SwitchToTimerTable();
    if (state.keysActive && ControlKeyDown(Escape)) {
        m_engine.SetExitTime(m_engine.Now());
        m_engine.NewAnimal();
    }
    if (!state.keysActive || FollowKeysHidden())
        return;
    m_engine.ReadWaitingPlayerReports();
    if (state.waitingForEnter) {
        if (ControlKeyDown(Return)) {
            // The count starts when Enter went down, not when this tick saw it; on a busy machine the
            // keyboard may have had the release already when the window's own events still say down.
            const KeyboardState::AsyncState enter = m_keyboard.AsyncKeyState(Return);
            m_engine.StopPressAnyKey(enter.down || enter.pressedSinceLastQuery ? enter.pressedAt
                                                                               : std::nullopt);
            ClearPendingKeys(m_keyboard);
        }
        return;
    }
    if (state.angleMode) {
        for (int key : {Add, Subtract, Left, Up, Right, Down}) {
            if (m_keyboard.SyncKeyDown(key)) {
                m_engine.SetAngle(KeyAdjustAngle(state.angle, key));
                m_engine.AddAngleEvent();
                return;
            }
        }
    }
    const CommandList& commands = m_engine.commands();
    const int last = m_engine.settings().RegAllKeys == 1 ? commands.polledCount() : commands.userCount;
    for (int k = 1; k <= last; ++k)
        PollCommand(k);
    m_commandKeysPolled = true;
}

bool KeyPoll::FollowKeysHidden() {
    const std::optional<double> hiddenSince = m_keyboard.KeysHiddenSince();
    if (hiddenSince.has_value() == m_keysHidden)
        return m_keysHidden;
    m_keysHidden = hiddenSince.has_value();
    if (m_keysHidden) {
        m_keysHiddenAt = hiddenSince;
        // Their releases will never be shown: a key held on would run on to whenever it is seen again.
        m_engine.ReleaseAllHeld(hiddenSince);
    }
    m_view.ShowKeysHidden(m_keysHidden);
    return m_keysHidden;
}

void KeyPoll::PollCommand(int k) {
    const Command& command = m_engine.commands().command(k);
    const KeyboardState::AsyncState key = m_keyboard.AsyncKeyState(command.code);
    if (command.pressed == 0 && m_keysHiddenAt && key.pressedAt && *key.pressedAt <= *m_keysHiddenAt)
        return;
    // Where the keyboard knows when a key went down and up, those moments are the event's times, not
    // the tick that noticed them.
    if (key.down && command.pressed == 0) {
        m_engine.CommandPressed(k, key.pressedAt);
    } else if (command.pressed == 0 && key.pressedSinceLastQuery && m_tapsCount) {
        // Pressed and let go between two ticks: a tap shorter than the poll is an event all the same.
        m_engine.CommandPressed(k, key.pressedAt);
        m_engine.CommandReleased(k, key.releasedAt);
    } else if (command.pressed == 1 && !key.down && !key.pressedSinceLastQuery)
        m_engine.CommandReleased(k, key.releasedAt);
}

void KeyPoll::ReleaseFallback(int code) {
    if (m_engine.settings().RegAllKeys != 1)
        return;
    const CommandList& commands = m_engine.commands();
    for (int k = 1; k <= commands.polledCount(); ++k) {
        if (commands.command(k).code != code || commands.command(k).pressed != 1)
            continue;
        // A held key's auto-repeat reaches the window as releases the window system may not mark as
        // repeats; while the keyboard still has the key down, it was not let go.
        const KeyboardState::AsyncState key = m_keyboard.AsyncKeyState(code);
        if (!key.down)
            m_engine.CommandReleased(k, key.releasedAt);
    }
}

void KeyPoll::SwitchToTimerTable() {
    m_view.SetKeyPollRunning(false);
    KeyWasPressed(m_keyboard, m_pump, VirtualKeyCode::Escape);
    KeyWasPressed(m_keyboard, m_pump, VirtualKeyCode::F9);
    m_timerTable.ShowModal();
    // What was typed into the timer table is not an event of the count.
    ClearPendingKeys(m_keyboard);
    IgnoreKeysHeldNow();
    m_view.SetKeyPollRunning(true);
}

void KeyPoll::IgnoreKeysHeldNow() {
    m_escapeHeldFromWindow = m_keyboard.SyncKeyDown(VirtualKeyCode::Escape) ||
                             m_keyboard.AsyncKeyState(VirtualKeyCode::Escape).down;
    m_enterHeldFromWindow = m_keyboard.SyncKeyDown(VirtualKeyCode::Return) ||
                            m_keyboard.AsyncKeyState(VirtualKeyCode::Return).down;
}

bool KeyPoll::ControlKeyDown(int code) {
    bool& heldFromWindow = code == VirtualKeyCode::Escape ? m_escapeHeldFromWindow : m_enterHeldFromWindow;
    if (heldFromWindow) {
        // Let go only when the keyboard and the window's own events both say so: the window's events
        // may still hold a key the keyboard has already released.
        if (m_keyboard.SyncKeyDown(code) || m_keyboard.AsyncKeyState(code).down)
            return false;
        heldFromWindow = false;
    }
    return m_keyboard.SyncKeyDown(code);
}
