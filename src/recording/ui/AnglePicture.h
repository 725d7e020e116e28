#pragma once

#include "AngleArrow.h"

#include <QWidget>

// The angle arrow (APic): a grey dial with the arrow drawn from its centre. A click sets the angle to
// where the mouse points.
class AnglePicture final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSide = 240;

    explicit AnglePicture(QWidget* parent);

    const ArrowGeometry& geometry() const { return m_geometry; }
    void DrawArrow(int degrees);
    int drawnAngle() const { return m_angle; }

Q_SIGNALS:
    // The mouse was released at this angle.
    void AngleClicked(int degrees);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    ArrowGeometry m_geometry;
    int m_angle = 0;
};
