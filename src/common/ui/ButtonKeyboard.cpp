#include "ButtonKeyboard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleOption>

namespace {

bool IsEnter(const QKeyEvent& key) {
    return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) &&
           (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// Qt hands Enter on a button that is not auto-default to the dialog, which presses its default button:
// Tab to "Отмена" and Enter would then confirm. Only dialogs are meant: in the recording windows Enter
// is a recording key whatever has the focus.
class FocusedButtonPress final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* button = qobject_cast<QPushButton*>(watched);
        if (!button || !button->hasFocus() || !qobject_cast<QDialog*>(button->window()))
            return false;
        const auto& key = static_cast<const QKeyEvent&>(*event);
        if (!IsEnter(key))
            return false;
        // A held Enter presses once; a disabled button swallows it rather than passing it to the default.
        if (!key.isAutoRepeat() && button->isEnabled())
            button->click();
        return true;
    }
};

// The styles draw a button's focus as a faint tint that the skin colours hide; a dotted frame in the
// button's text colour stays visible on any of them. Fusion, the style here, asks for a focus frame on
// check boxes but not on push buttons, so theirs is drawn with the button itself, inside its edge.
class VisibleFocusStyle final : public QProxyStyle {
public:
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        QProxyStyle::drawControl(element, option, painter, widget);
        if (element == CE_PushButton && (option->state & State_HasFocus))
            DrawFrame(*option, option->rect.adjusted(3, 3, -4, -4), *painter);
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element != PE_FrameFocusRect || !qobject_cast<const QAbstractButton*>(widget)) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        // A push button has its frame already.
        if (!qobject_cast<const QPushButton*>(widget))
            DrawFrame(*option, option->rect.adjusted(0, 0, -1, -1), *painter);
    }

private:
    static void DrawFrame(const QStyleOption& option, const QRect& rect, QPainter& painter) {
        painter.save();
        painter.setPen(QPen(option.palette.color(QPalette::ButtonText), 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect);
        painter.restore();
    }
};

} // namespace

void InstallButtonKeyboard(QApplication& app) {
    app.installEventFilter(new FocusedButtonPress(&app));
    QApplication::setStyle(new VisibleFocusStyle);
}
