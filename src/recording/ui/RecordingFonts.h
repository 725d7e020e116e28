#pragma once

#include <QFont>

// The recording windows' type face: the Arial-metric sans of the system, at a size in points.
inline QFont RecordingFont(double points) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    return font;
}
