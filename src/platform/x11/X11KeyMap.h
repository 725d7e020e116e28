#pragma once

#include "VirtualKeys.h"

#include <array>
#include <cstdint>

struct _XDisplay;

// The keysyms of every keycode of the X server's core keyboard, read again whenever the keymap changes
// (setxkbmap, or under Xwayland a keyboard with its own keymap taking over), so a key is read by what
// the keymap says it is (see VirtualKeysOfKeySyms).
class X11KeyMap {
public:
    void Load(_XDisplay* display);
    VirtualKeys VirtualKeysOf(int keyCode, bool numLock) const;

private:
    // Up to four groups of two levels each.
    static constexpr int kKeySymsPerKey = 8;
    struct KeySyms {
        std::array<std::uint32_t, kKeySymsPerKey> keySyms{};
        int count = 0;
    };
    std::array<KeySyms, 256> m_keys{};
};
