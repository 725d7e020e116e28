#include "CommentBox.h"

#include <QKeyEvent>

CommentBox::CommentBox(QWidget* parent) : QLineEdit(parent) {
    setObjectName(QStringLiteral("CommText"));
    hide();
    setEnabled(false);
}

void CommentBox::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Q_EMIT finished(true);
        return;
    case Qt::Key_Escape:
        Q_EMIT finished(false);
        return;
    case Qt::Key_F12:
        return; // closes on its release, as Esc
    default:
        QLineEdit::keyPressEvent(event);
    }
}

void CommentBox::keyReleaseEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F12 && !event->isAutoRepeat() && isVisible()) {
        Q_EMIT finished(false);
        return;
    }
    QLineEdit::keyReleaseEvent(event);
}
