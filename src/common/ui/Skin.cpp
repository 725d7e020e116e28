/*
 * Holds the skin picture, read from a built-in resource or a user file and converted to 32-bit
 * ARGB. Colours, cells and pieces are cut from it by the fixed layout.
 */
#include "Skin.h"

#include <QFileInfo>
#include <QImageReader>

namespace {

QString BuiltInPath(Skin::BuiltIn which) {
    return which == Skin::BuiltIn::Kestrelog ? QStringLiteral(":/skin/kestrelog.png")
                                             : QStringLiteral(":/skin/tabulor.png");
}

QImage ReadPicture(const QString& path) {
    QImageReader reader(path);
    QImage image = reader.read();
    return image.isNull() ? image : image.convertToFormat(QImage::Format_ARGB32);
}

} // namespace

Skin::Skin(BuiltIn builtIn) : m_picture(ReadPicture(BuiltInPath(builtIn))) {}

void Skin::LoadSkin(const QString& skinFile) {
    if (skinFile.isEmpty() || !QFileInfo(skinFile).isFile())
        return;
    QImage loaded = ReadPicture(skinFile);
    if (!loaded.isNull())
        m_picture = std::move(loaded);
}

QColor Skin::SkinColor(int n) const {
    // Swatch n is read at its middle: n = 1 gives (8, 98) and n = 15 gives (232, 98); n = 0 lands
    // at x = -8, outside the picture, so it comes out white.
    const QPoint at(16 * n - 8, kSwatchY);
    if (!m_picture.valid(at))
        return QColor(255, 255, 255);
    QColor c = m_picture.pixelColor(at);
    c.setAlpha(255);
    return c;
}

QRect Skin::CellRect(int column, int state) {
    return QRect(kCellSize * column, kCellSize * state, kCellSize, kCellSize);
}

QImage Skin::Piece(const QRect& rect) const {
    return m_picture.copy(rect);
}
