/*
 * Turns an angle one 5-degree step for an angle key: Add and Subtract turn it freely, and each
 * arrow turns it towards its own direction (Up 0, Right 90, Down 180, Left 270).
 */
#include "Angle.h"

#include "KeyboardHelpers.h"

namespace {

bool StrictlyBetween(int a, int low, int high) {
    return a > low && a < high;
}

} // namespace

int KeyAdjustAngle(int a, int key) {
    using namespace VirtualKeyCode;
    switch (key) {
    // At 272, Left leaves the angle alone, because 267 would lie past 270. At exactly 90 or 270
    // neither branch applies and the angle is unchanged.
    case Left:
        if (a > 270 || a < 90) {
            if (!StrictlyBetween(a - 5, 90, 270))
                a -= 5;
        } else if (StrictlyBetween(a, 90, 270)) {
            a += 5;
        }
        break;
    case Up:
        if (StrictlyBetween(a, 0, 180))
            a -= 5;
        else if (StrictlyBetween(a, 180, 360))
            a += 5;
        break;
    case Right:
        if (a > 270 || a < 90) {
            if (!StrictlyBetween(a + 5, 90, 270))
                a += 5;
        } else if (StrictlyBetween(a, 90, 270)) {
            a -= 5;
        }
        break;
    case Down:
        if (StrictlyBetween(a, 0, 180)) {
            if (a + 5 <= 180)
                a += 5;
        } else if (StrictlyBetween(a, 180, 360)) {
            a -= 5;
        }
        break;
    case Add:
        a += 5;
        break;
    case Subtract:
        a -= 5;
        break;
    default:
        break;
    }
    // One wrap suffices for a single step: -5 becomes 355 and 365 becomes 5, and both 0 and 360
    // can be returned.
    if (a < 0)
        a += 360;
    else if (a > 360)
        a -= 360;
    return a;
}
