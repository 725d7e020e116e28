#include "X11KeyboardState.h"

#include "X11ErrorTrap.h"

#include <QSocketNotifier>

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <X11/extensions/XTest.h>

namespace {
constexpr int ScrollLockKeyCode = 78;
} // namespace

std::unique_ptr<X11KeyboardState> X11KeyboardState::open(QGuiApplication* application,
                                                         const QByteArray& displayName, FocusNone focusNone) {
    Display* display = XOpenDisplay(displayName.isEmpty() ? nullptr : displayName.constData());
    if (display == nullptr)
        return nullptr;
    int xiOpcode = 0, event = 0, error = 0;
    int major = 2, minor = 2;
    int xkbMajor = XkbMajorVersion, xkbMinor = XkbMinorVersion, xkbEventBase = 0, xkbOpcode = 0;
    if (!XQueryExtension(display, "XInputExtension", &xiOpcode, &event, &error) ||
        XIQueryVersion(display, &major, &minor) != Success || major * 100 + minor < 202 ||
        !XkbQueryExtension(display, &xkbOpcode, &xkbEventBase, &error, &xkbMajor, &xkbMinor)) {
        XCloseDisplay(display);
        return nullptr;
    }
    // Xwayland names itself by its extension from version 23; the one of Debian 12 (22.1) has none, and
    // there the Wayland session the program was started in tells it.
    int xwaylandOpcode = 0;
    const bool xwayland = XQueryExtension(display, "XWAYLAND", &xwaylandOpcode, &event, &error) == True ||
                          !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    return std::unique_ptr<X11KeyboardState>(new X11KeyboardState(
        application, display, xiOpcode, xkbEventBase, xwayland || focusNone == FocusNone::HidesKeys));
}

X11KeyboardState::X11KeyboardState(QGuiApplication* application, _XDisplay* display, int xiOpcode,
                                   int xkbEventBase, bool focusNoneHidesKeys)
    : m_display(display), m_xiOpcode(xiOpcode), m_xkbEventBase(xkbEventBase),
      m_focusNoneHidesKeys(focusNoneHidesKeys), m_own(application) {
    m_scrollLockAtom = XInternAtom(m_display, "Scroll Lock", False);
    m_numLockAtom = XInternAtom(m_display, "Num Lock", False);
    m_capsLockAtom = XInternAtom(m_display, "Caps Lock", False);

    unsigned char mask[XIMaskLen(XI_LASTEVENT)] = {};
    XISetMask(mask, XI_RawKeyPress);
    XISetMask(mask, XI_RawKeyRelease);
    XIEventMask eventMask{XIAllMasterDevices, int(sizeof(mask)), mask};
    XISelectEvents(m_display, DefaultRootWindow(m_display), &eventMask, 1);

    // Num Lock decides the codes of the numpad keys at the moment each goes down, so its light is
    // followed in the same stream as the keys.
    Bool on = False;
    if (XkbGetNamedIndicator(m_display, m_numLockAtom, &m_numLockIndex, &on, nullptr, nullptr) != True)
        m_numLockIndex = -1;
    XkbSelectEventDetails(m_display, XkbUseCoreKbd, XkbIndicatorStateNotify, XkbAllIndicatorsMask,
                          XkbAllIndicatorsMask);
    XkbGetIndicatorState(m_display, XkbUseCoreKbd, &m_indicators);
    // A new keymap comes before the keys typed with it, so each key is read with the map it was sent by.
    XkbSelectEvents(m_display, XkbUseCoreKbd, XkbMapNotifyMask | XkbNewKeyboardNotifyMask,
                    XkbMapNotifyMask | XkbNewKeyboardNotifyMask);
    m_keyMap.Load(m_display);

    // Keys already held when the program starts count as down, without a press.
    char keymap[32] = {};
    XQueryKeymap(m_display, keymap);
    const bool numLock = m_numLockIndex >= 0 && (m_indicators & (1u << m_numLockIndex)) != 0;
    for (int keyCode = 8; keyCode < 256; ++keyCode) {
        if (keymap[keyCode / 8] & (1 << (keyCode % 8)))
            m_global.Press(keyCode, m_keyMap.VirtualKeysOf(keyCode, numLock), false);
    }

    CalibrateServerTime();

    if (m_focusNoneHidesKeys) {
        // The root window hears of the focus going to None and coming back, whichever client moves it.
        XSelectInput(m_display, DefaultRootWindow(m_display), FocusChangeMask);
        Window focus = 0;
        int revertTo = 0;
        XGetInputFocus(m_display, &focus, &revertTo);
        if (focus == None)
            m_keysHiddenSince = m_clock.MonotonicSeconds();
    }

    m_notifier = new QSocketNotifier(ConnectionNumber(m_display), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &X11KeyboardState::ReadEvents);
    ReadEvents();
}

