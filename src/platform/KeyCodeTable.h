#pragma once

#include "VirtualKeys.h"

// Physical key → Windows virtual key. The key is its XKB keycode (Linux evdev code + 8), which X11 and
// Wayland report the same whatever layout is active, so the codes follow the key's place on a US board:
// the key right of Tab is "Q" (81) under a Russian layout too. The numpad keys give digit codes with
// Num Lock on and navigation codes with it off, as on Windows. Unknown keycodes give none.
VirtualKeys VirtualKeysOfKeyCode(int keyCode, bool numLock);

// Physical key → Windows virtual key by what the keyboard's keymap says the key is, for keyboards that
// bring their own keymap (on-screen and virtual keyboards, remote desktops) and may send any keycode for
// any key. `keySyms` are the key's keysyms, group by group, two levels each (unshifted, shifted), in the
// keymap's group order; zero where a level is empty. The first Latin letter or digit among them, or a
// key that is the same on every layout (Esc, Enter, F1–F24, arrows, modifiers …), decides the code.
// Other keys, punctuation and the numpad among them, keep the code of their place: a Russian layout,
// whose letters are Cyrillic and whose punctuation lies elsewhere, gives the same codes as a US one.
VirtualKeys VirtualKeysOfKeySyms(int keyCode, const std::uint32_t* keySyms, int count, bool numLock);
