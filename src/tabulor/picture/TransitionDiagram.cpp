/*
 * Lays out a diagram of one block of the transitions table: the constructor sizes a ring from the
 * number of events, places a disc per event on it, then an arrow per cell that reaches the
 * threshold, and last the legend to the right of the ring and the picture's size. Nodes must be
 * placed before arrows, because Between and Loop read the discs' centres and radii from m_nodes.
 * The class holds only geometry, colours and text.
 */
#include "TransitionDiagram.h"

#include "AnalysisTexts.h"
#include "EventColour.h"
#include "TimelineLayout.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kMargin = 16;
constexpr double kTitleHeight = 24;
constexpr double kLabelHeight = 16;
// Room around the ring for the largest discs and the names under them.
constexpr double kRingRoom = TransitionDiagram::kLargestNodeRadius + 24;
// Neighbours on the ring stay this far apart, disc edge to disc edge, even when both are the largest.
constexpr double kNodeGap = 40;
constexpr double kSmallestRingRadius = 180;
constexpr double kLegendGap = 24;
constexpr double kLegendRow = 20;
constexpr double kLegendSample = 36;
// How far an arrow bends aside, as a part of the distance it spans.
constexpr double kBend = 0.18;
// How far a loop reaches out from its disc.
constexpr double kLoopReach = 46;
// P this far under the threshold still draws: 3 of 30 is P = 0.1 however it is divided.
constexpr double kThresholdSlack = 1e-12;

QPointF Unit(QPointF vector) {
    const double length = std::hypot(vector.x(), vector.y());
    // A zero vector gives straight up, so coincident points still yield a direction.
    return length > 0 ? vector / length : QPointF(0, -1);
}

// With y growing downwards, positive degrees turn clockwise on screen.
QPointF Rotated(QPointF vector, double degrees) {
    const double angle = degrees * std::numbers::pi / 180;
    return {vector.x() * std::cos(angle) - vector.y() * std::sin(angle),
            vector.x() * std::sin(angle) + vector.y() * std::cos(angle)};
}

TransitionSign SignOf(const std::optional<double>& residual) {
    // A missing residual is AsOften; the bounds are inclusive, so exactly 1.96 counts as
    // MoreOften.
    if (residual && *residual >= TransitionDiagram::kSignificant)
        return TransitionSign::MoreOften;
    if (residual && *residual <= -TransitionDiagram::kSignificant)
        return TransitionSign::LessOften;
    return TransitionSign::AsOften;
}

QColor ColourOf(TransitionSign sign) {
    switch (sign) {
    case TransitionSign::MoreOften:
        return TransitionDiagram::kMoreOftenColour;
    case TransitionSign::LessOften:
        return TransitionDiagram::kLessOftenColour;
    case TransitionSign::AsOften:
        break;
    }
    // AsOften, and any value the switch does not list, is grey.
    return TransitionDiagram::kAsOftenColour;
}

// The head of an arrow of `width` whose tip touches the disc at `tip`, coming from `from`; the curve
// ends at the head's base, which is returned in `base`.
QPolygonF Head(QPointF tip, QPointF from, double width, QPointF& base) {
    const QPointF back = Unit(from - tip);
    // Example: width 14 gives a head 24.8 px long and 15.2 px to each side. The curve stops at the
    // base so a thick stroke does not poke past the tip.
    const double length = 8 + width * 1.2;
    const double half = 4 + width * 0.8;
    base = tip + back * length;
    const QPointF across(-back.y(), back.x());
    return QPolygonF({tip, base + across * half, base - across * half});
}

} // namespace

// Red and blue of a diverging scale that readers with the common forms of colour blindness tell apart;
// grey for the arrows that say nothing either way.
const QColor TransitionDiagram::kMoreOftenColour{0xB2, 0x18, 0x2B};
const QColor TransitionDiagram::kLessOftenColour{0x21, 0x66, 0xAC};
const QColor TransitionDiagram::kAsOftenColour{0x8C, 0x8C, 0x8C};

