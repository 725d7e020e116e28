#include "X11FrameButtons.h"

#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace {

// The hints' layout: flags, functions, decorations, input mode, status.
constexpr int kHintFields = 5;
constexpr uint32_t kHintsFunctions = 1u << 0;
constexpr uint32_t kFunctionResize = 1u << 1;
constexpr uint32_t kFunctionMove = 1u << 2;
constexpr uint32_t kFunctionMinimize = 1u << 3;
constexpr uint32_t kFunctionMaximize = 1u << 4;
constexpr uint32_t kFunctionClose = 1u << 5;

xcb_connection_t* Connection() {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

xcb_atom_t HintsAtom(xcb_connection_t* connection) {
    static const char name[] = "_MOTIF_WM_HINTS";
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof(name) - 1, name), nullptr);
    if (reply == nullptr)
        return XCB_ATOM_NONE;
    const xcb_atom_t atom = reply->atom;
    std::free(reply);
    return atom;
}

bool WantsFrameWithoutClose(const QWindow& window) {
    const Qt::WindowFlags flags = window.flags();
    const Qt::WindowType type = window.type();
    if (type != Qt::Window && type != Qt::Dialog && type != Qt::Tool)
        return false;
    return !flags.testFlag(Qt::FramelessWindowHint) && flags.testFlag(Qt::CustomizeWindowHint) &&
           !flags.testFlag(Qt::WindowCloseButtonHint);
}

void WriteFunctions(xcb_connection_t* connection, xcb_atom_t atom, xcb_window_t window,
                    const Qt::WindowFlags flags) {
    // The decorations stay those Qt wrote, if any; only the functions are added.
    uint32_t hints[kHintFields] = {0, 0, 0, 0, 0};
    xcb_get_property_reply_t* old = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, atom, atom, 0, kHintFields), nullptr);
    if (old != nullptr) {
        if (old->format == 32 && xcb_get_property_value_length(old) == int(sizeof hints))
            std::memcpy(hints, xcb_get_property_value(old), sizeof hints);
        std::free(old);
    }
    uint32_t functions = kFunctionMove | kFunctionResize;
    if (flags.testFlag(Qt::WindowMinimizeButtonHint))
        functions |= kFunctionMinimize;
    if (flags.testFlag(Qt::WindowMaximizeButtonHint))
        functions |= kFunctionMaximize;
    if (flags.testFlag(Qt::WindowCloseButtonHint))
        functions |= kFunctionClose;
    hints[0] |= kHintsFunctions;
    hints[1] = functions;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, atom, atom, 32, kHintFields, hints);
}

} // namespace

void X11FrameButtons::Install(QGuiApplication* application) {
    if (QGuiApplication::platformName() != u"xcb")
        return;
    xcb_connection_t* connection = Connection();
    if (connection == nullptr)
        return;
    const xcb_atom_t atom = HintsAtom(connection);
    if (atom != XCB_ATOM_NONE)
        application->installEventFilter(new X11FrameButtons(connection, atom, application));
}

X11FrameButtons::X11FrameButtons(xcb_connection_t* connection, xcb_atom_t hintsAtom, QObject* parent)
    : QObject(parent), m_connection(connection), m_hintsAtom(hintsAtom) {}

bool X11FrameButtons::eventFilter(QObject* watched, QEvent* event) {
    // A window gets its show event after its X window exists and before it is mapped, when the window
    // manager reads the hints; Qt writes its own again whenever the flags change, and a change of flags
    // shows the window again.
    if (event->type() == QEvent::Show && watched->isWindowType()) {
        auto* window = static_cast<QWindow*>(watched);
        if (window->handle() != nullptr && WantsFrameWithoutClose(*window))
            WriteFunctions(m_connection, m_hintsAtom, xcb_window_t(window->winId()), window->flags());
    }
    return QObject::eventFilter(watched, event);
}
