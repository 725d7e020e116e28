#pragma once

#include "VirtualKeys.h"

#include <array>
#include <bitset>
#include <optional>

// Which virtual keys are down, pressed since they were last asked about, or toggled, kept from the press
// and release events of physical keys. A virtual key is down while any physical key standing for it is
// down (both Shift keys hold Shift). A release takes back the virtual keys its press gave, so a numpad
// key released after a Num Lock change still lets go of the code it went down with. Repeated presses of
// a key already down change nothing, so events that reach the table twice are harmless.
class KeyStateTable {
public:
    // Physical keys are numbered 0..PhysicalKeyCount-1 by whoever feeds the table.
    static constexpr int PhysicalKeyCount = 512;

    // `latch` false marks the key down without a "pressed" record (a key found held at start). `at` is
    // the event's moment on the program's monotonic clock, when the event carries one.
    void Press(int physicalKey, VirtualKeys keys, bool latch = true, std::optional<double> at = std::nullopt);
    void Release(int physicalKey, std::optional<double> at = std::nullopt);
    // Every key up, as after the keyboard was taken away from the program; latched presses stay.
    void ReleaseAll();

    bool Down(int virtualKey) const;
    // True when the key went down since the previous call for it; the call clears the record.
    bool TakePressed(int virtualKey);
    // Flips on every press, like the low bit of a Windows key state.
    bool toggled(int virtualKey) const;
    // The moments of the last press and the last release of the virtual key, where they were given.
    std::optional<double> PressedAt(int virtualKey) const;
    std::optional<double> ReleasedAt(int virtualKey) const;

private:
    struct Physical {
        bool down = false;
        VirtualKeys keys;
    };
    void Change(std::uint8_t virtualKey, int by);

    std::array<Physical, PhysicalKeyCount> m_physical{};
    std::array<std::uint8_t, 256> m_downCount{};
    std::bitset<256> m_pressed;
    std::bitset<256> m_toggled;
    std::array<std::optional<double>, 256> m_pressedAt{};
    std::array<std::optional<double>, 256> m_releasedAt{};
};
