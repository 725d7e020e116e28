/*
 * Shows a timeline in a scrolling viewport whose horizontal view is held as a zoom factor and the
 * first second shown, and the horizontal scroll bar is derived from these two. ZoomAt and resizing
 * push those numbers into the bars, and a move of the bar by the user comes back through
 * scrollContentsBy. Painting, tooltips and picture all go through PictureLayout, in coordinates
 * shifted down by the vertical bar's value.
 */
#include "TimelineView.h"

#include "RecordText.h"
#include "TimelineFile.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kWheelStep = 1.25;
// The closest view shows a twentieth of a second across, or a hundred-thousandth of a long axis.
constexpr double kShortestShown = 0.05;
constexpr double kMaxZoom = 1e5;
// Scroll bar steps per plot width.
constexpr int kScrollSteps = 1000;

} // namespace

TimelineView::TimelineView(QWidget* parent) : QAbstractScrollArea(parent) {
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
}

void TimelineView::SetTimeline(Timeline timeline, TimelineWords words) {
    m_timeline = std::move(timeline);
    m_words = std::move(words);
    m_zoom = 1;
    m_begin = m_timeline.axis.begin;
    UpdateScrollBars();
    viewport()->update();
}

TimeSpan TimelineView::shown() const {
    return {m_begin, m_begin + axisLength() / m_zoom};
}

void TimelineView::ZoomAt(double x, double factor) {
    const TimelineLayout before = PictureLayout();
    // x is pulled inside the plot, so a position in the margins anchors at the plot's edge.
    const double anchor = before.TimeAt(std::clamp(x, before.plot().left(), before.plot().right()));
    // A 600-second axis allows zoom up to 12000, which shows a twentieth of a second across.
    const double maxZoom = std::clamp(axisLength() / kShortestShown, 1.0, kMaxZoom);
    m_zoom = std::clamp(m_zoom * factor, 1.0, maxZoom);
    const double span = axisLength() / m_zoom;
    const double share = (anchor - before.shown().begin) / (before.shown().end - before.shown().begin);
    // The anchor keeps its share of the width: on a 0 to 100 axis, zooming from 1 to 2 around 25
    // gives span 50 and begin 12.5. A zoom of at least 1 keeps the span within the axis, so the
    // clamp's bounds stay ordered.
    m_begin = std::clamp(anchor - share * span, m_timeline.axis.begin, m_timeline.axis.end - span);
    UpdateScrollBars();
    viewport()->update();
}

TimelineLayout TimelineView::PictureLayout() const {
    // Few lanes grow to fill the view, up to twice their usual height.
    const TimelineLayout usual(m_timeline, m_words, viewport()->width(), shown());
    // At least one, so a timeline without lanes does not divide by zero.
    const int lanes = std::max(1, int(m_timeline.lanes.size()));
    const int fitting = (viewport()->height() - usual.HeightBesideLanes()) / lanes;
    return TimelineLayout(m_timeline, m_words, viewport()->width(), shown(),
                          std::min(fitting, 2 * TimelineLayout::kLaneHeight));
}

QImage TimelineView::picture() const {
    return TimelineImage(PictureLayout());
}

QString TimelineView::CommentTextAt(QPoint viewportPosition) const {
    // The vertical scroll offset moves the viewport point into picture coordinates, as the
    // translated painter does in paintEvent.
    const int comment = PictureLayout().CommentAt(viewportPosition + QPoint(0, verticalScrollBar()->value()));
    if (comment < 0)
        return QString();
    const TimelineComment& c = m_timeline.comments[comment];
    return FormatRecordTime(c.time) + QStringLiteral("  ") + c.text;
}

void TimelineView::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), Qt::white);
    painter.translate(0, -verticalScrollBar()->value());
    PaintTimeline(painter, PictureLayout());
}

void TimelineView::wheelEvent(QWheelEvent* event) {
    // A common wheel notch is 120 units; a purely horizontal turn goes to the base class.
    const double notches = event->angleDelta().y() / 120.0;
    if (notches == 0) {
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    ZoomAt(event->position().x(), std::pow(kWheelStep, notches));
    event->accept();
}

void TimelineView::keyPressEvent(QKeyEvent* event) {
    const double middle = PictureLayout().plot().center().x();
    switch (event->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        ZoomAt(middle, kWheelStep);
        break;
    case Qt::Key_Minus:
        ZoomAt(middle, 1 / kWheelStep);
        break;
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
}

void TimelineView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
}

bool TimelineView::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QString text = CommentTextAt(help->pos());
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), text, viewport());
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void TimelineView::scrollContentsBy(int, int) {
    const QScrollBar* bar = horizontalScrollBar();
    // At zoom 1 the range is empty and m_begin stays at the axis start.
    if (bar->maximum() > 0)
        m_begin = m_timeline.axis.begin + double(bar->value()) / kScrollSteps / m_zoom * axisLength();
    viewport()->update();
}

void TimelineView::UpdateScrollBars() {
    QScrollBar* horizontal = horizontalScrollBar();
    // Without the blocker, setRange and setValue would call scrollContentsBy and replace m_begin
    // with a value rounded to the bar's steps.
    const QSignalBlocker quiet(horizontal);
    horizontal->setPageStep(kScrollSteps);
    horizontal->setSingleStep(kScrollSteps / 10);
    // A page step is one plot width: at zoom 2 the range is 0 to 1000, and begin 12.5 on a 0 to
    // 100 axis gives value 250, which scrollContentsBy turns back into 12.5.
    horizontal->setRange(0, int(std::lround(kScrollSteps * (m_zoom - 1))));
    horizontal->setValue(
        int(std::lround((m_begin - m_timeline.axis.begin) / axisLength() * m_zoom * kScrollSteps)));
    QScrollBar* vertical = verticalScrollBar();
    vertical->setPageStep(viewport()->height());
    vertical->setSingleStep(TimelineLayout::kLaneHeight);
    vertical->setRange(0, std::max(0, PictureLayout().size().height() - viewport()->height()));
}
