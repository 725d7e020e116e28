#pragma once

#include "Timeline.h"
#include "TimelineLayout.h"

#include <QAbstractScrollArea>
#include <QImage>

// The timeline picture of one recording in a window: the wheel zooms the time axis around the mouse (the
// + and - keys around the middle), the scroll bars and arrow keys move along it and down the lanes, and a
// comment marker tells its text when the mouse rests on it.
class TimelineView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit TimelineView(QWidget* parent = nullptr);

    void SetTimeline(Timeline timeline, TimelineWords words);
    const Timeline& timeline() const { return m_timeline; }

    // The stretch of time shown; the whole axis until zoomed.
    TimeSpan shown() const;
    double zoom() const { return m_zoom; }
    // Zooms by the factor (above 1 closer) keeping the time under viewport position x in place.
    void ZoomAt(double x, double factor);
    // The layout of what is shown, in the coordinates of the picture (the viewport scrolled down by the
    // vertical scroll bar's value).
    TimelineLayout PictureLayout() const;
    // What is shown, at the viewport's width and the whole height of the lanes.
    QImage picture() const;
    // The text a comment marker shows at this viewport position; empty when there is none.
    QString CommentTextAt(QPoint viewportPosition) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void UpdateScrollBars();
    double axisLength() const { return m_timeline.axis.end - m_timeline.axis.begin; }

    Timeline m_timeline;
    TimelineWords m_words = TimelineWords::BuiltIn();
    double m_zoom = 1;
    double m_begin = 0; // the first second shown
};
