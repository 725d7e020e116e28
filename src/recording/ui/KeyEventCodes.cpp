/*
 * Turns Qt key events into virtual-key codes: any key through the physical-key mapping, and the
 * angle keys through a fixed switch on the Qt key.
 */
#include "KeyEventCodes.h"

#include "KeyboardHelpers.h"
#include "QtKeyMapping.h"

#include <QKeyEvent>

int VirtualKeyOf(const QKeyEvent& event) {
    return PhysicalKeyOfEvent(event).keys.key;
}

int AngleKeyOf(const QKeyEvent& event) {
    using namespace VirtualKeyCode;
    // Plus and Minus count only from the keypad; the main-row keys give 0.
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
