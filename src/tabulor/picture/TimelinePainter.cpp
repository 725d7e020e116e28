/*
 * Paints a TimelineLayout onto a QPainter in a fixed order: background, title, lane stripes and
 * names, grid and axis labels, interval bands, then the lane marks clipped to the plot, and on top
 * the comment markers, recording edges and captions. Every position comes from the layout; this
 * code chooses colours, mark sizes and which marks to merge. Bars become merged pixel stretches
 * and ticks whole, distinct pixels, so the fills per lane are bounded by the plot width, not by
 * the number of events. The painter's state is saved before and restored after.
 */
#include "TimelinePainter.h"

#include "EventColour.h"
#include "NumberText.h"
#include "TimelineLayout.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

const QColor kBackground(Qt::white);
const QColor kLaneStripe(0xF2, 0xF4, 0xF7);
const QColor kGrid(0xDD, 0xE1, 0xE6);
const QColor kText(0x22, 0x22, 0x22);
const QColor kQuietText(0x66, 0x6B, 0x73);
// Neighbouring intervals in two shades, so that each shows where it ends.
const QColor kBands[] = {{0x3C, 0x78, 0xD8, 0x2A}, {0x3C, 0x78, 0xD8, 0x14}};
const QColor kBandEdge(0x3C, 0x78, 0xD8, 0x90);
const QColor kComment(0xE0, 0x8A, 0x00);
const QColor kRecordingEdge(0xC0, 0x39, 0x2B);

// Parts of the lane height, up to a size that still reads as a line in tall lanes.
constexpr double kBarShare = 0.6;
// Taller than the bars, so a tick drawn over a bar of the same colour still shows above and below
// it.
constexpr double kTickShare = 0.8;
constexpr double kMaxBarHeight = 18;
constexpr double kMaxTickHeight = 28;
// Bars narrower than this are widened to it so that short events stay visible.
constexpr double kMinBarWidth = 2;

// The seconds pass through float before formatting, so labels carry float precision.
QString SecondsText(double seconds) {
    return NumberText(float(seconds));
}

// Pixel stretches of the marks within the plot, those that touch or overlap merged into one.
QList<QPair<double, double>> MergedStretches(QList<QPair<double, double>> stretches) {
    // QPair sorts by start, then end. Example: (10, 12), (12.4, 15), (16, 18) merge into (10, 15)
    // and (16, 18), since 12.4 lies within half a pixel of 12.
    std::sort(stretches.begin(), stretches.end());
    QList<QPair<double, double>> merged;
    for (const auto& stretch : stretches) {
        if (!merged.isEmpty() && stretch.first <= merged.last().second + 0.5)
            merged.last().second = std::max(merged.last().second, stretch.second);
        else
            merged.append(stretch);
    }
    return merged;
}

void PaintBars(QPainter& painter, const TimelineLane& lane, const TimelineLayout& layout, const QRectF& row,
               const QColor& colour) {
    const QRectF plot = layout.plot();
    QList<QPair<double, double>> stretches;
    for (const TimeSpan& bar : lane.bars) {
        double left = std::max(layout.XOf(bar.begin), plot.left());
        double right = std::min(layout.XOf(bar.end), plot.right());
        // The ends are clamped to the plot first; a bar whose clamped right end is still left of
        // the plot, or left end right of it, is wholly outside.
        if (right < plot.left() || left > plot.right())
            continue;
        if (right - left < kMinBarWidth) {
            // Centred on the bar's middle and kept inside the plot. Example: 100.0 to 100.5
            // becomes 99.25 to 101.25.
            left = std::clamp((left + right - kMinBarWidth) / 2, plot.left(), plot.right() - kMinBarWidth);
            right = left + kMinBarWidth;
        }
        stretches.append({left, right});
    }
    // Example: a 22 px lane gives 13.2 px bars; a 40 px lane would give 24, capped at 18.
    const double height = std::min(row.height() * kBarShare, kMaxBarHeight);
    const double top = row.center().y() - height / 2;
    for (const auto& [left, right] : MergedStretches(stretches))
        painter.fillRect(QRectF(left, top, right - left, height), colour);
}

void PaintTicks(QPainter& painter, const TimelineLane& lane, const TimelineLayout& layout, const QRectF& row,
                const QColor& colour) {
    const QRectF plot = layout.plot();
    QList<double> xs;
    for (const double tick : lane.ticks) {
        const double x = layout.XOf(tick);
        // Ticks outside the plot are dropped; rounding and removing duplicates draws each pixel
        // once however many ticks share it.
        if (plot.left() <= x && x <= plot.right())
            xs.append(std::round(x));
    }
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    const double height = std::min(row.height() * kTickShare, kMaxTickHeight);
    const double top = row.center().y() - height / 2;
    // Each tick is a 2 px fill centred on its pixel.
    for (const double x : xs)
        painter.fillRect(QRectF(x - 1, top, 2, height), colour);
}

