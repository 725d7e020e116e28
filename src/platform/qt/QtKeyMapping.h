#pragma once

#include "VirtualKeys.h"

#include <QtCore/qnamespace.h>

// Qt key (with its keypad flag) → Windows virtual key, for key events that carry no physical keycode
// (offscreen windows, synthetic events). Cyrillic letters of the standard Russian layout give the code of
// the US key they share a place with (Ф → "A"), so the codes match a Windows machine with either layout.
// Shift, Ctrl and Alt cannot tell left from right here and count as the left ones.
VirtualKeys VirtualKeysOfQtKey(int qtKey, Qt::KeyboardModifiers modifiers);
