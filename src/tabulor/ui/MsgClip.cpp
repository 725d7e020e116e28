/*
 * Builds an overlay notice that is disabled while hidden and enabled only by showNotice, which
 * also raises it and gives it the focus. A click or any key goes through dismiss, which hides the
 * notice and emits dismissed. Losing the focus within the window hides it without that signal. Its
 * labels let mouse events through, so a click anywhere on the notice counts.
 */
#include "MsgClip.h"

#include "Skin.h"
#include "TabulorLook.h"
#include "WindowLanguage.h"

#include <QFocusEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

MsgClip::MsgClip(const Skin& skin, QWidget* parent)
    : QWidget(parent), m_frame(skin.SkinColor(TabulorLook::ButtonFace)) {
    setObjectName(QStringLiteral("MsgClip"));
    setFocusPolicy(Qt::StrongFocus);
    TabulorLook::SetColours(*this, skin.SkinColor(TabulorLook::WindowBackground),
                            skin.SkinColor(TabulorLook::LightText));
    auto* title = new QLabel(QStringLiteral("Готовая таблица помещена в буфер обмена"), this);
    title->setObjectName(QStringLiteral("MessageText"));
    SetTag(*title, QStringLiteral("0309"));
    title->setFont(TabulorLook::Font(11, true));
    title->setAlignment(Qt::AlignCenter);
    auto* description = new QLabel(
        QStringLiteral("Для дальнейшей работы с таблицей вызовите любую программу, имеющую редактор таблиц - "
                       "например, Excel, Statistica, SPSS, Origin. Вставьте содержимое таблицы из буфера "
                       "обмена, кликнув мышью по соответствующей кнопке (Вставка, Paste) на панели "
                       "инструментов или нажмите на клавиатуре Ctrl+V."),
        this);
    description->setObjectName(QStringLiteral("ClipDescr"));
    SetTag(*description, QStringLiteral("0310_ClipLongDescription"));
    description->setWordWrap(true);
    description->setFont(TabulorLook::Font(9));
    for (QLabel* label : {title, description})
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 10, 14, 10);
    layout->addWidget(title);
    layout->addWidget(description, 1);
    // Starts hidden and disabled until showNotice.
    hideNotice();
}

void MsgClip::showNotice() {
    // Enabled before setFocus, because a disabled widget cannot take the focus.
    setEnabled(true);
    show();
    raise();
    setFocus(Qt::OtherFocusReason);
}

void MsgClip::hideNotice() {
    hide();
    // Disabled while hidden, so it takes no focus or input.
    setEnabled(false);
}

void MsgClip::dismiss() {
    hideNotice();
    Q_EMIT dismissed();
}

void MsgClip::mousePressEvent(QMouseEvent*) {
    dismiss();
}

void MsgClip::keyPressEvent(QKeyEvent*) {
    dismiss();
}

// Losing the focus hides the notice but, unlike a click or a key, emits no dismissed, so the focus
// stays where it moved.
void MsgClip::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    // Switching to another program's window is no loss of the focus within this window.
    if (isVisible() && event->reason() != Qt::ActiveWindowFocusReason &&
        event->reason() != Qt::PopupFocusReason)
        hideNotice();
}

void MsgClip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(m_frame);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
