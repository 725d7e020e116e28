/*
 * DrawGlyph paints one picture per Glyph value in a box about 20 units square at the painter's
 * origin, inside a save and restore so the caller's pen, brush, render hints and transform return
 * unchanged. Shapes used more than once, the chevron, the folded page, the small folder and the
 * square grid, are helpers called with different positions and flags. Outline strokes come from
 * InkPen except the thin grid and ruled lines, and face punches holes into filled ink shapes or
 * draws lines that must show against ink.
 */
#include "Glyphs.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

// Round caps and joins soften line ends and corners at these small sizes; the grid lines and the
// notepad's ruled lines use a plain QPen instead, which keeps Qt's default square caps.
QPen InkPen(const QColor& ink, double width) {
    return QPen(ink, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// The tip sits at height 10 with arm ends at heights 3.5 and 16.5, and the brush is cleared so the
// open polyline is never filled. ArrowRight passes tip 13.5 and +1, putting the arm ends at x 7.5;
// ArrowLeft passes 6.5 and -1, putting them at 12.5.
void Chevron(QPainter& p, double tipX, double direction, const QColor& ink) {
    // direction +1 points right, -1 left; the arms reach 6 pixels back from the tip.
    p.setPen(InkPen(ink, 2.6));
    p.setBrush(Qt::NoBrush);
    const QPointF pts[] = {{tipX - 6 * direction, 3.5}, {tipX, 10}, {tipX - 6 * direction, 16.5}};
    p.drawPolyline(pts, 3);
}

// The outline cuts the top-right corner off diagonally by fold, then a second stroke draws the
// fold's two inner edges. A filled page is ink with its fold in face so it shows; an unfilled one
// is face with an ink fold. For BlankSheet's rect at x 4, width 12, the cut runs from (11.5, 1.5)
// to (16, 6).
void Sheet(QPainter& p, const QRectF& r, const QColor& ink, const QColor& face, bool filled) {
    const double fold = 4.5;
    QPainterPath page;
    page.moveTo(r.left(), r.top());
    page.lineTo(r.right() - fold, r.top());
    page.lineTo(r.right(), r.top() + fold);
    page.lineTo(r.right(), r.bottom());
    page.lineTo(r.left(), r.bottom());
    page.closeSubpath();
    p.setPen(InkPen(ink, 1.6));
    p.setBrush(filled ? QBrush(ink) : QBrush(face));
    p.drawPath(page);
    QPainterPath corner;
    corner.moveTo(r.right() - fold, r.top());
    corner.lineTo(r.right() - fold, r.top() + fold);
    corner.lineTo(r.right(), r.top() + fold);
    p.setBrush(Qt::NoBrush);
    p.setPen(InkPen(filled ? face : ink, 1.2));
    p.drawPath(corner);
}

// Body, ear and eye are filled with no outline; the ear is an ink disc with a smaller face disc on
// the same centre, so it reads as a ring. Tail and legs are strokes drawn after the brush is
// cleared.
void Animal(QPainter& p, const QColor& ink, const QColor& face) {
    // A rat seen from the side, facing right: round back, pointed snout, a big ear, a long tail.
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    QPainterPath body;
    body.moveTo(3.0, 15.0);
    body.cubicTo(2.5, 9.5, 6.5, 6.5, 10.5, 7.0);
    body.cubicTo(13.5, 7.3, 15.5, 9.0, 19.5, 12.8);
    body.cubicTo(18.5, 13.8, 16.5, 14.4, 14.5, 14.6);
    body.cubicTo(13.5, 15.8, 12.0, 16.0, 10.0, 16.0);
    body.lineTo(5.0, 16.0);
    body.closeSubpath();
    p.drawPath(body);
    p.drawEllipse(QPointF(13.2, 7.6), 2.6, 2.6); // ear
    p.setBrush(face);
    p.drawEllipse(QPointF(13.2, 7.6), 1.1, 1.1);
    p.drawEllipse(QPointF(16.2, 11.2), 0.9, 0.9); // eye
    p.setPen(InkPen(ink, 1.4));
    p.setBrush(Qt::NoBrush);
    QPainterPath tail;
    tail.moveTo(3.5, 14.5);
    tail.cubicTo(0.0, 15.5, 0.5, 19.0, 4.5, 18.8);
    tail.lineTo(11.0, 18.8);
    p.drawPath(tail);
    p.drawLine(QPointF(7.0, 15.5), QPointF(6.2, 17.2)); // legs
    p.drawLine(QPointF(12.5, 15.0), QPointF(13.5, 16.8));
}

// An 8 by 6 filled folder whose top edge steps down one unit between x + 3 and x + 4 to form the
// tab.
void SmallFolder(QPainter& p, double x, double y, const QColor& ink) {
    QPainterPath f;
    f.moveTo(x, y);
    f.lineTo(x + 3, y);
    f.lineTo(x + 4, y + 1);
    f.lineTo(x + 8, y + 1);
    f.lineTo(x + 8, y + 6);
    f.lineTo(x, y + 6);
    f.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawPath(f);
}

// Divides the 16-unit square into cells equal parts with lines at 2 + 16 * i / cells: 4 cells give
// lines at 6, 10 and 14 at width 1.0, 2 cells give one line at 10 at width 1.4. A count of 1 or
// less leaves only the frame.
void Grid(QPainter& p, int cells, const QColor& ink) {
    const QRectF r(2, 2, 16, 16);
    p.setBrush(Qt::NoBrush);
    p.setPen(InkPen(ink, 1.6));
    p.drawRoundedRect(r, 1.5, 1.5);
    p.setPen(QPen(ink, cells > 3 ? 1.0 : 1.4));
    for (int i = 1; i < cells; ++i) {
        const double at = 2 + 16.0 * i / cells;
        p.drawLine(QPointF(at, 2), QPointF(at, 18));
        p.drawLine(QPointF(2, at), QPointF(18, at));
    }
}

} // namespace

void DrawGlyph(QPainter& p, Glyph glyph, const QColor& ink, const QColor& face) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    switch (glyph) {
    // The back is an open outline ending at (16, 8.5) on the front's top edge; the front is a
    // filled slanted flap whose top spans 4.5 to 19.5 and bottom 1 to 16, which gives the open
    // look.
    case Glyph::OpenFolder: {
        QPainterPath back;
        back.moveTo(1.5, 16.5);
        back.lineTo(1.5, 3.5);
        back.lineTo(7.0, 3.5);
        back.lineTo(9.0, 5.5);
        back.lineTo(16.0, 5.5);
        back.lineTo(16.0, 8.5);
        p.setPen(InkPen(ink, 1.6));
        p.setBrush(Qt::NoBrush);
        p.drawPath(back);
        QPainterPath front;
        front.moveTo(4.5, 8.5);
        front.lineTo(19.5, 8.5);
        front.lineTo(16.0, 16.5);
        front.lineTo(1.0, 16.5);
        front.closeSubpath();
        p.setPen(InkPen(ink, 1.2));
        p.setBrush(ink);
        p.drawPath(front);
        break;
    }
    case Glyph::Play: {
        const QPointF pts[] = {{5.5, 3}, {17, 10}, {5.5, 17}};
        p.setPen(InkPen(ink, 1.5));
        p.setBrush(ink);
        p.drawPolygon(pts, 3);
        break;
    }
    case Glyph::Pause:
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawRoundedRect(QRectF(4.5, 3.5, 4, 13), 1, 1);
        p.drawRoundedRect(QRectF(11.5, 3.5, 4, 13), 1, 1);
        break;
    case Glyph::ArrowRight:
        Chevron(p, 13.5, +1, ink);
        break;
    case Glyph::ArrowLeft:
        Chevron(p, 6.5, -1, ink);
        break;
    case Glyph::Stop:
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawRoundedRect(QRectF(4.5, 4.5, 11, 11), 1.5, 1.5);
        break;
    case Glyph::KeyCaps: {
        // A keyboard: a row of four keys, a row of three, the space bar.
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawRoundedRect(QRectF(0.5, 4, 19, 13), 2, 2);
        p.setBrush(face);
        for (int i = 0; i < 4; ++i)
            p.drawRect(QRectF(2.5 + 4 * i, 6, 3, 2.5));
        for (int i = 0; i < 3; ++i)
            p.drawRect(QRectF(4.5 + 4 * i, 9.5, 3, 2.5));
        p.drawRect(QRectF(5, 13, 10, 2));
        break;
    }
    case Glyph::BlankSheet:
        Sheet(p, QRectF(4, 1.5, 12, 17), ink, face, true);
        break;
    // The shutter slot is drawn after the face-coloured shutter so it lands on top of it; the
    // outline cuts the top-right corner by 3 units.
    case Glyph::Floppy: {
        QPainterPath disk;
        disk.moveTo(2, 2);
        disk.lineTo(15, 2);
        disk.lineTo(18, 5);
        disk.lineTo(18, 18);
        disk.lineTo(2, 18);
        disk.closeSubpath();
        p.setPen(InkPen(ink, 1.0));
        p.setBrush(ink);
        p.drawPath(disk);
        p.setPen(Qt::NoPen);
        p.setBrush(face);
        p.drawRect(QRectF(5, 2, 9, 5.5));                  // shutter
        p.drawRoundedRect(QRectF(5, 10.5, 10, 7.5), 1, 1); // label
        p.setBrush(ink);
        p.drawRect(QRectF(10.5, 3, 2.2, 3.5)); // shutter slot
        break;
    }
    case Glyph::Cross:
        p.setPen(InkPen(ink, 2.8));
        p.drawLine(QPointF(4.5, 4.5), QPointF(15.5, 15.5));
        p.drawLine(QPointF(15.5, 4.5), QPointF(4.5, 15.5));
        break;
    case Glyph::Animal:
        Animal(p, ink, face);
        break;
    // The trunk runs from the top folder's bottom edge at y 7 down to 16, and the branches at y
    // 10.5 and 16 meet the vertical middles of the 6-high folders placed at y 7.5 and 13.
    case Glyph::FolderTree:
        SmallFolder(p, 1, 1, ink);
        p.setPen(InkPen(ink, 1.3));
        p.drawLine(QPointF(3.5, 7), QPointF(3.5, 16));
        p.drawLine(QPointF(3.5, 10.5), QPointF(9, 10.5));
        p.drawLine(QPointF(3.5, 16), QPointF(9, 16));
        SmallFolder(p, 10.5, 7.5, ink);
        SmallFolder(p, 10.5, 13, ink);
        break;
    // The triangle ends at y 13 to leave room for the dots at 17.5; the dots keep the ink brush
    // set for the triangle and drop the pen, so they are filled only.
    case Glyph::PlayWithDots: {
        const QPointF pts[] = {{6, 1.5}, {15.5, 7.25}, {6, 13}};
        p.setPen(InkPen(ink, 1.4));
        p.setBrush(ink);
        p.drawPolygon(pts, 3);
        p.setPen(Qt::NoPen);
        for (const double x : {4.0, 10.0, 16.0})
            p.drawEllipse(QPointF(x, 17.5), 1.6, 1.6);
        break;
    }
    // Tips 7 apart with arms 6 long keep the two chevrons from touching: tips at 4 and 11 put the
    // arm ends at 10 and 17.
    case Glyph::DoubleArrowLeft:
        Chevron(p, 4, -1, ink);
        Chevron(p, 11, -1, ink);
        break;
    case Glyph::DoubleArrowRight:
        Chevron(p, 9, +1, ink);
        Chevron(p, 16, +1, ink);
        break;
    // The side button is drawn in a frame moved to the dial centre and turned 45 degrees, so its
    // box 7.4 to 10.2 above the centre lands at the upper right; the inner save and restore drop
    // that frame before the dial and hands.
    case Glyph::Stopwatch: {
        const QPointF centre(10, 11.5);
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawRoundedRect(QRectF(7.5, 0, 5, 2.2), 0.8, 0.8); // crown
        p.drawRect(QRectF(9, 1.5, 2, 2.5));
        p.save();
        p.translate(centre);
        p.rotate(45);
        p.drawRoundedRect(QRectF(-1.1, -10.2, 2.2, 2.8), 0.5, 0.5); // side button
        p.restore();
        p.setPen(InkPen(ink, 2.0));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(centre, 7.2, 7.2);
        p.setPen(InkPen(ink, 1.6));
        p.drawLine(centre, QPointF(10, 7));
        p.drawLine(centre, QPointF(13, 13));
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawEllipse(centre, 1.3, 1.3);
        break;
    }
    // The pen changes inside each row because the tick and the line beside it use different
    // widths.
    case Glyph::CheckList:
        for (const double y : {3.5, 10.0, 16.5}) {
            p.setPen(InkPen(ink, 1.7));
            const QPointF tick[] = {{1, y}, {3, y + 2}, {6.5, y - 2.2}};
            p.drawPolyline(tick, 3);
            p.setPen(InkPen(ink, 2.0));
            p.drawLine(QPointF(9.5, y), QPointF(18.5, y));
        }
        break;
    // The hook's stroke ends at y 13, reaching about 14.3 with its round cap, while the dot's top
    // is at 15.5, which leaves a visible gap.
    case Glyph::QuestionMark: {
        p.setPen(InkPen(ink, 2.6));
        p.setBrush(Qt::NoBrush);
        QPainterPath hook;
        hook.moveTo(5.5, 6.5);
        hook.cubicTo(5.5, 1.5, 14.5, 1.5, 14.5, 6.0);
        hook.cubicTo(14.5, 9.5, 10, 9.5, 10, 13.0);
        p.drawPath(hook);
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawEllipse(QPointF(10, 17.2), 1.7, 1.7);
        break;
    }
    case Glyph::Underscore:
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawRoundedRect(QRectF(4, 14, 12, 3), 1, 1);
        break;
    // Column lines fall at thirds of the 17-wide box, about 7.17 and 12.83; the filled header
    // covers 3 to 7 and the two row lines split the rest into three bands of about 3.3.
    case Glyph::Grid: {
        // A table: header row filled, three columns, three rows.
        const QRectF r(1.5, 3, 17, 14);
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawRect(QRectF(r.left(), r.top(), r.width(), 4));
        p.setPen(InkPen(ink, 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r);
        p.setPen(QPen(ink, 1.2));
        for (const double x : {r.left() + r.width() / 3, r.left() + 2 * r.width() / 3})
            p.drawLine(QPointF(x, r.top()), QPointF(x, r.bottom()));
        for (const double y : {r.top() + 7.3, r.top() + 10.6})
            p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
        break;
    }
    // The outlined back page is drawn first so the filled front page covers its lower left.
    case Glyph::TwoPages:
        Sheet(p, QRectF(7, 1, 11, 14), ink, face, false);
        Sheet(p, QRectF(2, 5, 11, 14), ink, face, true);
        break;
    case Glyph::Compass: {
        const QPointF c(10, 10);
        p.setPen(InkPen(ink, 1.8));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(c, 8.3, 8.3);
        // The needle: the north half filled, the south half outlined.
        p.save();
        p.translate(c);
        // Both triangles share the base from -2.4 to 2.4 on the turned x axis, so the 35-degree
        // turn tilts the whole needle about the centre.
        p.rotate(35);
        const QPointF north[] = {{0, -6.5}, {2.4, 0}, {-2.4, 0}};
        const QPointF south[] = {{0, 6.5}, {2.4, 0}, {-2.4, 0}};
        p.setPen(InkPen(ink, 1.1));
        p.setBrush(ink);
        p.drawPolygon(north, 3);
        p.setBrush(Qt::NoBrush);
        p.drawPolygon(south, 3);
        p.restore();
        break;
    }
    // The lens is filled with face after the text lines, hiding what lies under it; the handle
    // starts about 4.4 from the lens centre, inside the rim's 2-unit stroke, so the two join.
    case Glyph::Magnifier:
        Sheet(p, QRectF(1.5, 1, 12, 16), ink, face, false);
        p.setPen(InkPen(ink, 1.0));
        for (const double y : {6.0, 8.5, 11.0})
            p.drawLine(QPointF(4, y), QPointF(10, y));
        p.setPen(InkPen(ink, 2.0));
        p.setBrush(face);
        p.drawEllipse(QPointF(12.5, 11.5), 4.2, 4.2);
        p.setPen(InkPen(ink, 3.0));
        p.drawLine(QPointF(15.6, 14.6), QPointF(18.8, 17.8));
        break;
    case Glyph::Empty:
        break;
    case Glyph::NotePad: {
        const QRectF pad(3, 3, 14, 16);
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawRoundedRect(pad, 1.5, 1.5);
        p.setPen(QPen(face, 1.2));
        for (const double y : {8.5, 11.5, 14.5})
            p.drawLine(QPointF(5.5, y), QPointF(14.5, y));
        // Spiral rings along the top.
        p.setPen(InkPen(ink, 1.3));
        p.setBrush(face);
        // The rings run from y 1 to 5 and overlap the pad's top at 3, face-filled with an ink
        // outline, so they look threaded through it.
        for (const double x : {6.0, 10.0, 14.0})
            p.drawRoundedRect(QRectF(x - 1, 1, 2, 4), 1, 1);
        break;
    }
    case Glyph::DenseGrid:
        Grid(p, 4, ink);
        break;
    case Glyph::CoarseGrid:
        Grid(p, 2, ink);
        break;
    }
    p.restore();
}
