#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

#include <functional>
#include <optional>

class QPainter;

enum class PictureFormat { Png, Svg };

// The format a file name asks for by its extension (".png", ".svg", letter case aside).
std::optional<PictureFormat> PictureFormatOf(const QString& path);

// The bytes of a PNG or SVG file of `size` pixels that `paint` draws.
QByteArray PaintedPictureBytes(PictureFormat format, QSize size, const QString& title,
                               const std::function<void(QPainter&)>& paint);

// The file of the number-th of several pictures: "plot.png" and 2 give "plot-2.png".
QString NumberedPicturePath(const QString& path, int number);
