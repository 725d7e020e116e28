#pragma once

#include <QString>
#include <QtGlobal>

// Top-level windows of any program on the desktop, found by their exact caption. Kestrelog and Tabulor
// find and bring forward each other's main window this way.
class WindowFinder {
public:
    // An opaque window handle; NoWindow when nothing was found.
    using WindowId = quint64;
    static constexpr WindowId NoWindow = 0;

    virtual ~WindowFinder() = default;

    // A shown (or minimised) top-level window whose caption is exactly `caption`, or NoWindow.
    virtual WindowId FindWindow(const QString& caption) = 0;
    // Whether the window still exists.
    virtual bool WindowExists(WindowId window) = 0;
    // Restores the window from the minimised state, raises it and gives it the keyboard focus.
    // False when the window is gone or the desktop refused.
    virtual bool ActivateWindow(WindowId window) = 0;

    // The last shown top-level window, in the desktop's window order, whose caption contains `text`
    // (letter case counts), or NoWindow. A desktop that cannot search finds none.
    virtual WindowId FindWindowContaining(const QString& text) {
        Q_UNUSED(text);
        return NoWindow;
    }
    // Restores the window from the minimised state and raises it, leaving the keyboard focus where it
    // is. False when the window is gone or the desktop cannot.
    virtual bool RaiseWindow(WindowId window) {
        Q_UNUSED(window);
        return false;
    }
};
