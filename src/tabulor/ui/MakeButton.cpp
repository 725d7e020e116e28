/*
 * Draws a button from a wide skin piece with a label on it, and turns a left-button release inside
 * it, or Space, Return or Enter, into its clicked signal. A press swaps in the pressed piece and
 * nudges the caption down and right by a pixel. Entering turns the caption white and leaving
 * restores the away colour; a dotted frame marks the focus.
 */
#include "MakeButton.h"

#include "Skin.h"
#include "TabulorLook.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

namespace {

// The caption's top left corner in the normal state; DrawPressed adds (1, 1), giving (19, 8) while
// pressed.
const QPoint kCaptionAt(18, 7);
const QColor kCaptionAway(0xC0, 0xC0, 0xFF);

} // namespace

MakeButton::MakeButton(const Skin& skin, const QString& caption, QWidget* parent)
    : SkinImage(parent), m_skin(skin), m_caption(new QLabel(caption, this)) {
    setFixedSize(Skin::kWidePiece.size());
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    m_caption->setFont(TabulorLook::Font(11, true));
    // Mouse events pass through the caption, so presses over the text still reach the button.
    m_caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_caption->move(kCaptionAt);
    // The caption fills the button from its offset to 2 pixels short of the right and bottom
    // edges.
    m_caption->resize(width() - kCaptionAt.x() - 2, height() - kCaptionAt.y() - 2);
    m_caption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    SetCaptionColour(kCaptionAway);
    DrawPressed(false);
}

void MakeButton::ShowAway() {
    SetCaptionColour(kCaptionAway);
}

void MakeButton::DrawPressed(bool pressed) {
    const QRect piece = pressed ? Skin::kWidePiecePressed : Skin::kWidePiece;
    DrawSkinPiece(*this, m_skin, piece.x(), piece.y(), piece.width(), piece.height());
    m_caption->move(pressed ? kCaptionAt + QPoint(1, 1) : kCaptionAt);
}

void MakeButton::SetCaptionColour(const QColor& colour) {
    TabulorLook::SetTextColour(*m_caption, colour);
}

void MakeButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        DrawPressed(true);
    SkinImage::mousePressEvent(event);
}

void MakeButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return SkinImage::mouseReleaseEvent(event);
    DrawPressed(false);
    // repaint paints at once, so the raised piece shows before the clicked handlers run. A release
    // outside the button restores the piece without a click.
    repaint();
    if (rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
}

void MakeButton::enterEvent(QEnterEvent* event) {
    SetCaptionColour(Qt::white);
    SkinImage::enterEvent(event);
}

void MakeButton::leaveEvent(QEvent* event) {
    ShowAway();
    SkinImage::leaveEvent(event);
}

// Keys click without drawing the pressed piece; other keys go to the base class.
void MakeButton::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Q_EMIT clicked();
        return;
    }
    SkinImage::keyPressEvent(event);
}

void MakeButton::paintEvent(QPaintEvent* event) {
    SkinImage::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter painter(this);
    painter.setPen(QPen(Qt::white, 1, Qt::DotLine));
    // Inset by 2 pixels at the top left and 3 at the bottom right, so the one-pixel dotted frame
    // sits inside the edge.
    painter.drawRect(rect().adjusted(2, 2, -3, -3));
}
