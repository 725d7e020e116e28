#pragma once

#include "WindowFinder.h"

#include <QByteArray>
#include <QList>

#include <memory>

struct _XDisplay;

// Top-level windows of an X11 desktop. With a window manager the candidates are its client list and a
// window is activated through it; without one they are the root's children, raised and focused
// directly. Only windows that are shown, or that a window manager keeps (minimised ones too), count:
// every Qt program also owns hidden top-levels that must not be found.
class X11WindowFinder final : public WindowFinder {
public:
    // Null when the display cannot be opened. An empty name means $DISPLAY.
    static std::unique_ptr<X11WindowFinder> open(const QByteArray& displayName = QByteArray());
    ~X11WindowFinder() override;

    WindowId FindWindow(const QString& caption) override;
    bool WindowExists(WindowId window) override;
    bool ActivateWindow(WindowId window) override;
    WindowId FindWindowContaining(const QString& text) override;
    bool RaiseWindow(WindowId window) override;

    // The caption as other programs see it: _NET_WM_NAME, else WM_NAME. Null when it has none.
    QString WindowCaption(WindowId window);
    // Whether a window manager that follows the desktop conventions is running.
    bool HasWindowManager();

private:
    explicit X11WindowFinder(_XDisplay* display);
    QList<WindowId> TopLevelWindows();
    bool IsShownOrManaged(WindowId window);
    unsigned long InternedAtom(const char* name);

    _XDisplay* m_display;
};
