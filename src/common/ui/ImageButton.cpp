#include "ImageButton.h"

#include "Skin.h"

#include <QGuiApplication>
#include <QMouseEvent>

ImageButton::ImageButton(const Skin& skin, int column, QWidget* parent)
    : SkinImage(parent), m_skin(skin), m_column(column) {
    setMouseTracking(true);
    setFixedSize(Skin::kCellSize, Skin::kCellSize);
}

void ImageButton::SetColumn(int column) {
    if (column == m_column)
        return;
    m_column = column;
    const int state = drawnState() < 0 ? 0 : drawnState();
    ForgetDrawnKey(); // the state is the same, the image is not
    DrawState(state);
}

void ImageButton::DrawState(int state) {
    DrawSkinButton(*this, m_skin, m_column, state);
}

void ImageButton::Hover() {
    // A button held pressed (the mouse down, or a panel switched on) keeps its pressed image.
    if (drawnState() <= 0)
        DrawState(1);
}

void ImageButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return SkinImage::mousePressEvent(event);
    DrawState(2);
    Q_EMIT pressed();
}

void ImageButton::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() == Qt::NoButton && rect().contains(event->position().toPoint()))
        Hover();
    SkinImage::mouseMoveEvent(event);
}

void ImageButton::enterEvent(QEnterEvent* event) {
    if (QGuiApplication::mouseButtons() == Qt::NoButton)
        Hover();
    SkinImage::enterEvent(event);
}

void ImageButton::leaveEvent(QEvent* event) {
    if (drawnState() == 1)
        DrawState(0);
    SkinImage::leaveEvent(event);
}

void ImageButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return SkinImage::mouseReleaseEvent(event);
    DrawState(0);
    // The normal image is on screen before the action starts, however long that takes.
    repaint();
    Q_EMIT MouseUp();
    if (rect().contains(event->position().toPoint()))
        Q_EMIT released();
}
