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
    case Qt::Key_Escape:
    case Qt::Key_F12:
        return; // the box closes when the key comes up
    default:
        QLineEdit::keyPressEvent(event);
    }
}

void CommentBox::keyReleaseEvent(QKeyEvent* event) {
    // Closing on the release keeps a held Esc from reaching the key poll, which would end the animal.
    if (!event->isAutoRepeat() && isVisible()) {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            Q_EMIT finished(true);
            return;
        case Qt::Key_Escape:
        case Qt::Key_F12:
            Q_EMIT finished(false);
            return;
        default:
            break;
        }
    }
    QLineEdit::keyReleaseEvent(event);
}
