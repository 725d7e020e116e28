#pragma once

#include "PictureFile.h"
#include "TimelineLayout.h"
#include "TimelinePainter.h"

#include <QByteArray>
#include <QImage>
#include <QString>

// The picture as the layout lays it out.
QImage TimelineImage(const TimelineLayout& layout);
// The bytes of a PNG or SVG file of the whole recording, `width` pixels wide.
QByteArray TimelinePictureBytes(const Timeline& timeline, PictureFormat format, const TimelineWords& words,
                                int width = TimelineLayout::kDefaultWidth);
// Writes the picture in the format of the file's extension; the file is replaced whole or not at all.
// False with the reason in `error` when it cannot be written.
bool SaveTimelinePicture(const Timeline& timeline, const QString& path, const TimelineWords& words,
                         QString* error);
