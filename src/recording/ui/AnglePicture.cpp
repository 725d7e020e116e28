/*
 * A square dial widget that draws its arrow at a stored angle, using the geometry made for its
 * current side. A mouse release reports the clicked angle through AngleClicked but does not move
 * the arrow. The arrow changes only through DrawArrow.
 */
#include "AnglePicture.h"

#include <QMouseEvent>
#include <QPainter>

AnglePicture::AnglePicture(QWidget* parent) : QWidget(parent), m_geometry(MakeArrowGeometry(kSide)) {
    setObjectName(QStringLiteral("APic"));
    resize(kSide, kSide);
}

void AnglePicture::DrawArrow(int degrees) {
    m_angle = degrees;
    update();
}

// Centre and tip depend on the side, so a resize remakes the geometry.
void AnglePicture::resizeEvent(QResizeEvent*) {
    m_geometry = MakeArrowGeometry(width());
}

void AnglePicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int border = ArrowGeometry::kBorder;
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(QColor(192, 192, 192));
    painter.drawEllipse(QRect(QPoint(border, border), QPoint(width() - border, height() - border)));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 3, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPoint(m_geometry.centre, m_geometry.centre), m_geometry.Tip(m_angle));
}

void AnglePicture::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    Q_EMIT AngleClicked(AngleFromMouse(at.x() - m_geometry.centre, at.y() - m_geometry.centre));
}
