/*
 * Picks a picture format from a file name, renders a painting callback into PNG or SVG bytes in
 * memory, and numbers the files of several pictures.
 */
#include "PictureFile.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

std::optional<PictureFormat> PictureFormatOf(const QString& path) {
    if (path.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive))
        return PictureFormat::Png;
    if (path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive))
        return PictureFormat::Svg;
    return std::nullopt;
}

QByteArray PaintedPictureBytes(PictureFormat format, QSize size, const QString& title,
                               const std::function<void(QPainter&)>& paint) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (format == PictureFormat::Png) {
        // QImage does not clear its pixels, so paint must cover the whole image.
        QImage image(size, QImage::Format_RGB32);
        QPainter painter(&image);
        paint(painter);
        painter.end();
        image.save(&buffer, "PNG");
        return bytes;
    }
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(size);
    // The size is written in millimetres: at the 96 dots per inch of web pages and office programs, the
    // picture opens as wide as its pixels.
    svg.setResolution(96);
    // With the view box equal to the size, paint's coordinates are pixels in both formats.
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setTitle(title);
    QPainter painter(&svg);
    paint(painter);
    painter.end();
    return bytes;
}

QString NumberedPicturePath(const QString& path, int number) {
    const qsizetype dot = path.lastIndexOf(u'.');
    // For "plot.png" and 2, the last dot is at 4, giving "plot" + "-2" + ".png".
    return path.left(dot) + u'-' + QString::number(number) + path.mid(dot);
}
