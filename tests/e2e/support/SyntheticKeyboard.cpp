/*
 * Sends key events through XTest on its own display connection and times each one on the steady
 * clock.
 */
#include "SyntheticKeyboard.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <chrono>

SyntheticKeyboard::SyntheticKeyboard() : m_display(XOpenDisplay(nullptr)) {}

SyntheticKeyboard::~SyntheticKeyboard() {
    if (m_display != nullptr)
        XCloseDisplay(m_display);
}

double SyntheticKeyboard::press(int keyCode) {
    return send(keyCode, true);
}

double SyntheticKeyboard::release(int keyCode) {
    return send(keyCode, false);
}

double SyntheticKeyboard::send(int keyCode, bool down) {
    const auto before = std::chrono::steady_clock::now();
    XTestFakeKeyEvent(m_display, unsigned(keyCode), down ? True : False, CurrentTime);
    // XSync returns only once the server has handled the fake event, so `after` is past it.
    XSync(m_display, False);
    const auto after = std::chrono::steady_clock::now();
    // The server stamped the event between the request leaving and its answer coming back.
    return std::chrono::duration<double>((before + (after - before) / 2).time_since_epoch()).count();
}
