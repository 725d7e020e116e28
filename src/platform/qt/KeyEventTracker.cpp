#include "KeyEventTracker.h"

#include "KeyCodeTable.h"
#include "QtKeyMapping.h"

#include <QGuiApplication>
#include <QKeyEvent>

namespace {
// Physical keys without a keycode are numbered after the 256 keycodes, by their virtual key.
constexpr int QtKeyBase = 256;

bool NumpadGivesDigits(int qtKey) {
    return (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || qtKey == Qt::Key_Period || qtKey == Qt::Key_Comma;
}
} // namespace

KeyEventTracker::KeyEventTracker(QGuiApplication* application)
    : m_application(application), m_xkbKeyCodes(QGuiApplication::platformName() == u"xcb" ||
                                                QGuiApplication::platformName().startsWith(u"wayland")) {
    m_application->installEventFilter(this);
    connect(m_application, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
        if (s != Qt::ApplicationActive)
            m_table.releaseAll();
    });
}

KeyEventTracker::~KeyEventTracker() {
    m_application->removeEventFilter(this);
}

bool KeyEventTracker::eventFilter(QObject* watched, QEvent* event) {
    // A key event passes the filter once for its window and once for each widget it is offered to;
    // the table ignores the repeats.
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        if (!key->isAutoRepeat())
            keyEvent(*key, event->type() == QEvent::KeyPress);
    }
    return QObject::eventFilter(watched, event);
}

void KeyEventTracker::keyEvent(const QKeyEvent& event, bool press) {
    int physical = -1;
    VirtualKeys keys;
    const quint32 keyCode = event.nativeScanCode();
    if (m_xkbKeyCodes && keyCode > 0 && keyCode < 256) {
        keys = VirtualKeysOfKeyCode(int(keyCode), NumpadGivesDigits(event.key()));
        physical = int(keyCode);
    }
    if (keys.isNone()) {
        keys = VirtualKeysOfQtKey(event.key(), event.modifiers());
        physical = QtKeyBase + keys.key;
    }
    if (keys.isNone())
        return;
    if (press)
        m_table.press(physical, keys);
    else
        m_table.release(physical);
}
