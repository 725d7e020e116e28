#include "X11ErrorTrap.h"

namespace {
// Xlib's error handler is a plain function without a context pointer, so the count lives here.
thread_local unsigned long t_errors = 0;

int CountError(Display*, XErrorEvent*) {
    ++t_errors;
    return 0;
}
} // namespace

X11ErrorTrap::X11ErrorTrap(Display* display) : m_display(display) {
    XSync(m_display, False);
    m_previous = XSetErrorHandler(CountError);
    m_errorsBefore = t_errors;
}

X11ErrorTrap::~X11ErrorTrap() {
    XSync(m_display, False);
    XSetErrorHandler(m_previous);
}

bool X11ErrorTrap::failed() {
    XSync(m_display, False);
    return t_errors != m_errorsBefore;
}