void X11KeyboardState::CalibrateServerTime() {
    // The server stamps a property change with its time: the quickest of a few round trips places
    // its clock on ours before the first key arrives.
    const Window window = XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(m_display, window, PropertyChangeMask);
    const Atom property = XInternAtom(m_display, "_KESTRELOG_SERVER_TIME", False);
    struct Sample {
        Time server;
        double sentAt, answeredAt;
    };
    std::optional<Sample> best;
    for (int round = 0; round < 5; ++round) {
        const double sentAt = m_clock.MonotonicSeconds();
        XChangeProperty(m_display, window, property, XA_STRING, 8, PropModeReplace, nullptr, 0);
        XSync(m_display, False);
        const double answeredAt = m_clock.MonotonicSeconds();
        XEvent event;
        if (XCheckTypedWindowEvent(m_display, window, PropertyNotify, &event) &&
            (!best || answeredAt - sentAt < best->answeredAt - best->sentAt))
            best = Sample{event.xproperty.time, sentAt, answeredAt};
    }
    XDestroyWindow(m_display, window);
    if (best)
        m_serverTime.Calibrate(std::uint32_t(best->server), best->sentAt, best->answeredAt);
}

X11KeyboardState::~X11KeyboardState() {
    delete m_notifier;
    XCloseDisplay(m_display);
}

void X11KeyboardState::ReadEvents() {
    while (XPending(m_display) > 0) {
        XEvent event;
        XNextEvent(m_display, &event);
        if (event.type == GenericEvent && event.xcookie.extension == m_xiOpcode &&
            XGetEventData(m_display, &event.xcookie)) {
            const auto* raw = static_cast<const XIRawEvent*>(event.xcookie.data);
            const double at = m_serverTime.EventTime(std::uint32_t(raw->time), m_clock.MonotonicSeconds());
            // A key held down may repeat; a repeat is neither a new press nor a release.
            const bool repeat = (raw->flags & XIKeyRepeat) != 0;
            if (event.xcookie.evtype == XI_RawKeyPress && !repeat) {
                const bool numLock = m_numLockIndex >= 0 && (m_indicators & (1u << m_numLockIndex)) != 0;
                m_global.Press(raw->detail, m_keyMap.VirtualKeysOf(raw->detail, numLock), true, at);
            } else if (event.xcookie.evtype == XI_RawKeyRelease && !repeat) {
                m_global.Release(raw->detail, at);
            }
            XFreeEventData(m_display, &event.xcookie);
        } else if ((event.type == FocusIn || event.type == FocusOut) &&
                   event.xfocus.detail == NotifyDetailNone) {
            // Focus events carry no time; read as they arrive, their moment is the time it happened.
            if (event.type == FocusOut)
                m_keysHiddenSince.reset();
            else if (!m_keysHiddenSince)
                m_keysHiddenSince = m_clock.MonotonicSeconds();
        } else if (event.type == m_xkbEventBase + XkbEventCode) {
            const auto* xkb = reinterpret_cast<const XkbEvent*>(&event);
            if (xkb->any.xkb_type == XkbIndicatorStateNotify)
                m_indicators = xkb->indicators.state;
            else if (xkb->any.xkb_type == XkbMapNotify || xkb->any.xkb_type == XkbNewKeyboardNotify)
                m_keyMap.Load(m_display);
        }
    }
}

KeyboardState::AsyncState X11KeyboardState::AsyncKeyState(int virtualKey) {
    ReadEvents();
    return AsyncState{m_global.Down(virtualKey), m_global.TakePressed(virtualKey),
                      m_global.PressedAt(virtualKey), m_global.ReleasedAt(virtualKey)};
}

std::optional<double> X11KeyboardState::KeysHiddenSince() {
    ReadEvents();
    return m_keysHiddenSince;
}

bool X11KeyboardState::SyncKeyDown(int virtualKey) const {
    return m_own.table().Down(virtualKey);
}

bool X11KeyboardState::SyncKeyToggled(int virtualKey) const {
    // The lock keys' toggle state is their light, whoever changed it.
    switch (virtualKey) {
    case VirtualKey::Scroll:
        return IndicatorOn(m_scrollLockAtom);
    case VirtualKey::NumLock:
        return IndicatorOn(m_numLockAtom);
    case VirtualKey::Capital:
        return IndicatorOn(m_capsLockAtom);
    default:
        return m_own.table().toggled(virtualKey);
    }
}

bool X11KeyboardState::ScrollLockOn() const {
    return IndicatorOn(m_scrollLockAtom);
}

bool X11KeyboardState::IndicatorOn(unsigned long nameAtom) const {
    Bool on = False;
    int index = 0;
    if (XkbGetNamedIndicator(m_display, nameAtom, &index, &on, nullptr, nullptr) != True)
        return false;
    return on == True;
}

void X11KeyboardState::ToggleScrollLock() {
    const bool before = ScrollLockOn();
    {
        X11ErrorTrap trap(m_display);
        XTestFakeKeyEvent(m_display, ScrollLockKeyCode, True, CurrentTime);
        XTestFakeKeyEvent(m_display, ScrollLockKeyCode, False, CurrentTime);
    }
    // The stock keymaps do not lock a modifier with Scroll Lock, so the key leaves its light alone.
    if (ScrollLockOn() == before) {
        X11ErrorTrap trap(m_display);
        XkbSetNamedIndicator(m_display, m_scrollLockAtom, True, before ? False : True, False, nullptr);
    }
    ReadEvents();
}
