#pragma once

#include <QColor>
#include <QDialog>

// The frame shared by the program's own notice and question: borderless, above every other window
// (the topmost recording windows included), not in the task bar, centred on the screen, filled with one
// colour and edged with a thin frame.
class BoxWindow : public QDialog {
    Q_OBJECT
public:
    BoxWindow(int widthTwips, int heightTwips, QWidget* parent);

    void SetFrameColour(const QColor& colour);
    void SetBackground(const QColor& colour);

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_frame = Qt::black;
};

// The boxes' type face: the Arial-metric sans of the system.
QFont BoxFont(double pointSize, bool bold);
