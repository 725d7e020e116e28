#pragma once

#include "TimelineLayout.h"
#include "TimelinePainter.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>

enum class PictureFormat { Png, Svg };

// The format a file name asks for by its extension (".png", ".svg", letter case aside).
std::optional<PictureFormat> PictureFormatOf(const QString& path);

// The picture as the layout lays it out.
QImage TimelineImage(const TimelineLayout& layout);
// The bytes of a PNG or SVG file of the whole recording, `width` pixels wide.
QByteArray TimelinePictureBytes(const Timeline& timeline, PictureFormat format, const TimelineWords& words,
                                int width = TimelineLayout::kDefaultWidth);
// Writes the picture in the format of the file's extension; the file is replaced whole or not at all.
// False with the reason in `error` when it cannot be written.
bool SaveTimelinePicture(const Timeline& timeline, const QString& path, const TimelineWords& words,
                         QString* error);
