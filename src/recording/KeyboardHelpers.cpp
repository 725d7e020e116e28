#include "KeyboardHelpers.h"

#include "EventPump.h"
#include "KeyboardState.h"

void ClearPendingKeys(KeyboardState& keyboard) {
    for (int code = 1; code <= 255; ++code)
        keyboard.asyncKeyState(code);
}

bool KeyWasPressed(KeyboardState& keyboard, EventPump& pump, int code) {
    bool pressed = false;
    while (keyboard.asyncKeyState(code).pressedSinceLastQuery) {
        pressed = true;
        pump.processPendingEvents();
        pump.sleepMs(20);
    }
    return pressed;
}

void WaitEscReleased(KeyboardState& keyboard, EventPump& pump) {
    // A short sleep between looks keeps the wait from spinning a core.
    while (keyboard.syncKeyDown(VirtualKeyCode::Escape)) {
        pump.processPendingEvents();
        pump.sleepMs(10);
    }
}

void ToggleScrollLight(KeyboardState& keyboard) {
    keyboard.toggleScrollLock();
}

void ResetScrollLight(KeyboardState& keyboard) {
    if (keyboard.scrollLockOn())
        keyboard.toggleScrollLock();
}
