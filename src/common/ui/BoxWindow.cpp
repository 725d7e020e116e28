/*
 * A fixed-size, frameless, modal tool dialog sized in twips. It is centred on its screen when
 * shown and edged with a one-pixel frame drawn in paintEvent.
 */
#include "BoxWindow.h"

#include "Twips.h"

#include <QPainter>
#include <QScreen>

BoxWindow::BoxWindow(int widthTwips, int heightTwips, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setModal(true);
    setAutoFillBackground(true);
    const double dpi = screen()->logicalDotsPerInch();
    // E.g. 4000 twips at 96 dpi is 4000 × 96 / 1440 = 266.7, rounded to 267 pixels.
    setFixedSize(qRound(PixelsFromTwips(widthTwips, dpi)), qRound(PixelsFromTwips(heightTwips, dpi)));
}

void BoxWindow::SetFrameColour(const QColor& colour) {
    m_frame = colour;
    update();
}

void BoxWindow::SetBackground(const QColor& colour) {
    QPalette p = palette();
    p.setColor(QPalette::Window, colour);
    setPalette(p);
}

void BoxWindow::showEvent(QShowEvent* event) {
    // Uses the parent's screen when there is a parent, so the box appears on the monitor of the
    // window that asked for it.
    const QRect screenArea = (parentWidget() ? parentWidget()->screen() : screen())->geometry();
    move(screenArea.center() - rect().center());
    QDialog::showEvent(event);
    raise();
    activateWindow();
}

void BoxWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(m_frame);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

QFont BoxFont(double pointSize, bool bold) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}
