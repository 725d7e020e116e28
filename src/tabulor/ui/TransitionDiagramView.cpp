/*
 * Draws a transition diagram scaled uniformly to fit the widget, and uses the same scale to turn
 * diagram points into widget points.
 */
#include "TransitionDiagramView.h"

#include "TransitionDiagramPainter.h"

#include <QPainter>

#include <algorithm>

TransitionDiagramView::TransitionDiagramView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TransitionDiagramView::SetDiagram(TransitionDiagram diagram) {
    m_diagram = std::move(diagram);
    update();
}

double TransitionDiagramView::Scale() const {
    // The smaller ratio lets the whole diagram fit: a 400 by 200 diagram in a 200 by 200 widget
    // gets 0.5.
    if (!m_diagram || m_diagram->size().isEmpty())
        return 1;
    return std::min(double(width()) / m_diagram->size().width(),
                    double(height()) / m_diagram->size().height());
}

QPointF TransitionDiagramView::WidgetPoint(QPointF diagramPoint) const {
    return diagramPoint * Scale();
}

void TransitionDiagramView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (!m_diagram)
        return;
    painter.scale(Scale(), Scale());
    PaintTransitionDiagram(painter, *m_diagram);
}
