#pragma once

#include "KeyEventTracker.h"
#include "KeyboardState.h"

// The keyboard where no global key state can be read (offscreen, Wayland): both the global and the
// program's own state come from the program's key events, so keys count only while one of its windows
// has the focus. Scroll Lock has no light here; its state is kept in the program.
class QtKeyboardState final : public KeyboardState {
public:
    explicit QtKeyboardState(QGuiApplication* application);

    AsyncState asyncKeyState(int virtualKey) override;
    bool syncKeyDown(int virtualKey) const override;
    bool syncKeyToggled(int virtualKey) const override;
    bool scrollLockOn() const override;
    void toggleScrollLock() override;

private:
    KeyEventTracker m_tracker;
};
