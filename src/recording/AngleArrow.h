#pragma once

#include <QList>
#include <QPoint>

// The arrow with which the observer sets a turning angle: 0 degrees points up, 90 right, 180 down,
// 270 left, on a circle inside a square picture with a 30-pixel border.
struct ArrowGeometry {
    static constexpr int kBorder = 30;

    int centre = 0;
    int radius = 0;
    // The arrow's tip for every whole degree 0..360.
    QList<QPoint> points;

    // The tip for an angle: whole turns above 360 are taken off, a negative angle counts as 0.
    QPoint Tip(int degrees) const;
};

ArrowGeometry MakeArrowGeometry(int pictureWidth);

// The angle of a mouse click at (dx, dy) from the centre, y growing downwards. A click exactly right of
// the centre gives 90, on the centre 270.
int AngleFromMouse(int dx, int dy);
