#include "TimelineFile.h"

#include "AtomicFile.h"

#include <QBuffer>
#include <QPainter>
#include <QSvgGenerator>

std::optional<PictureFormat> PictureFormatOf(const QString& path) {
    if (path.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive))
        return PictureFormat::Png;
    if (path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive))
        return PictureFormat::Svg;
    return std::nullopt;
}

QImage TimelineImage(const TimelineLayout& layout) {
    QImage image(layout.size(), QImage::Format_RGB32);
    QPainter painter(&image);
    PaintTimeline(painter, layout);
    return image;
}

QByteArray TimelinePictureBytes(const Timeline& timeline, PictureFormat format, const TimelineWords& words,
                                int width) {
    const TimelineLayout layout(timeline, words, width);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (format == PictureFormat::Png) {
        TimelineImage(layout).save(&buffer, "PNG");
        return bytes;
    }
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(layout.size());
    // The size is written in millimetres: at the 96 dots per inch of web pages and office programs, the
    // picture opens as wide as its pixels.
    svg.setResolution(96);
    svg.setViewBox(QRect(QPoint(0, 0), layout.size()));
    svg.setTitle(timeline.title);
    QPainter painter(&svg);
    PaintTimeline(painter, layout);
    painter.end();
    return bytes;
}

bool SaveTimelinePicture(const Timeline& timeline, const QString& path, const TimelineWords& words,
                         QString* error) {
    const std::optional<PictureFormat> format = PictureFormatOf(path);
    if (!format) {
        if (error)
            *error = QStringLiteral("not a .png or .svg file name");
        return false;
    }
    return WriteFileAtomically(path, TimelinePictureBytes(timeline, *format, words), error);
}
