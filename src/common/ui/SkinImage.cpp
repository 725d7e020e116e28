/*
 * Keeps one cut image per control under an integer key. The drawing helpers skip cutting when the
 * key matches, and ShowPiece resizes the control, schedules a repaint and emits Redrawn only when
 * the key changes.
 */
#include "SkinImage.h"

#include "Skin.h"

#include <QPainter>

SkinImage::SkinImage(QWidget* parent) : QWidget(parent) {}

bool SkinImage::ShowPiece(int key, const QImage& image) {
    if (key == m_drawnKey)
        return false;
    m_image = image;
    m_drawnKey = key;
    setFixedSize(image.size());
    update();
    Q_EMIT Redrawn(key);
    return true;
}

void SkinImage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, m_image);
}

bool DrawSkinButton(SkinImage& control, const Skin& skin, int column, int state) {
    // Checking the key first avoids cutting the cell out of the picture when that state is already
    // shown.
    if (state == control.drawnKey())
        return false;
    return control.ShowPiece(state, skin.Cell(column, state));
}

bool DrawSkinPiece(SkinImage& control, const Skin& skin, int x, int y, int width, int height) {
    if (x + y == control.drawnKey())
        return false;
    return control.ShowPiece(x + y, skin.Piece(QRect(x, y, width, height)));
}
