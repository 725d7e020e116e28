#pragma once

#include "SkinImage.h"

class QLabel;
class Skin;

// "Создать таблицу": a wide piece of the skin with its caption on it. The piece is drawn pressed and
// the caption moves by one pixel while the mouse button is held; the caption is white while the mouse
// is over the button.
class MakeButton : public SkinImage {
    Q_OBJECT
public:
    MakeButton(const Skin& skin, const QString& caption, QWidget* parent);
    QLabel* caption() const { return m_caption; }
    // Caption colour when the mouse is elsewhere; the window sets it back when the mouse leaves.
    void ShowAway();

Q_SIGNALS:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void DrawPressed(bool pressed);
    void SetCaptionColour(const QColor& colour);

    const Skin& m_skin;
    QLabel* m_caption;
};
