#include "KeyEventCodes.h"

#include "KeyCodeTable.h"
#include "KeyboardHelpers.h"
#include "QtKeyMapping.h"

#include <QGuiApplication>
#include <QKeyEvent>

int VirtualKeyOf(const QKeyEvent& event) {
    const QString platform = QGuiApplication::platformName();
    const bool xkbKeyCodes = platform == u"xcb" || platform.startsWith(u"wayland");
    const quint32 keyCode = event.nativeScanCode();
    if (xkbKeyCodes && keyCode > 0 && keyCode < 256) {
        const bool numpadDigits = event.key() >= Qt::Key_0 && event.key() <= Qt::Key_9;
        const VirtualKeys keys = VirtualKeysOfKeyCode(int(keyCode), numpadDigits);
        if (!keys.isNone())
            return keys.key;
    }
    return VirtualKeysOfQtKey(event.key(), event.modifiers()).key;
}

int AngleKeyOf(const QKeyEvent& event) {
    using namespace VirtualKeyCode;
    const bool keypad = event.modifiers().testFlag(Qt::KeypadModifier);
    switch (event.key()) {
    case Qt::Key_Left:
        return Left;
    case Qt::Key_Up:
        return Up;
    case Qt::Key_Right:
        return Right;
    case Qt::Key_Down:
        return Down;
    case Qt::Key_Plus:
        return keypad ? Add : 0;
    case Qt::Key_Minus:
        return keypad ? Subtract : 0;
    default:
        return 0;
    }
}
