/*
 * Builds a multi-size icon from resource PNGs and sets it on a window, and optionally also on its
 * topmost ancestor and on the whole application.
 */
#include "WindowIcon.h"

#include <QApplication>
#include <QIcon>
#include <QWidget>

namespace {

QIcon ProgramIcon(const QString& name) {
    QIcon icon;
    for (const int size : {16, 32, 48, 256})
        icon.addFile(QStringLiteral(":/icons/%1/%2.png").arg(name).arg(size), QSize(size, size));
    return icon;
}

} // namespace

void SetWindowIcon(QWidget& window, const QString& iconName, bool alsoOwner) {
    const QIcon icon = ProgramIcon(iconName);
    if (alsoOwner) {
        QWidget* owner = window.parentWidget();
        // This climbs parentWidget until it reaches the widget that has no parent, the top of the
        // owner chain.
        while (owner && owner->parentWidget())
            owner = owner->parentWidget();
        if (owner)
            owner->window()->setWindowIcon(icon);
        QApplication::setWindowIcon(icon);
    }
    window.setWindowIcon(icon);
}
