/*
 * Finds, tests, raises and activates top-level windows through a display connection that the
 * finder opens and closes itself. TopLevelWindows takes its candidates from _NET_CLIENT_LIST when
 * HasWindowManager confirms a running manager, and otherwise from the root's children, topmost
 * first. FindWindow and FindWindowContaining keep the candidates that IsShownOrManaged accepts and
 * compare their captions. Requests that may name a vanished window run inside an X11ErrorTrap,
 * whose failed() turns the error into false or an empty result.
 */
#include "X11WindowFinder.h"

#include "X11ErrorTrap.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// ICCCM WM_STATE values are 1 for normal and 3 for minimised; a withdrawn window (0) counts as
// neither.
constexpr long NormalStateValue = 1;
constexpr long IconicStateValue = 3;
constexpr long SourcePager = 2; // _NET_ACTIVE_WINDOW from a tool acting for the user

// One property's data, freed when it goes out of scope.
class Property {
public:
    // Reads up to 1 << 20 32-bit units without deleting the property. A failed read, or a type
    // other than the one asked for, leaves count() at 0, so callers test count() before touching
    // the data.
    Property(Display* display, Window window, Atom property, Atom type) {
        Atom actualType = None;
        int actualFormat = 0;
        unsigned long remaining = 0;
        if (XGetWindowProperty(display, window, property, 0, 1 << 20, False, type, &actualType, &actualFormat,
                               &m_count, &remaining, &m_data) != Success ||
            (type != AnyPropertyType && actualType != type)) {
            m_count = 0;
        }
        // On a type mismatch this holds the stored property's format, so a Format() test alone
        // does not prove that there is data.
        m_format = actualFormat;
    }
    ~Property() {
        if (m_data != nullptr)
            XFree(m_data);
    }
    Property(const Property&) = delete;
    Property& operator=(const Property&) = delete;

    unsigned long count() const { return m_count; }
    int Format() const { return m_format; }
    // Format 32 data come as longs, whatever the type.
    const unsigned long* Longs() const { return reinterpret_cast<const unsigned long*>(m_data); }
    const char* Bytes() const { return reinterpret_cast<const char*>(m_data); }

private:
    unsigned char* m_data = nullptr;
    unsigned long m_count = 0;
    int m_format = 0;
};

} // namespace

std::unique_ptr<X11WindowFinder> X11WindowFinder::open(const QByteArray& displayName) {
    Display* display = XOpenDisplay(displayName.isEmpty() ? nullptr : displayName.constData());
    if (display == nullptr)
        return nullptr;
    return std::unique_ptr<X11WindowFinder>(new X11WindowFinder(display));
}

X11WindowFinder::X11WindowFinder(_XDisplay* display) : m_display(display) {}

X11WindowFinder::~X11WindowFinder() {
    XCloseDisplay(m_display);
}

// A name the server has never seen is created rather than answered with None.
unsigned long X11WindowFinder::InternedAtom(const char* name) {
    return XInternAtom(m_display, name, False);
}

bool X11WindowFinder::HasWindowManager() {
    // The root names a window that names itself back while a window manager runs; a stale root
    // property left by a window manager that died names a window that is gone.
    X11ErrorTrap trap(m_display);
    const Atom check = InternedAtom("_NET_SUPPORTING_WM_CHECK");
    const Property onRoot(m_display, DefaultRootWindow(m_display), check, XA_WINDOW);
    // A root without the property, or with data that is not 32-bit, means no manager that follows
    // the conventions is running.
    if (onRoot.count() < 1 || onRoot.Format() != 32)
        return false;
    const Window named = onRoot.Longs()[0];
    const Property onNamed(m_display, named, check, XA_WINDOW);
    // A named window that no longer exists raises an X error, which the trap catches here.
    if (trap.failed())
        return false;
    return onNamed.count() >= 1 && onNamed.Format() == 32 && onNamed.Longs()[0] == named;
}

QList<WindowFinder::WindowId> X11WindowFinder::TopLevelWindows() {
    QList<WindowId> windows;
    const Window root = DefaultRootWindow(m_display);
    if (HasWindowManager()) {
        X11ErrorTrap trap(m_display);
        const Property clients(m_display, root, InternedAtom("_NET_CLIENT_LIST"), XA_WINDOW);
        // With a manager, an empty or missing client list returns no windows; the root's children
        // are not tried then.
        if (clients.Format() == 32) {
            for (unsigned long i = 0; i < clients.count(); ++i)
                windows.append(clients.Longs()[i]);
        }
        return windows;
    }
    X11ErrorTrap trap(m_display);
    Window rootReturn = None, parent = None;
    Window* children = nullptr;
    unsigned int count = 0;
    // XQueryTree lists children bottom-most first and returns nonzero on success, which is the
    // only case with an array to free.
    if (XQueryTree(m_display, root, &rootReturn, &parent, &children, &count) != 0) {
        // Topmost first, as a search of the window order would meet them.
        for (unsigned int i = count; i > 0; --i)
            windows.append(children[i - 1]);
        XFree(children);
    }
    return windows;
}

