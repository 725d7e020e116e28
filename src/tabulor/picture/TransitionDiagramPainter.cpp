/*
 * Draws a transition diagram with QPainter on a white ground, in layers. The curved arrows come
 * first, so the discs and their names lie over the arrow ends; the title and legend follow. Every
 * position and size comes from the diagram, and this code only chooses pens, brushes and the
 * smallest disc.
 */
#include "TransitionDiagramPainter.h"

#include "TimelineLayout.h"
#include "TransitionDiagram.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

const QColor kInk(0x20, 0x20, 0x20);
// A disc of an event counted too seldom to show still marks where its arrows would go.
constexpr double kSmallestDrawnRadius = 3;

// Each arrow is a quadratic curve from start to end bent toward control. It is stroked with flat
// caps so it stops exactly at its end, and then its head polygon is filled in the same colour with
// no outline.
void PaintArrow(QPainter& painter, const TransitionDiagram::Arrow& arrow) {
    QPainterPath curve(arrow.start);
    curve.quadTo(arrow.control, arrow.end);
    painter.setPen(QPen(arrow.colour, arrow.width, Qt::SolidLine, Qt::FlatCap));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(curve);
    painter.setPen(Qt::NoPen);
    painter.setBrush(arrow.colour);
    painter.drawPolygon(arrow.head);
}

} // namespace

void PaintTransitionDiagram(QPainter& painter, const TransitionDiagram& diagram) {
    painter.fillRect(QRect(QPoint(0, 0), diagram.size()), Qt::white);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(TimelineLayout::Font());

    for (const TransitionDiagram::Arrow& arrow : diagram.arrows())
        PaintArrow(painter, arrow);
    for (const TransitionDiagram::Node& node : diagram.nodes()) {
        painter.setPen(QPen(kInk, 1));
        // A disc with a radius of 0 or less is left unfilled but still outlined. Any radius below
        // 3 is drawn as 3, so 1.5 shows as 3.
        painter.setBrush(node.radius > 0 ? QBrush(node.colour) : QBrush(Qt::NoBrush));
        const double radius = std::max(node.radius, kSmallestDrawnRadius);
        painter.drawEllipse(node.centre, radius, radius);
        painter.drawText(node.label, Qt::AlignCenter, node.name);
    }

    painter.setPen(kInk);
    painter.drawText(diagram.titleRow(), Qt::AlignLeft | Qt::AlignVCenter, diagram.title());
    for (int entry = 0; entry < int(diagram.legend().size()); ++entry) {
        const TransitionDiagram::LegendEntry& line = diagram.legend()[size_t(entry)];
        // An entry with an invalid colour is text only. One with a colour gets a 4-pixel line
        // across the middle of its sample rectangle.
        if (line.colour.isValid()) {
            const QRectF sample = diagram.LegendSample(entry);
            painter.setPen(QPen(line.colour, 4, Qt::SolidLine, Qt::FlatCap));
            painter.drawLine(QPointF(sample.left(), sample.center().y()),
                             QPointF(sample.right(), sample.center().y()));
        }
        // The ink pen is restored after each sample line; otherwise the text would take the
        // sample's colour and width.
        painter.setPen(kInk);
        painter.drawText(diagram.LegendText(entry), Qt::AlignLeft | Qt::AlignVCenter, line.text);
    }
}
