/*
 * Converts between angles and points of the angle arrow. MakeArrowGeometry precomputes a tip for
 * each whole degree and Tip looks one up, while AngleFromMouse turns a click offset back into
 * degrees.
 */
#include "AngleArrow.h"

#include "Numbers.h"

#include <cmath>

namespace {

constexpr float kPi = 3.1415926f;

double DegreesOfArcTangent(double x) {
    return std::atan(x) * 180.0 / kPi;
}

} // namespace

QPoint ArrowGeometry::Tip(int degrees) const {
    if (degrees < 0)
        degrees = 0;
    while (degrees > 360)
        degrees -= 360;
    return points.value(degrees);
}

ArrowGeometry MakeArrowGeometry(int pictureWidth) {
    ArrowGeometry geometry;
    geometry.centre = pictureWidth / 2;
    geometry.radius = pictureWidth / 2 - ArrowGeometry::kBorder;
    geometry.points.reserve(361);
    for (int i = 0; i <= 360; ++i) {
        const float a = static_cast<float>(i) / 180 * kPi;
        // Points run clockwise from up, with y growing downwards: a width of 200 gives centre 100
        // and radius 70, and 90 degrees lands at (170, 100).
        geometry.points.append(
            QPoint(static_cast<int>(RoundWhole(geometry.centre + geometry.radius * std::sin(a))),
                   static_cast<int>(RoundWhole(geometry.centre - geometry.radius * std::cos(a)))));
    }
    return geometry;
}

// Each quadrant adds its base angle to an arctangent: (10, -10) gives 45, (10, 10) gives 135,
// (-10, 10) gives 225 and (-10, -10) gives 315.
int AngleFromMouse(int dx, int dy) {
    double angle = 0;
    if (dx > 0 && dy > 0)
        angle = DegreesOfArcTangent(double(dy) / dx) + 90;
    else if (dx > 0 && dy < 0)
        angle = DegreesOfArcTangent(std::abs(double(dx) / dy));
    else if (dx > 0) // level right of the centre
        angle = 90;
    else if (dy > 0)
        angle = DegreesOfArcTangent(std::abs(double(dx) / dy)) + 180;
    else
        angle = DegreesOfArcTangent(std::abs(double(dy) / (dx == 0 ? 1 : dx))) + 270;
    return static_cast<int>(RoundWhole(static_cast<float>(angle)));
}