void PaintLanes(QPainter& painter, const Timeline& timeline, const TimelineLayout& layout) {
    painter.setFont(TimelineLayout::Font());
    for (int i = 0; i < timeline.lanes.size(); ++i) {
        const QRectF row = layout.LaneRect(i);
        // Even lanes, from 0, get a stripe across the whole picture, name column included.
        if (i % 2 == 0)
            painter.fillRect(QRectF(0, row.top(), layout.size().width(), row.height()), kLaneStripe);
        const QRectF name = layout.NameCell(i);
        painter.setPen(kText);
        painter.drawText(
            name, Qt::AlignLeft | Qt::AlignVCenter,
            painter.fontMetrics().elidedText(timeline.lanes[i].name, Qt::ElideRight, int(name.width())));
    }
}

void PaintGrid(QPainter& painter, const TimelineLayout& layout) {
    const QRectF plot = layout.plot();
    const TimeSpan& shown = layout.shown();
    const double step = layout.gridStep();
    const QRectF axis = layout.axisRow();
    painter.setFont(TimelineLayout::Font());
    // Starts at the first multiple of the step at or after the shown start. The tiny allowance
    // keeps the last label when the repeated additions land just past the end; for 0 to 120 s by
    // 20 it draws 0, 20, … 120.
    for (double t = std::ceil(shown.begin / step) * step; t <= shown.end + step * 1e-9; t += step) {
        const double x = layout.XOf(t);
        painter.setPen(QPen(kGrid, 1));
        painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        painter.setPen(kQuietText);
        painter.drawLine(QPointF(x, axis.top()), QPointF(x, axis.top() + 4));
        // Near-zero sums of steps print as 0.
        const QString label = SecondsText(std::abs(t) < step * 1e-6 ? 0 : t);
        const double width = painter.fontMetrics().horizontalAdvance(label) + 4;
        // Centred on its line, but not starting more than half its width left of the plot and not
        // running past the axis row's right edge.
        const double left = std::clamp(x - width / 2, plot.left() - width / 2, axis.right() - width);
        painter.drawText(QRectF(left, axis.top() + 5, width, 16), Qt::AlignCenter, label);
    }
    painter.setPen(kQuietText);
    painter.drawLine(QPointF(plot.left(), axis.top()), QPointF(plot.right(), axis.top()));
}

void PaintBands(QPainter& painter, const Timeline& timeline, const TimelineLayout& layout) {
    const QRectF plot = layout.plot();
    const QRectF labels = layout.bandRow();
    QFont font = TimelineLayout::Font();
    font.setPixelSize(10);
    painter.setFont(font);
    for (qsizetype i = 0; i < timeline.bands.size(); ++i) {
        const TimelineBand& band = timeline.bands[i];
        const double left = std::max(layout.XOf(band.span.begin), plot.left());
        const double right = std::min(layout.XOf(band.span.end), plot.right());
        // Bands wholly outside the plot, or empty after clamping, are skipped.
        if (right <= left)
            continue;
        // The shade alternates by the band's index in the timeline, not by the bands drawn, and
        // fills the whole plot height, comment and band rows included.
        painter.fillRect(QRectF(left, plot.top(), right - left, plot.height()), kBands[i % 2]);
        painter.setPen(QPen(kBandEdge, 1));
        painter.drawLine(QPointF(left, plot.top()), QPointF(left, plot.bottom()));
        painter.drawLine(QPointF(right, plot.top()), QPointF(right, plot.bottom()));
        const QRectF label(left + 2, labels.top(), right - left - 4, labels.height());
        painter.drawText(label, Qt::AlignLeft | Qt::AlignVCenter,
                         painter.fontMetrics().elidedText(band.label, Qt::ElideRight, int(label.width())));
    }
}

void PaintComments(QPainter& painter, const Timeline& timeline, const TimelineLayout& layout) {
    const QRectF plot = layout.plot();
    double lastX = -1;
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (int i = 0; i < timeline.comments.size(); ++i) {
        const QRectF marker = layout.CommentMarker(i);
        const double x = std::round(marker.center().x());
        // Markers are rounded to a pixel; a marker at the same pixel as the previous drawn one is
        // skipped, so consecutive comments at one pixel draw once.
        if (x < plot.left() || x > plot.right() || x == lastX)
            continue;
        lastX = x;
        // A triangle pointing down from the marker's top edge to its bottom centre, then a dotted
        // line down through the lanes.
        QPainterPath triangle;
        triangle.moveTo(marker.topLeft());
        triangle.lineTo(marker.topRight());
        triangle.lineTo(QPointF(x, marker.bottom()));
        triangle.closeSubpath();
        painter.fillPath(triangle, kComment);
        painter.setPen(QPen(kComment, 1, Qt::DotLine));
        painter.drawLine(QPointF(x, marker.bottom()), QPointF(x, plot.bottom()));
    }
    // Antialiasing is on only for the triangles, so the rest of the fills stay crisp.
    painter.setRenderHint(QPainter::Antialiasing, false);
}

