/*
 * Installed as a filter on the whole application, it sees each Show event, and for every modal
 * dialog shown queues a reject() for the next event-loop turn, so exec() returns Rejected without
 * input.
 */
#include "DialogCloser.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QTimer>

DialogCloser::DialogCloser(QObject* parent) : QObject(parent) {
    qApp->installEventFilter(this);
}

bool DialogCloser::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show) {
        if (auto* dialog = qobject_cast<QDialog*>(watched); dialog && dialog->isModal()) {
            // Once its exec() has started its own event loop.
            QTimer::singleShot(0, dialog, [dialog] { dialog->reject(); });
        }
    }
    return QObject::eventFilter(watched, event);
}
