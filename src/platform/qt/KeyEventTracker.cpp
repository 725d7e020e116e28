#include "KeyEventTracker.h"

#include "QtKeyMapping.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QWindow>

KeyEventTracker::KeyEventTracker(QGuiApplication* application) : m_application(application) {
    m_application->installEventFilter(this);
    connect(m_application, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
        if (s != Qt::ApplicationActive)
            m_table.ReleaseAll();
    });
}

KeyEventTracker::~KeyEventTracker() {
    m_application->removeEventFilter(this);
}

bool KeyEventTracker::eventFilter(QObject* watched, QEvent* event) {
    // A window a modal dialog now blocks gets no more key events from Qt: the release of a key held as
    // the dialog opened (the Esc that opens the comments dialog) would be dropped on the way and the key
    // stay down for good, to be taken for a new press once the dialog is gone. Keys pressed before a
    // dialog opens count as released from then on.
    if (event->type() == QEvent::WindowBlocked)
        m_table.ReleaseAll();
    // The window with the keyboard hiding hands the focus on, perhaps to another program (on a Wayland
    // desktop, to whichever window the compositor picks), and Qt says nothing of it when it destroys the
    // window next: the Enter that closed a dialog would stay down for good.
    if (event->type() == QEvent::Hide && watched->isWindowType() &&
        static_cast<QWindow*>(watched) == QGuiApplication::focusWindow())
        m_table.ReleaseAll();
    // A key event passes the filter once for its window and once for each widget it is offered to;
    // the table ignores the repeats.
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        if (!key->isAutoRepeat())
            KeyEvent(*key, event->type() == QEvent::KeyPress);
    }
    return QObject::eventFilter(watched, event);
}

void KeyEventTracker::KeyEvent(const QKeyEvent& event, bool press) {
    const PhysicalKey key = PhysicalKeyOfEvent(event);
    if (key.keys.isNone())
        return;
    if (press)
        m_table.Press(key.id, key.keys);
    else
        m_table.Release(key.id);
}
