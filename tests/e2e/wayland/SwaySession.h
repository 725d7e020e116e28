#pragma once

// SwaySession: the Wayland desktop that sway-session.sh made, seen by a test as an XvfbSession on its
// Xwayland server, with the two things that differ from Xvfb: keys come from a virtual keyboard of the
// compositor (wayland-keyboard), as a real board's do, so they reach whichever window sway has focused,
// X11 or native; and the focus is sway's to give.

#include "XvfbSession.h"

#include <QByteArray>
#include <QProcess>
#include <QString>

#include <memory>

class SwaySession : public XvfbSession {
public:
    ~SwaySession() override;
    // Attaches to the session's Xwayland and opens the virtual keyboard; false, with errorString, when
    // either fails.
    bool open();

    bool keyDown(int keyCode) const override;
    bool keyUp(int keyCode) const override;
    bool tapKey(int keyCode, int holdMs = 20) const override;
    // Asks sway to focus the X11 window and waits until Xwayland names it active.
    bool focusWindow(unsigned long windowId) const override;

    // Starts a program through sway (foot, a native Wayland window, takes the focus as it opens).
    bool startInSession(const QString& commandLine) const;
    bool closeInSession(const QString& criteria) const;
    // "xwayland" or "xdg_shell" and the title of the window sway has focused, waiting up to 10 s for the
    // shell wanted.
    bool waitForFocusedShell(const QString& shell, QString* title = nullptr) const;

private:
    bool sendKey(const QByteArray& command) const;
    bool swaymsg(const QString& command, QByteArray* output = nullptr) const;

    std::unique_ptr<QProcess> m_keyboard;
};
