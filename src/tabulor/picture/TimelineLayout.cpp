/*
 * Computes, once in the constructor, the pixel rectangles of a timeline picture stacked from the
 * top: title row, band row, comment row, lanes and axis row, with a name column on the left sized
 * to the widest name. The painter reads these rectangles and converts between seconds and x
 * through XOf and TimeAt, which map the shown span linearly onto the plot width. The layout keeps
 * references to the timeline and the words, so both must outlive it.
 */
#include "TimelineLayout.h"

#include "TimelineTexts.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kMargin = 8;
constexpr double kTitleHeight = 26;
constexpr double kBandRowHeight = 16;
constexpr double kCommentRowHeight = 16;
constexpr double kAxisHeight = 34;
constexpr double kMinNameWidth = 70;
constexpr double kMaxNameWidth = 220;
constexpr double kMinPlotWidth = 60;
// About one axis label per this many pixels.
constexpr double kPixelsPerLabel = 90;
constexpr double kMarkerHalfWidth = 5;

// 1, 2 or 5 times a power of ten, the smallest at least `rough`.
double NiceStep(double rough) {
    // The rough step must be positive for the logarithm. Example: rough 37 gives power 10; 10 and
    // 20 fall short and 50 is returned. Rough 0.3 gives power 0.1 and returns 0.5.
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (const double factor : {1.0, 2.0, 5.0, 10.0}) {
        if (factor * power >= rough)
            return factor * power;
    }
    // Reached only if rounding in log10 leaves even 10 × power below rough.
    return 10 * power;
}

} // namespace

// A pixel size rather than a point size, so text measured here is as wide as the text drawn,
// whatever the screen's resolution.
QFont TimelineLayout::Font() {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    return font;
}

// The values go to the fields in declaration order, so this list must follow the order of
// TimelineWords' members.
TimelineWords TimelineWords::BuiltIn() {
    using namespace TimelineTexts;
    return {AxisTitle.toString(),    RecordingLength.toString(), NoLength.toString(),
            RecordingEnd.toString(), NoEvents.toString(),        Comments.toString()};
}

TimelineLayout::TimelineLayout(const Timeline& timeline, const TimelineWords& words, int width,
                               TimeSpan shown, int laneHeight)
    : m_timeline(timeline), m_words(words), m_shown(shown), m_laneHeight(std::max(laneHeight, kLaneHeight)) {
    // The negated test also catches a NaN bound. An empty or reversed span shows the whole axis
    // instead.
    if (!(m_shown.end > m_shown.begin))
        m_shown = timeline.axis;
    const QFontMetricsF metrics(Font());
    double names = 0;
    for (const TimelineLane& lane : timeline.lanes)
        names = std::max(names, metrics.horizontalAdvance(lane.name));
    // The comments label sits in the name column beside the comment row, so it is measured with
    // the lane names.
    if (!timeline.comments.isEmpty())
        names = std::max(names, metrics.horizontalAdvance(words.comments));
    // Example: a 40 px name gives 56, raised to 70; a 300 px name gives 316, cut to 220, and the
    // painter elides it.
    m_nameWidth = std::clamp(names + 2 * kMargin, kMinNameWidth, kMaxNameWidth);
    // Narrower requests are widened so the plot keeps 60 px: with a 70 px name column no picture
    // is under 146 px wide.
    width = std::max(width, int(m_nameWidth + kMinPlotWidth + 2 * kMargin));

    double top = 0;
    m_titleRow = QRectF(kMargin, top, width - 2 * kMargin, kTitleHeight);
    top += kTitleHeight;
    // The plot begins at the name width itself; the name cells keep their margin inside that
    // column.
    const double left = m_nameWidth;
    const double plotWidth = width - m_nameWidth - 2 * kMargin;
    const double bandHeight = timeline.bands.isEmpty() ? 0 : kBandRowHeight;
    m_bandRow = QRectF(left, top, plotWidth, bandHeight);
    top += bandHeight;
    const double commentHeight = timeline.comments.isEmpty() ? 0 : kCommentRowHeight;
    m_commentRow = QRectF(left, top, plotWidth, commentHeight);
    top += commentHeight;
    // Without lanes, room for the words that say so.
    const double lanesHeight = double(std::max<qsizetype>(timeline.lanes.size(), 1)) * m_laneHeight;
    m_lanes = QRectF(left, top, plotWidth, lanesHeight);
    // The plot starts at the band row's top, which is the comment row or the lanes when the rows
    // above are empty, so grid lines and bands cross every row below the title.
    m_plot = QRectF(left, m_bandRow.top(), plotWidth, m_lanes.bottom() - m_bandRow.top());
    m_axisRow = QRectF(0, m_lanes.bottom(), width, kAxisHeight);
    m_size = QSize(width, int(std::ceil(m_axisRow.bottom())));
    // Example: 120 s shown on a 900 px plot gives 10 labels, a rough step of 12 s and a grid step
    // of 20 s. The max keeps a narrow plot to one label's worth of step.
    m_gridStep = NiceStep((m_shown.end - m_shown.begin) / std::max(1.0, plotWidth / kPixelsPerLabel));
}

QRectF TimelineLayout::NameCell(int lane) const {
    return QRectF(kMargin, m_lanes.top() + lane * m_laneHeight, m_nameWidth - 2 * kMargin, m_laneHeight);
}

QRectF TimelineLayout::LaneRect(int lane) const {
    return QRectF(m_lanes.left(), m_lanes.top() + lane * m_laneHeight, m_lanes.width(), m_laneHeight);
}

int TimelineLayout::HeightBesideLanes() const {
    return m_size.height() - int(m_lanes.height());
}

// Not clamped: times outside the shown span give x outside the plot, which callers skip or clip.
double TimelineLayout::XOf(double time) const {
    return m_plot.left() + (time - m_shown.begin) / (m_shown.end - m_shown.begin) * m_plot.width();
}

double TimelineLayout::TimeAt(double x) const {
    return m_shown.begin + (x - m_plot.left()) / m_plot.width() * (m_shown.end - m_shown.begin);
}

QRectF TimelineLayout::CommentMarker(int comment) const {
    const double x = XOf(m_timeline.comments[comment].time);
    return QRectF(x - kMarkerHalfWidth, m_commentRow.top() + 2, 2 * kMarkerHalfWidth,
                  m_commentRow.height() - 4);
}

// Walks backwards so that, among overlapping markers, the highest index wins. The marker is grown
// by a pixel, and the point must also lie inside the plot so markers of comments outside the shown
// span are never hit.
int TimelineLayout::CommentAt(QPointF point) const {
    for (int i = int(m_timeline.comments.size()) - 1; i >= 0; --i) {
        const QRectF marker = CommentMarker(i);
        if (marker.adjusted(-1, -1, 1, 1).contains(point) && m_plot.left() <= point.x() &&
            point.x() <= m_plot.right())
            return i;
    }
    return -1;
}
