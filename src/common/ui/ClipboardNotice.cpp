/*
 * A child widget that covers part of its window with two labels and a frame. ShowNotice enables
 * it, raises it and takes the focus. A click or key calls Dismiss, which hides the notice and
 * emits Dismissed, while losing the focus inside the window hides it quietly without the signal.
 */
#include "ClipboardNotice.h"

#include <QFocusEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

ClipboardNotice::ClipboardNotice(const ClipboardNoticeLook& look, QWidget* parent)
    : QWidget(parent), m_frame(look.frame),
      m_title(new QLabel(QStringLiteral("Готовая таблица помещена в буфер обмена"), this)),
      m_description(new QLabel(
          QStringLiteral(
              "Для дальнейшей работы с таблицей вызовите любую программу, имеющую редактор таблиц - "
              "например, Excel, Statistica, SPSS, Origin. Вставьте содержимое таблицы из буфера "
              "обмена, кликнув мышью по соответствующей кнопке (Вставка, Paste) на панели "
              "инструментов или нажмите на клавиатуре Ctrl+V."),
          this)) {
    setObjectName(QStringLiteral("MsgClip"));
    // StrongFocus lets setFocus in ShowNotice give the notice the keyboard, so any key reaches
    // keyPressEvent.
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, look.background);
    colours.setColor(QPalette::WindowText, look.text);
    setPalette(colours);
    m_title->setObjectName(QStringLiteral("MessageText"));
    m_title->setFont(look.titleFont);
    m_title->setAlignment(Qt::AlignCenter);
    m_description->setObjectName(QStringLiteral("ClipDescr"));
    m_description->setWordWrap(true);
    m_description->setFont(look.descriptionFont);
    // The labels let clicks through, so a click anywhere on the notice reaches its own
    // mousePressEvent.
    for (QLabel* label : {m_title, m_description})
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 10, 14, 10);
    layout->addWidget(m_title);
    layout->addWidget(m_description, 1);
    // Starts hidden and disabled; a disabled widget takes neither focus nor input, so the hidden
    // notice cannot catch keys meant for the window.
    HideNotice();
}

void ClipboardNotice::ShowNotice() {
    setEnabled(true);
    show();
    raise();
    setFocus(Qt::OtherFocusReason);
}

void ClipboardNotice::HideNotice() {
    hide();
    setEnabled(false);
}

void ClipboardNotice::Dismiss() {
    HideNotice();
    Q_EMIT Dismissed();
}

void ClipboardNotice::mousePressEvent(QMouseEvent*) {
    Dismiss();
}

void ClipboardNotice::keyPressEvent(QKeyEvent*) {
    Dismiss();
}

void ClipboardNotice::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    // Switching to another program's window is no loss of the focus within this window.
    if (isVisible() && event->reason() != Qt::ActiveWindowFocusReason &&
        event->reason() != Qt::PopupFocusReason)
        HideNotice();
}

void ClipboardNotice::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The rectangle is shrunk by one pixel so its right and bottom lines fall inside the widget.
    painter.setPen(m_frame);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
