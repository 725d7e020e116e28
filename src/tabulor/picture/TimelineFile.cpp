/*
 * Renders a timeline's layout into an image or into PNG/SVG bytes, and saves a picture file whose
 * extension picks the format.
 */
#include "TimelineFile.h"

#include "AtomicFile.h"

#include <QPainter>

QImage TimelineImage(const TimelineLayout& layout) {
    // The image's pixels are not cleared, so PaintTimeline must cover it whole.
    QImage image(layout.size(), QImage::Format_RGB32);
    QPainter painter(&image);
    PaintTimeline(painter, layout);
    return image;
}

QByteArray TimelinePictureBytes(const Timeline& timeline, PictureFormat format, const TimelineWords& words,
                                int width) {
    const TimelineLayout layout(timeline, words, width);
    return PaintedPictureBytes(format, layout.size(), timeline.title,
                               [&layout](QPainter& painter) { PaintTimeline(painter, layout); });
}

bool SaveTimelinePicture(const Timeline& timeline, const QString& path, const TimelineWords& words,
                         QString* error) {
    // A wrong extension fails before any layout is built or painted.
    const std::optional<PictureFormat> format = PictureFormatOf(path);
    if (!format) {
        if (error)
            *error = QStringLiteral("not a .png or .svg file name");
        return false;
    }
    return WriteFileAtomically(path, TimelinePictureBytes(timeline, *format, words), error);
}
