#include "InputDeviceKeyboardState.h"

#include "VirtualKeys.h"

namespace {
// The desktop's time of a key and the kernel's time of the same key lie this close together.
constexpr double kSamePress = 0.05;
} // namespace

InputDeviceKeyboardState::InputDeviceKeyboardState(std::unique_ptr<KeyboardState> desktop, QString folder)
    : m_desktop(std::move(desktop)),
      m_devices([this] { return m_desktop->SyncKeyToggled(VirtualKey::NumLock); }, std::move(folder)) {}

void InputDeviceKeyboardState::OpenAsWanted() {
    const bool wanted = m_wanted && m_wanted();
    if (wanted == m_open)
        return;
    m_open = wanted;
    if (wanted)
        m_devices.Open();
    else
        m_devices.Close();
}

KeyboardState::AsyncState InputDeviceKeyboardState::AsyncKeyState(int virtualKey) {
    OpenAsWanted();
    // Both are asked, so both forget the press they report.
    AsyncState desktop = m_desktop->AsyncKeyState(virtualKey);
    if (!m_open)
        return desktop;
    AsyncState device = m_devices.AsyncKeyState(virtualKey);
    const bool deviceKnowsThisPress =
        device.pressedAt && (!desktop.pressedAt || *device.pressedAt >= *desktop.pressedAt - kSamePress);
    if (!deviceKnowsThisPress)
        return desktop;
    device.pressedSinceLastQuery = device.pressedSinceLastQuery || desktop.pressedSinceLastQuery;
    return device;
}

bool InputDeviceKeyboardState::SyncKeyDown(int virtualKey) const {
    return m_desktop->SyncKeyDown(virtualKey);
}

bool InputDeviceKeyboardState::SyncKeyToggled(int virtualKey) const {
    return m_desktop->SyncKeyToggled(virtualKey);
}

bool InputDeviceKeyboardState::ScrollLockOn() const {
    return m_desktop->ScrollLockOn();
}

std::optional<double> InputDeviceKeyboardState::KeysHiddenSince() {
    OpenAsWanted();
    if (m_open)
        return std::nullopt;
    return m_desktop->KeysHiddenSince();
}

void InputDeviceKeyboardState::ToggleScrollLock() {
    m_desktop->ToggleScrollLock();
}
