#include "KeyStateTable.h"

namespace {
bool IsVirtualKey(int code) {
    return code > 0 && code < 256;
}
} // namespace

void KeyStateTable::Press(int physicalKey, VirtualKeys keys, bool latch, std::optional<double> at) {
    if (physicalKey < 0 || physicalKey >= PhysicalKeyCount || keys.isNone())
        return;
    Physical& p = m_physical[physicalKey];
    if (p.down)
        return;
    p.down = true;
    p.keys = keys;
    for (std::uint8_t vk : {keys.key, keys.generic}) {
        if (vk == 0)
            continue;
        Change(vk, +1);
        m_pressedAt[vk] = at;
        if (latch) {
            m_pressed.set(vk);
            m_toggled.flip(vk);
        }
    }
}

void KeyStateTable::Release(int physicalKey, std::optional<double> at) {
    if (physicalKey < 0 || physicalKey >= PhysicalKeyCount)
        return;
    Physical& p = m_physical[physicalKey];
    if (!p.down)
        return;
    p.down = false;
    for (std::uint8_t vk : {p.keys.key, p.keys.generic})
        m_releasedAt[vk] = at;
    Change(p.keys.key, -1);
    Change(p.keys.generic, -1);
}

void KeyStateTable::ReleaseAll() {
    for (int k = 0; k < PhysicalKeyCount; ++k)
        Release(k);
}

bool KeyStateTable::Down(int virtualKey) const {
    return IsVirtualKey(virtualKey) && m_downCount[virtualKey] > 0;
}

bool KeyStateTable::TakePressed(int virtualKey) {
    if (!IsVirtualKey(virtualKey))
        return false;
    const bool pressed = m_pressed.test(virtualKey);
    m_pressed.reset(virtualKey);
    return pressed;
}

bool KeyStateTable::toggled(int virtualKey) const {
    return IsVirtualKey(virtualKey) && m_toggled.test(virtualKey);
}

std::optional<double> KeyStateTable::PressedAt(int virtualKey) const {
    return IsVirtualKey(virtualKey) ? m_pressedAt[virtualKey] : std::nullopt;
}

std::optional<double> KeyStateTable::ReleasedAt(int virtualKey) const {
    return IsVirtualKey(virtualKey) ? m_releasedAt[virtualKey] : std::nullopt;
}

void KeyStateTable::Change(std::uint8_t virtualKey, int by) {
    if (virtualKey == 0)
        return;
    m_downCount[virtualKey] = std::uint8_t(m_downCount[virtualKey] + by);
}
