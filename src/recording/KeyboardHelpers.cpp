/*
 * Small keyboard routines on KeyboardState and EventPump: they forget earlier presses, wait out
 * keys while the event loop keeps running, and drive the Scroll Lock light.
 */
#include "KeyboardHelpers.h"

#include "EventPump.h"
#include "KeyboardState.h"

// Each read uses up that key's pressed-since-last-query flag, which is why the returned states are
// thrown away.
void ClearPendingKeys(KeyboardState& keyboard) {
    for (int code = 1; code <= 255; ++code)
        keyboard.AsyncKeyState(code);
}

bool KeyWasPressed(KeyboardState& keyboard, EventPump& pump, int code) {
    bool pressed = false;
    // The loop goes on as long as each new read still reports a press, and lets pending events run
    // between reads.
    while (keyboard.AsyncKeyState(code).pressedSinceLastQuery) {
        pressed = true;
        pump.ProcessPendingEvents();
        pump.SleepMs(20);
    }
    return pressed;
}

void WaitEscReleased(KeyboardState& keyboard, EventPump& pump) {
    // A short sleep between looks keeps the wait from spinning a core.
    while (keyboard.SyncKeyDown(VirtualKeyCode::Escape)) {
        pump.ProcessPendingEvents();
        pump.SleepMs(10);
    }
}

void ToggleScrollLight(KeyboardState& keyboard) {
    keyboard.ToggleScrollLock();
}

void ResetScrollLight(KeyboardState& keyboard) {
    if (keyboard.ScrollLockOn())
        keyboard.ToggleScrollLock();
}
