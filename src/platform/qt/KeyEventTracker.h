#pragma once

#include "KeyStateTable.h"

#include <QObject>

class QGuiApplication;
class QKeyEvent;

// The keyboard as the program's own key events tell it (the synchronous state): watches every key event
// the application delivers and keeps a table of the virtual keys they stand for. Physical keys come from
// the event's XKB keycode where the platform gives one (xcb, Wayland), else from its Qt key. When the
// program loses the keyboard, a modal dialog opens over the window that has it, or that window hides,
// every key counts as released: the releases go to another program, or Qt drops them.
class KeyEventTracker : public QObject {
    Q_OBJECT
public:
    explicit KeyEventTracker(QGuiApplication* application);
    ~KeyEventTracker() override;

    KeyStateTable& table() { return m_table; }
    const KeyStateTable& table() const { return m_table; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void KeyEvent(const QKeyEvent& event, bool press);

    QGuiApplication* m_application;
    KeyStateTable m_table;
};
