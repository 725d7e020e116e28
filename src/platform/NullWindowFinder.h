#pragma once

#include "WindowFinder.h"

// Where other programs' windows cannot be seen (no X11 display): nothing is ever found.
class NullWindowFinder final : public WindowFinder {
public:
    WindowId FindWindow(const QString&) override { return NoWindow; }
    bool WindowExists(WindowId) override { return false; }
    bool ActivateWindow(WindowId) override { return false; }
};
