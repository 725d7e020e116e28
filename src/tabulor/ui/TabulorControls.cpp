/*
 * Small controls shared by Tabulor's pages: a tab label that reports its page number when clicked,
 * a progress strip filled to a clamped fraction, and a help label framed and coloured from the
 * skin.
 */
#include "TabulorControls.h"

#include "Skin.h"
#include "TabulorLook.h"

#include <QMouseEvent>
#include <QPainter>

PageTab::PageTab(int page, const QString& caption, QWidget* parent) : QLabel(caption, parent), m_page(page) {
    setAlignment(Qt::AlignCenter);
    setFont(TabulorLook::Font(9.5, true));
    setCursor(Qt::PointingHandCursor);
}

void PageTab::mousePressEvent(QMouseEvent* event) {
    // Only the left button switches pages; every press still reaches QLabel.
    if (event->button() == Qt::LeftButton)
        Q_EMIT clicked(m_page);
    QLabel::mousePressEvent(event);
}

ProgressStrip::ProgressStrip(const QColor& background, QWidget* parent)
    : QWidget(parent), m_background(background) {}

void ProgressStrip::SetFraction(double fraction) {
    // Values outside 0 to 1 are clamped, so 1.2 fills the strip and a negative one empties it.
    m_fraction = qBound(0.0, fraction, 1.0);
    repaint(); // drawn at once: the operation keeps the event loop busy
}

void ProgressStrip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), m_background);
    // The filled width is truncated: 0.5 on a strip 201 pixels wide fills 100.
    const int filled = int(m_fraction * width());
    if (filled > 0)
        painter.fillRect(QRect(0, 0, filled, height()), QColor(0x00, 0x00, 0x80));
    painter.setPen(m_background.lighter(150));
    // Shrinking by one pixel keeps the right and bottom edges of the outline inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

QLabel* HelpFrame(const QString& text, const Skin& skin, QWidget* parent, const QRect& geometry) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(geometry);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setStyleSheet(QStringLiteral("QLabel { color: %1; border: 1px solid %2; padding: 3px 6px; }")
                             .arg(skin.SkinColor(TabulorLook::HelpText).name(),
                                  skin.SkinColor(TabulorLook::WindowBackground).name()));
    return label;
}
