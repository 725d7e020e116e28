#pragma once

class EventPump;
class KeyboardState;

namespace VirtualKeyCode {
constexpr int Return = 13;
constexpr int Escape = 27;
constexpr int Left = 37;
constexpr int Up = 38;
constexpr int Right = 39;
constexpr int Down = 40;
constexpr int Add = 107;
constexpr int Subtract = 109;
constexpr int F9 = 120;
} // namespace VirtualKeyCode

// Reads every key once so that presses made before now are forgotten.
void ClearPendingKeys(KeyboardState& keyboard);
// True when the key was pressed since it was last read; waits while it keeps being pressed.
bool KeyWasPressed(KeyboardState& keyboard, EventPump& pump, int code);
// Returns once Esc is up, letting the windows run meanwhile.
void WaitEscReleased(KeyboardState& keyboard, EventPump& pump);
// The Scroll Lock light shows the observer each press and release.
void ToggleScrollLight(KeyboardState& keyboard);
// At program start the light is put out, so that it means "a key is held" from then on.
void ResetScrollLight(KeyboardState& keyboard);
