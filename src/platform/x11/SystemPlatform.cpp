#include "SystemPlatform.h"

#include "NullWindowFinder.h"
#include "QtKeyboardState.h"
#include "X11FrameButtons.h"
#include "X11KeyboardState.h"
#include "X11WindowFinder.h"

#include <QGuiApplication>

namespace {
bool OnX11() {
    return QGuiApplication::platformName() == u"xcb";
}
} // namespace

std::unique_ptr<KeyboardState> CreateKeyboardState(QGuiApplication* application) {
    if (OnX11()) {
        if (auto keyboard = X11KeyboardState::open(application))
            return keyboard;
    }
    return std::make_unique<QtKeyboardState>(application);
}

std::unique_ptr<WindowFinder> CreateWindowFinder() {
    if (OnX11()) {
        if (auto finder = X11WindowFinder::open())
            return finder;
    }
    return std::make_unique<NullWindowFinder>();
}

void InstallFrameButtons(QGuiApplication* application) {
    X11FrameButtons::Install(application);
}
