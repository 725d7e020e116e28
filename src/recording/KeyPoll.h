#pragma once

#include <optional>

class EventPump;
class KeyboardState;
class LauncherState;
class RecordingEngine;
class RecordingView;
class TimerTableWindow;

// The 50 ms look at the keyboard during a recording: Esc, Enter, F9, the angle keys and every command
// key, read from the keyboard's state whichever window has the focus.
class KeyPoll {
public:
    KeyPoll(RecordingEngine& engine, KeyboardState& keyboard, EventPump& pump, RecordingView& view,
            LauncherState& launcher, TimerTableWindow& timerTable);

    void KeyTick();
    // Presses when the key is down and the command is not held; releases when the command is held and
    // the key is neither down nor pressed again since the last look; a key pressed and let go since the
    // last look is pressed and released at once.
    void PollCommand(int k);
    // A key-up seen by the recording window releases its held command even between two ticks.
    void ReleaseFallback(int code);
    void SwitchToTimerTable();
    // A window of the program has just closed over the run: the Esc that closed it or the Enter that
    // confirmed it, still held, belongs to that window. Such keys count for the run only once they have
    // been let go and pressed again.
    void IgnoreKeysHeldNow();

private:
    // Follows whether the desktop shows keys to the program: when it stops, every held command is let
    // go at that moment and the windows say so. True while keys are hidden.
    bool FollowKeysHidden();
    // Esc and Enter as the run reads them: the window's own key state, unless still held from a window
    // that closed.
    bool ControlKeyDown(int code);

    RecordingEngine& m_engine;
    KeyboardState& m_keyboard;
    EventPump& m_pump;
    RecordingView& m_view;
    LauncherState& m_launcher;
    TimerTableWindow& m_timerTable;
    bool m_commandKeysPolled = false; // the last tick looked at the command keys
    bool m_tapsCount = false;         // this tick may take a press between two ticks as an event
    bool m_escapeHeldFromWindow = false;
    bool m_enterHeldFromWindow = false;
    bool m_keysHidden = false;
    // When keys were last hidden: a press from before then whose release was never shown is no new press.
    std::optional<double> m_keysHiddenAt;
};
