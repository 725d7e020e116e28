#pragma once

class QKeyEvent;

// The Windows virtual-key code of a key event of the program's own windows: by its physical key where
// the platform reports one, else by its Qt key; 0 when it has none.
int VirtualKeyOf(const QKeyEvent& event);
// Left, Up, Right, Down, Numpad + or Numpad - as the angle keys' codes; 0 for any other key.
int AngleKeyOf(const QKeyEvent& event);
