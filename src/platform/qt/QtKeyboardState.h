#pragma once

#include "KeyEventTracker.h"
#include "KeyboardState.h"

// The keyboard where no global key state can be read (offscreen, Wayland): both the global and the
// program's own state come from the program's key events, so keys count only while one of its windows
// has the focus. Scroll Lock has no light here; its state is kept in the program.
class QtKeyboardState final : public KeyboardState {
public:
    explicit QtKeyboardState(QGuiApplication* application);

    AsyncState AsyncKeyState(int virtualKey) override;
    bool SyncKeyDown(int virtualKey) const override;
    bool SyncKeyToggled(int virtualKey) const override;
    bool ScrollLockOn() const override;
    void ToggleScrollLock() override;

private:
    KeyEventTracker m_tracker;
};