// A viewable window counts at once. An unmapped one counts only if WM_STATE marks it normal or
// minimised: a minimised managed window (state 3) is found, while a top-level that was never
// managed has no WM_STATE and is not.
bool X11WindowFinder::IsShownOrManaged(WindowId window) {
    X11ErrorTrap trap(m_display);
    XWindowAttributes attributes;
    if (XGetWindowAttributes(m_display, Window(window), &attributes) == 0 || trap.failed())
        return false;
    if (attributes.map_state == IsViewable)
        return true;
    const Atom wmState = InternedAtom("WM_STATE");
    const Property state(m_display, Window(window), wmState, wmState);
    return state.count() >= 1 && state.Format() == 32 &&
           (long(state.Longs()[0]) == NormalStateValue || long(state.Longs()[0]) == IconicStateValue);
}

QString X11WindowFinder::WindowCaption(WindowId window) {
    X11ErrorTrap trap(m_display);
    {
        // Only non-empty 8-bit UTF8_STRING data counts. An empty _NET_WM_NAME falls through to
        // WM_NAME once this scope has freed its buffer.
        const Property netName(m_display, Window(window), InternedAtom("_NET_WM_NAME"),
                               InternedAtom("UTF8_STRING"));
        if (netName.Format() == 8 && netName.count() > 0)
            return QString::fromUtf8(netName.Bytes(), qsizetype(netName.count()));
    }
    // WM_NAME is Latin-1, UTF-8 or COMPOUND_TEXT (Cyrillic titles of older programs); Xlib converts.
    XTextProperty text{};
    if (XGetWMName(m_display, Window(window), &text) == 0 || text.value == nullptr)
        return QString();
    QString caption;
    char** list = nullptr;
    int count = 0;
    // Success or a positive count of unconvertible characters is accepted, so partly converted
    // titles are kept; several list items are joined with no separator.
    if (Xutf8TextPropertyToTextList(m_display, &text, &list, &count) >= Success && list != nullptr) {
        for (int i = 0; i < count; ++i)
            caption += QString::fromUtf8(list[i]);
        XFreeStringList(list);
    } else if (text.encoding == XA_STRING) {
        // Only when conversion fails is STRING data read as Latin-1; any other encoding leaves the
        // caption null.
        caption = QString::fromLatin1(reinterpret_cast<const char*>(text.value), qsizetype(text.nitems));
    }
    XFree(text.value);
    return caption;
}

// Returns the first exact match, in client-list order with a manager and topmost first without
// one.
WindowFinder::WindowId X11WindowFinder::FindWindow(const QString& caption) {
    for (WindowId window : TopLevelWindows()) {
        if (IsShownOrManaged(window) && WindowCaption(window) == caption)
            return window;
    }
    return NoWindow;
}

// Unlike FindWindow, this keeps the last match: with candidates "Notes - a" then "Notes" and the
// text "Notes", the second is returned. An empty text is contained in every caption, so it gives
// the last window that counts.
WindowFinder::WindowId X11WindowFinder::FindWindowContaining(const QString& text) {
    WindowId found = NoWindow;
    for (WindowId window : TopLevelWindows()) {
        if (IsShownOrManaged(window) && WindowCaption(window).contains(text))
            found = window;
    }
    return found;
}

bool X11WindowFinder::RaiseWindow(WindowId window) {
    if (!WindowExists(window))
        return false;
    X11ErrorTrap trap(m_display);
    // Mapping a minimised window asks the window manager to restore it.
    XMapRaised(m_display, Window(window));
    // Waits for the server, so that an error from XMapRaised reaches the trap before failed() is
    // read.
    XSync(m_display, False);
    return !trap.failed();
}

bool X11WindowFinder::WindowExists(WindowId window) {
    if (window == NoWindow)
        return false;
    X11ErrorTrap trap(m_display);
    XWindowAttributes attributes;
    return XGetWindowAttributes(m_display, Window(window), &attributes) != 0 && !trap.failed();
}

bool X11WindowFinder::ActivateWindow(WindowId window) {
    if (!WindowExists(window))
        return false;
    const Window root = DefaultRootWindow(m_display);
    if (HasWindowManager()) {
        X11ErrorTrap trap(m_display);
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = Window(window);
        // This is an EWMH activation request, sent to the root with the substructure masks so that
        // the manager receives it. The data give the source (pager), CurrentTime as the timestamp,
        // and no active window of the requester.
        event.xclient.message_type = InternedAtom("_NET_ACTIVE_WINDOW");
        event.xclient.format = 32;
        event.xclient.data.l[0] = SourcePager;
        event.xclient.data.l[1] = CurrentTime;
        event.xclient.data.l[2] = None;
        XSendEvent(m_display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
        XMapRaised(m_display, Window(window));
        return !trap.failed();
    }
    X11ErrorTrap trap(m_display);
    // Without a manager, the window is raised and focused directly; RevertToParent passes the
    // focus to its parent if the window later becomes unviewable.
    XMapRaised(m_display, Window(window));
    XSync(m_display, False);
    XSetInputFocus(m_display, Window(window), RevertToParent, CurrentTime);
    return !trap.failed();
}
