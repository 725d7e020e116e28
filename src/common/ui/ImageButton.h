#pragma once

#include "SkinImage.h"

class Skin;

// A button drawn from one column of the skin: the normal image, the hover image while the mouse moves
// over it, the pressed image while a mouse button is held on it. Each image is cut only when the state
// changes. Its language tag (the "tag" property) stays untouched, so it can be translated at any time.
class ImageButton : public SkinImage {
    Q_OBJECT
public:
    ImageButton(const Skin& skin, int column, QWidget* parent = nullptr);

    int column() const { return m_column; }
    // Another column, drawn at once in the state shown now (normal before the first drawing).
    void SetColumn(int column);

    // Draws the button in state 0 normal, 1 hover or 2 pressed.
    void DrawState(int state);
    int drawnState() const { return drawnKey(); }

Q_SIGNALS:
    // The left mouse button went down on the button; it now shows the pressed image.
    void pressed();
    // The left mouse button came up over the button; it shows the normal image again (already on screen).
    void released();
    // The left mouse button came up, wherever the mouse is.
    void MouseUp();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void Hover();

    const Skin& m_skin;
    int m_column;
};
