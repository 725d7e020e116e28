#include "X11PlatformChoice.h"

#include <QByteArray>
#include <QtGlobal>

#include <X11/Xlib.h>

void PreferX11Platform() {
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || qEnvironmentVariableIsEmpty("DISPLAY"))
        return;
    // DISPLAY may be left over from another session; only a server that answers is worth choosing.
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return;
    XCloseDisplay(display);
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("xcb"));
}