// The recording's start and end, where the axis goes beyond them.
void PaintRecordingEdges(QPainter& painter, const Timeline& timeline, const TimelineLayout& layout,
                         const TimelineWords& words) {
    const QRectF plot = layout.plot();
    QFont font = TimelineLayout::Font();
    font.setPixelSize(10);
    painter.setFont(font);
    const auto edge = [&](double time, const QString& label) {
        const double x = layout.XOf(time);
        // Drawn only strictly inside the plot.
        if (x <= plot.left() || x >= plot.right())
            return;
        painter.setPen(QPen(kRecordingEdge, 1, Qt::DashLine));
        painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        painter.setPen(kRecordingEdge);
        // Beside the line, on the side with room for the word.
        const double width = painter.fontMetrics().horizontalAdvance(label) + 2;
        // The word goes right of the line unless it would pass the picture's right edge; then it
        // goes left.
        const bool leftOfLine = x + 3 + width > layout.size().width();
        painter.drawText(QRectF(leftOfLine ? x - 3 - width : x + 3, layout.axisRow().top() + 20, width, 14),
                         Qt::AlignLeft | Qt::AlignVCenter, label);
    };
    // The start is marked only when the axis begins before 0; the end only for a positive length
    // that the axis runs past.
    if (timeline.axis.begin < 0)
        edge(0, QStringLiteral("0"));
    if (timeline.recordingLength > 0 && timeline.recordingLength < timeline.axis.end)
        edge(timeline.recordingLength, words.recordingEnd);
}

void PaintTitle(QPainter& painter, const Timeline& timeline, const TimelineLayout& layout,
                const TimelineWords& words) {
    const QRectF row = layout.titleRow();
    const QString length = timeline.recordingLength > 0
                               ? words.recordingLength.arg(SecondsText(timeline.recordingLength))
                               : words.noLength;
    QFont font = TimelineLayout::Font();
    painter.setFont(font);
    painter.setPen(kQuietText);
    // The length is drawn first, right-aligned, so its width is known; the bold title gets what
    // remains less a 12 px gap, never below zero, and is elided.
    const double lengthWidth = painter.fontMetrics().horizontalAdvance(length) + 4;
    painter.drawText(row, Qt::AlignRight | Qt::AlignVCenter, length);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(kText);
    const QRectF title(row.left(), row.top(), std::max(0.0, row.width() - lengthWidth - 12), row.height());
    painter.drawText(title, Qt::AlignLeft | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(timeline.title, Qt::ElideRight, int(title.width())));
}

} // namespace

void PaintTimeline(QPainter& painter, const TimelineLayout& layout) {
    const Timeline& timeline = layout.timeline();
    const TimelineWords& words = layout.words();
    painter.save();
    painter.fillRect(QRectF(QPointF(0, 0), QSizeF(layout.size())), kBackground);
    PaintTitle(painter, timeline, layout, words);
    PaintLanes(painter, timeline, layout);
    // The bands come after the grid and stripes so their translucent fill lies over them, and the
    // marks after the bands so they keep their full colour.
    PaintGrid(painter, layout);
    PaintBands(painter, timeline, layout);
    // Widened by a pixel each side, so a 2 px tick on the plot's edge is not cut in half.
    painter.setClipRect(layout.plot().adjusted(-1, 0, 1, 0));
    for (int i = 0; i < timeline.lanes.size(); ++i) {
        // Coloured by the lane's name through the same function that colours the transition
        // diagram's discs.
        const QColor colour = EventColour(timeline.lanes[i].name);
        PaintBars(painter, timeline.lanes[i], layout, layout.LaneRect(i), colour);
        PaintTicks(painter, timeline.lanes[i], layout, layout.LaneRect(i), colour);
    }
    painter.setClipping(false);
    PaintComments(painter, timeline, layout);
    PaintRecordingEdges(painter, timeline, layout, words);

    painter.setFont(TimelineLayout::Font());
    painter.setPen(kQuietText);
    const QRectF axis = layout.axisRow();
    // The axis title sits in the name column, level with the tick labels.
    painter.drawText(QRectF(8, axis.top() + 5, layout.plot().left() - 16, 16),
                     Qt::AlignLeft | Qt::AlignVCenter, words.axisTitle);
    if (!timeline.comments.isEmpty()) {
        const QRectF row = layout.commentRow();
        painter.setPen(kComment);
        painter.drawText(QRectF(8, row.top(), layout.plot().left() - 16, row.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, words.comments);
    }
    const bool anyMark =
        std::any_of(timeline.lanes.begin(), timeline.lanes.end(),
                    [](const TimelineLane& lane) { return !lane.bars.isEmpty() || !lane.ticks.isEmpty(); });
    if (!anyMark) {
        painter.setPen(kQuietText);
        // LaneRect(0) exists even with no lanes, since the layout keeps one lane's height.
        painter.drawText(layout.LaneRect(0), Qt::AlignCenter, words.noEvents);
    }
    painter.restore();
}
