#pragma once

#include "VirtualKeys.h"

#include <QtCore/qnamespace.h>

// Qt key (with its keypad flag) → Windows virtual key, for key events that carry no physical keycode
// (offscreen windows, synthetic events). Cyrillic letters of the standard Russian layout give the code of
// the US key they share a place with (Ф → "A"), so the codes match a Windows machine with either layout.
// Shift, Ctrl and Alt cannot tell left from right here and count as the left ones.
VirtualKeys VirtualKeysOfQtKey(int qtKey, Qt::KeyboardModifiers modifiers);

class QKeyEvent;

// The key of one of the program's own key events: by its keysym and XKB keycode where the platform gives
// them (xcb, Wayland; see VirtualKeysOfKeySyms), else by its Qt key.
struct PhysicalKey {
    int id = -1;      // the keycode, or 256 + the virtual key when the event carries no keycode
    VirtualKeys keys; // isNone() when the key stands for no virtual key
};
PhysicalKey PhysicalKeyOfEvent(const QKeyEvent& event);
