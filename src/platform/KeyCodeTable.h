#pragma once

#include "VirtualKeys.h"

// Physical key → Windows virtual key. The key is its XKB keycode (Linux evdev code + 8), which X11 and
// Wayland report the same whatever layout is active, so the codes follow the key's place on a US board:
// the key right of Tab is "Q" (81) under a Russian layout too. The numpad keys give digit codes with
// Num Lock on and navigation codes with it off, as on Windows. Unknown keycodes give none.
VirtualKeys VirtualKeysOfKeyCode(int keyCode, bool numLock);