TransitionDiagramWords TransitionDiagramWords::BuiltIn() {
    using namespace AnalysisTexts;
    return {DiagramAllRecordings.toString(), DiagramOneRecording.toString(), DiagramMoreOften.toString(),
            DiagramLessOften.toString(),     DiagramAsOften.toString(),      DiagramArrowWidth.toString(),
            DiagramNodeArea.toString()};
}

QString TransitionDiagram::Title(const TransitionBlock& block, bool perRecording,
                                 const TransitionDiagramWords& words) {
    // Scope values are read by position; a missing position gives an empty string. Trimming
    // removes the spaces an empty comment leaves.
    if (!perRecording)
        return words.allRecordings.arg(block.scope.value(1));
    return words.oneRecording.arg(block.scope.value(0), block.scope.value(1), block.scope.value(2)).trimmed();
}

TransitionDiagram::TransitionDiagram(const QStringList& names, const TransitionBlock& block,
                                     const QString& title, const TransitionDiagramWords& words,
                                     double threshold, const QLocale& locale)
    : m_title(title) {
    const QFontMetricsF metrics(TimelineLayout::Font());
    const qsizetype k = names.size();
    // Neighbours on a ring of radius R are 2R·sin(π/k) apart, which must reach 2 × 44 + 40 = 128.
    // Example: 8 events need 167 px, raised to 180; 12 events need 247 px. Fewer than two events
    // put the one disc at the centre.
    m_ringRadius = k < 2 ? 0
                         : std::max(kSmallestRingRadius, (2 * kLargestNodeRadius + kNodeGap) / 2 /
                                                             std::sin(std::numbers::pi / double(k)));
    // A square holding the ring and room for discs and names on each side: 496 px for the smallest
    // ring.
    const double side = 2 * (m_ringRadius + kRingRoom);
    m_titleRow = QRectF(kMargin, kMargin, side, kTitleHeight);
    m_ringCentre = QPointF(kMargin + side / 2, m_titleRow.bottom() + side / 2);
    PlaceNodes(names, block.occurrences);
    PlaceArrows(block.table, threshold);

    QLocale numbers = locale;
    // The threshold in the locale's decimal sign, without grouping, to three significant digits.
    numbers.setNumberOptions(QLocale::OmitGroupSeparator);
    m_legend = {{words.moreOften, kMoreOftenColour},
                {words.lessOften, kLessOftenColour},
                {words.asOften, kAsOftenColour},
                {words.arrowWidth.arg(numbers.toString(threshold, 'g', 3)), QColor()},
                {words.nodeArea, QColor()}};
    double legendWidth = 0;
    for (const LegendEntry& entry : m_legend)
        legendWidth = std::max(legendWidth, std::ceil(metrics.horizontalAdvance(entry.text)));
    // The legend starts a row below the title, right of the square, as wide as the sample, an 8 px
    // gap and the widest text.
    m_legendArea = QRectF(kMargin + side + kLegendGap, m_titleRow.bottom() + kLegendRow,
                          kLegendSample + 8 + legendWidth, kLegendRow * double(m_legend.size()));
    // The title may be wider than square and legend together, so it also sets the width.
    const double width = std::max(m_legendArea.right(), kMargin + metrics.horizontalAdvance(title)) + kMargin;
    const double height = std::max(m_titleRow.bottom() + side, m_legendArea.bottom()) + kMargin;
    m_size = QSize(int(std::ceil(width)), int(std::ceil(height)));
}

QRectF TransitionDiagram::LegendSample(int entry) const {
    // The last two entries, the arrow width and node area texts, have no sample.
    if (!m_legend[size_t(entry)].colour.isValid())
        return QRectF();
    return QRectF(m_legendArea.left(), m_legendArea.top() + kLegendRow * entry, kLegendSample, kLegendRow);
}

QRectF TransitionDiagram::LegendText(int entry) const {
    return QRectF(m_legendArea.left() + kLegendSample + 8, m_legendArea.top() + kLegendRow * entry,
                  m_legendArea.width() - kLegendSample - 8, kLegendRow);
}

