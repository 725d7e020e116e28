#include "QtKeyboardState.h"

namespace {
// A physical-key number of its own for the program's Scroll Lock presses.
constexpr int ScrollLockPress = KeyStateTable::PhysicalKeyCount - 1;
} // namespace

QtKeyboardState::QtKeyboardState(QGuiApplication* application) : m_tracker(application) {}

KeyboardState::AsyncState QtKeyboardState::AsyncKeyState(int virtualKey) {
    KeyStateTable& t = m_tracker.table();
    // Qt's key events carry no time the poll could use: the poll takes its own moment.
    return AsyncState{t.Down(virtualKey), t.TakePressed(virtualKey), std::nullopt, std::nullopt};
}

bool QtKeyboardState::SyncKeyDown(int virtualKey) const {
    return m_tracker.table().Down(virtualKey);
}

bool QtKeyboardState::SyncKeyToggled(int virtualKey) const {
    return m_tracker.table().toggled(virtualKey);
}

bool QtKeyboardState::ScrollLockOn() const {
    return m_tracker.table().toggled(VirtualKey::Scroll);
}

void QtKeyboardState::ToggleScrollLock() {
    // Like an injected key: a press and a release, seen by the next queries as well.
    m_tracker.table().Press(ScrollLockPress, VirtualKeys{VirtualKey::Scroll, 0});
    m_tracker.table().Release(ScrollLockPress);
}
