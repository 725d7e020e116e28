#pragma once

#include "KeyboardState.h"
#include "WindowFinder.h"

#include <memory>

class QGuiApplication;

// The platform pieces that depend on the desktop, chosen by the Qt platform the application runs on:
// on X11 ("xcb") the global keyboard and the window search of the X server; elsewhere (offscreen,
// Wayland) the keyboard of the program's own key events and a window search that finds nothing.
std::unique_ptr<KeyboardState> CreateKeyboardState(QGuiApplication* application);
std::unique_ptr<WindowFinder> CreateWindowFinder();
// On X11, windows with a title bar and no close button among their flags get none from the window manager
// either (see X11FrameButtons.h).
void InstallFrameButtons(QGuiApplication* application);
