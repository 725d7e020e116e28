#pragma once

#include <X11/Xlib.h>

// Catches the X protocol errors of the requests made while it lives, instead of Xlib's default handler,
// which ends the process. Windows of other programs can vanish between two requests; that must not
// take this program down. Use on the thread that owns the display, around a short run of requests.
class X11ErrorTrap {
public:
    explicit X11ErrorTrap(Display* display);
    ~X11ErrorTrap();
    X11ErrorTrap(const X11ErrorTrap&) = delete;
    X11ErrorTrap& operator=(const X11ErrorTrap&) = delete;

    // Whether any request made so far under this trap failed (waits for the server's answers).
    bool failed();

private:
    Display* m_display;
    XErrorHandler m_previous;
    unsigned long m_errorsBefore;
};
