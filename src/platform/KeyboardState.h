#pragma once

#include <optional>

// The keyboard as the models see it, by Windows virtual-key code (1..255), whichever window has the focus.
class KeyboardState {
public:
    struct AsyncState {
        bool down = false;
        // Pressed at least once since the previous query of this key; reading clears it.
        bool pressedSinceLastQuery = false;
        // When the key last went down and last came up, on the program's monotonic clock (Clock), where
        // the keyboard's events carry their own time; else the poll takes its own moment.
        std::optional<double> pressedAt;
        std::optional<double> releasedAt;
    };

    virtual ~KeyboardState() = default;

    // The global state of the key now; clears its "pressed since last query" latch.
    virtual AsyncState AsyncKeyState(int virtualKey) = 0;
    // The state as the program's own key events left it.
    virtual bool SyncKeyDown(int virtualKey) const = 0;
    virtual bool SyncKeyToggled(int virtualKey) const = 0;

    // Since when (on the monotonic clock) the desktop shows no keys to the program, because the focus
    // went where they cannot be seen; nothing while keys are seen. Most desktops always show them.
    virtual std::optional<double> KeysHiddenSince() { return std::nullopt; }

    // The Scroll Lock light, which shows the observer that a command key is held.
    virtual bool ScrollLockOn() const = 0;
    virtual void ToggleScrollLock() = 0;
};
