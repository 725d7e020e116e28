#pragma once

#include <QObject>

#include <xcb/xcb.h>

class QGuiApplication;

// Makes the window manager leave out the close button (and Alt+F4) of every framed top-level window
// whose Qt flags give it none.
//
// Window managers take a frame's buttons from _MOTIF_WM_HINTS. Qt lists the window's functions there only
// when it asks for a minimise, maximise or close button; a window with a title and none of them gets no
// list at all, which the window manager reads as "every function", close included. Each time such a
// window is about to be mapped, the list is written: moving and resizing, plus the buttons the flags ask
// for. Frameless windows are left as Qt writes them: they show no buttons, and a missing function would
// also stop the program's own minimising.
//
// Most window managers (mutter, KWin, xfwm4) then draw no close button and ignore Alt+F4; openbox keeps
// its close button whatever the hints say. Wherever a close request still comes, the windows treat it as
// their own way out.
class X11FrameButtons final : public QObject {
public:
    // Installs itself on the application; does nothing unless it runs on X11.
    static void Install(QGuiApplication* application);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    X11FrameButtons(xcb_connection_t* connection, xcb_atom_t hintsAtom, QObject* parent);

    xcb_connection_t* m_connection;
    xcb_atom_t m_hintsAtom; // _MOTIF_WM_HINTS, asked of the server once
};
