#include "ProgramIcons.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// Both icons are drawn on a 100 x 100 grid and scaled.
QImage Canvas(int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

void Badge(QPainter& p, const QColor& colour) {
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawRoundedRect(QRectF(4, 4, 92, 92), 20, 20);
}

} // namespace

QImage DrawKestrelogIcon(int size) {
    QImage image = Canvas(size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 100.0, size / 100.0);
    Badge(p, QColor(0x0054A6));

    // A kestrel in flight, seen from below: pointed, swept-back wings and a long tail.
    p.setBrush(Qt::white);
    for (const int side : {-1, 1}) {
        QPainterPath wing;
        wing.moveTo(50 + side * 4, 32);
        wing.cubicTo(50 + side * 18, 26, 50 + side * 34, 30, 50 + side * 46, 52);
        wing.cubicTo(50 + side * 34, 42, 50 + side * 20, 42, 50 + side * 4, 48);
        wing.closeSubpath();
        p.drawPath(wing);
    }
    p.drawEllipse(QPointF(50, 26), 6, 6.5); // head
    p.drawEllipse(QPointF(50, 41), 7, 14);  // body
    QPainterPath tail;
    tail.moveTo(46, 50);
    tail.lineTo(54, 50);
    tail.lineTo(58, 71);
    tail.quadTo(50, 74, 42, 71);
    tail.closeSubpath();
    p.drawPath(tail);

    // The log: a time line with the events marked on it.
    p.setBrush(QColor(0xFFFF7A));
    p.drawRoundedRect(QRectF(16, 82, 68, 4), 2, 2);
    for (const double x : {27.0, 41.0, 68.0})
        p.drawEllipse(QPointF(x, 84), 4.5, 4.5);
    return image;
}

QImage DrawTabulorIcon(int size) {
    QImage image = Canvas(size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 100.0, size / 100.0);
    Badge(p, QColor(0x1B7F5A));

    // A table with a header row, three columns and four rows.
    const QRectF table(18, 20, 64, 60);
    p.setBrush(Qt::white);
    p.drawRoundedRect(table, 5, 5);
    p.setBrush(QColor(0xFFFF7A));
    QPainterPath header;
    header.addRoundedRect(QRectF(table.left(), table.top(), table.width(), 16), 5, 5);
    header.addRect(QRectF(table.left(), table.top() + 8, table.width(), 8));
    p.drawPath(header.simplified());
    p.setPen(QPen(QColor(0x1B7F5A), 3));
    for (const double x : {table.left() + 22, table.left() + 43})
        p.drawLine(QPointF(x, table.top()), QPointF(x, table.bottom()));
    for (const double y : {table.top() + 16, table.top() + 31, table.top() + 46})
        p.drawLine(QPointF(table.left(), y), QPointF(table.right(), y));
    return image;
}