void TransitionDiagram::PlaceNodes(const QStringList& names, const std::vector<double>& occurrences) {
    const QFontMetricsF metrics(TimelineLayout::Font());
    // Occurrences are read by name index, so there must be at least one per name. The radius grows
    // with the square root, so the area follows the count: a quarter of the most gives half the
    // largest radius, 22 px. When every count is zero all radii are zero.
    const double most = occurrences.empty() ? 0 : *std::max_element(occurrences.begin(), occurrences.end());
    const qsizetype k = names.size();
    for (qsizetype i = 0; i < k; ++i) {
        Node node;
        node.name = names[i];
        node.colour = EventColour(names[i]);
        node.frequency = occurrences[size_t(i)];
        node.radius = most > 0 ? kLargestNodeRadius * std::sqrt(node.frequency / most) : 0;
        // The first event at the top, the others clockwise.
        const double angle = 2 * std::numbers::pi * double(i) / double(k) - std::numbers::pi / 2;
        node.centre = m_ringCentre + QPointF(std::cos(angle), std::sin(angle)) * m_ringRadius;
        const double labelWidth = std::ceil(metrics.horizontalAdvance(node.name)) + 4;
        // Names outside the ring, where fewer arrows pass: above the discs of its upper half.
        const bool above = k > 1 && node.centre.y() < m_ringCentre.y() - 1;
        const double top =
            above ? node.centre.y() - node.radius - 2 - kLabelHeight : node.centre.y() + node.radius + 2;
        node.label = QRectF(node.centre.x() - labelWidth / 2, top, labelWidth, kLabelHeight);
        m_nodes.push_back(node);
    }
}

void TransitionDiagram::PlaceArrows(const TransitionTable& table, double threshold) {
    const size_t k = m_nodes.size();
    for (size_t i = 0; i < k; ++i) {
        for (size_t j = 0; j < k; ++j) {
            const std::optional<double>& probability = table.probability[i][j];
            // Missing, zero and below-threshold probabilities draw no arrow. Width follows P: P =
            // 0.5 gives a 7 px arrow.
            if (!probability || *probability <= 0 || *probability < threshold - kThresholdSlack)
                continue;
            const double width = kWidestArrow * *probability;
            Arrow arrow = i == j ? Loop(int(i), width) : Between(int(i), int(j), width);
            arrow.from = int(i);
            arrow.to = int(j);
            arrow.probability = *probability;
            arrow.width = width;
            arrow.residual = table.residual[i][j];
            arrow.sign = SignOf(arrow.residual);
            arrow.colour = ColourOf(arrow.sign);
            m_arrows.push_back(arrow);
        }
    }
}

TransitionDiagram::Arrow TransitionDiagram::Between(int from, int to, double width) const {
    const Node& source = m_nodes[size_t(from)];
    const Node& target = m_nodes[size_t(to)];
    const QPointF along = target.centre - source.centre;
    // The distance turned a quarter; the reverse arrow turns the other way, so the two curves bow
    // apart. Example: discs 200 px apart put the control 36 px off the midpoint.
    const QPointF right(-along.y(), along.x());
    Arrow arrow;
    arrow.control = (source.centre + target.centre) / 2 + right * kBend;
    // Start and tip lie on the disc edges facing the control point, so the curve leaves and meets
    // each disc head-on.
    arrow.start = source.centre + Unit(arrow.control - source.centre) * source.radius;
    const QPointF tip = target.centre + Unit(arrow.control - target.centre) * target.radius;
    arrow.head = Head(tip, arrow.control, width, arrow.end);
    return arrow;
}

TransitionDiagram::Arrow TransitionDiagram::Loop(int event, double width) const {
    const Node& node = m_nodes[size_t(event)];
    // Outwards from the ring, so the loop crosses no other arrow; upwards for an event alone.
    const QPointF out = m_ringRadius > 0 ? Unit(node.centre - m_ringCentre) : QPointF(0, -1);
    Arrow arrow;
    arrow.start = node.centre + Rotated(out, -35) * node.radius;
    // A quadratic curve's middle lies halfway between the control and the ends' midpoint, so a
    // control twice kLoopReach beyond the edge makes the loop reach about kLoopReach past the
    // disc.
    arrow.control = node.centre + out * (node.radius + 2 * kLoopReach);
    const QPointF tip = node.centre + Rotated(out, 35) * node.radius;
    arrow.head = Head(tip, arrow.control, width, arrow.end);
    return arrow;
}
