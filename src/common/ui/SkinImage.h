#pragma once

#include <QImage>
#include <QWidget>

class Skin;

// An image control showing one piece cut out of the skin picture. It remembers what it shows, so that
// asking for the same piece again costs nothing and causes no repaint.
class SkinImage : public QWidget {
    Q_OBJECT
public:
    explicit SkinImage(QWidget* parent = nullptr);

    const QImage& image() const { return m_image; }
    // The button state shown (0, 1, 2), or x + y of the piece shown; -1 before the first drawing.
    int drawnKey() const { return m_drawnKey; }

    QSize sizeHint() const override { return m_image.size(); }

    // Shows image under the key unless that key is shown already. True when it changed the picture.
    bool ShowPiece(int key, const QImage& image);

Q_SIGNALS:
    void Redrawn(int key);

protected:
    // The next drawing happens whatever key it asks for.
    void ForgetDrawnKey() { m_drawnKey = -1; }
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_image;
    int m_drawnKey = -1;
};

// Cell (column, state) of the skin on the control, made 32 x 32. Nothing happens when the control shows
// that state already. True when the control was redrawn.
bool DrawSkinButton(SkinImage& control, const Skin& skin, int column, int state);
// The rectangle (x, y, width, height) of the skin on the control, made that size; skipped when the
// control already shows a piece with the same x + y.
bool DrawSkinPiece(SkinImage& control, const Skin& skin, int x, int y, int width, int height);
