#include "EventColour.h"
#include "TransitionDiagram.h"
#include "TransitionDiagramFile.h"

#include <QGuiApplication>
#include <QImage>
#include <QTest>
#include <QXmlStreamReader>

#include <cmath>
#include <set>

namespace {

using Pair = std::pair<int, int>;
const TransitionDiagramWords kWords = TransitionDiagramWords::BuiltIn();
const QStringList kNames{"sniff", "rear", "groom"};

// The guide's rat: sniff rear sniff rear sniff groom groom sniff rear sniff. Counted by hand: sniff → rear
// 3 of 4 (z 2.37), sniff → groom 1 of 4 (z 0.18), rear → sniff 3 of 3 (z 2.37), groom → sniff 1 of 2
// (z 0.18), groom → groom 1 of 2 (z 1.07); sniff 5 times, rear 3, groom 2.
TransitionBlock GuideRat() {
    TransitionCounter counter(3, 1, false);
    counter.Add({0, 1, 0, 1, 0, 2, 2, 0, 1, 0});
    return {{"all recordings", "1"}, AnalyseTransitions(counter.counts(), false), counter.occurrences()};
}

std::set<Pair> ArrowPairs(const TransitionDiagram& diagram) {
    std::set<Pair> pairs;
    for (const TransitionDiagram::Arrow& arrow : diagram.arrows())
        pairs.insert({arrow.from, arrow.to});
    return pairs;
}

const TransitionDiagram::Arrow& ArrowOf(const TransitionDiagram& diagram, int from, int to) {
    for (const TransitionDiagram::Arrow& arrow : diagram.arrows()) {
        if (arrow.from == from && arrow.to == to)
            return arrow;
    }
    qFatal("no arrow %d -> %d", from, to);
}

double Distance(QPointF a, QPointF b) {
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

} // namespace

Q_DECLARE_METATYPE(std::set<Pair>)

class TestTransitionDiagram : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void arrowsFromTheThreshold_data() {
        QTest::addColumn<double>("threshold");
        QTest::addColumn<std::set<Pair>>("arrows");
        QTest::newRow("default") << 0.1 << std::set<Pair>{{0, 1}, {0, 2}, {1, 0}, {2, 0}, {2, 2}};
        // P equal to the threshold draws.
        QTest::newRow("0.5") << 0.5 << std::set<Pair>{{0, 1}, {1, 0}, {2, 0}, {2, 2}};
        QTest::newRow("0.75") << 0.75 << std::set<Pair>{{0, 1}, {1, 0}};
        QTest::newRow("1") << 1.0 << std::set<Pair>{{1, 0}};
    }
    void arrowsFromTheThreshold() {
        QFETCH(double, threshold);
        QFETCH(std::set<Pair>, arrows);
        const TransitionDiagram diagram(kNames, GuideRat(), "rat", kWords, threshold);
        QCOMPARE(ArrowPairs(diagram), arrows);
    }

    // Width in proportion to P; red above +1.96, blue below -1.96, grey between.
    void widthsAndColours() {
        const TransitionDiagram rat(kNames, GuideRat(), "rat", kWords);
        QCOMPARE(ArrowOf(rat, 0, 1).width, 0.75 * TransitionDiagram::kWidestArrow);
        QCOMPARE(ArrowOf(rat, 1, 0).width, 1.0 * TransitionDiagram::kWidestArrow);
        QCOMPARE(ArrowOf(rat, 0, 2).width, 0.25 * TransitionDiagram::kWidestArrow);
        QCOMPARE(ArrowOf(rat, 0, 1).sign, TransitionSign::MoreOften);
        QCOMPARE(ArrowOf(rat, 0, 1).colour, TransitionDiagram::kMoreOftenColour);
        QCOMPARE(ArrowOf(rat, 2, 2).sign, TransitionSign::AsOften);
        QCOMPARE(ArrowOf(rat, 2, 0).colour, TransitionDiagram::kAsOftenColour);

        // 10 of 40 stay where 20 were expected: z = -10 / sqrt(20 · 0.5 · 0.5) = -4.47.
        const CellTable counts{{10, 30}, {30, 10}};
        const TransitionBlock block{{"all recordings", "1"}, AnalyseTransitions(counts, false), {40, 40}};
        const TransitionDiagram alternating({"a", "b"}, block, "pair", kWords);
        QCOMPARE(ArrowOf(alternating, 0, 0).sign, TransitionSign::LessOften);
        QCOMPARE(ArrowOf(alternating, 0, 0).colour, TransitionDiagram::kLessOftenColour);
        QVERIFY(std::abs(*ArrowOf(alternating, 0, 0).residual + 4.472) < 0.001);
        QCOMPARE(ArrowOf(alternating, 0, 1).sign, TransitionSign::MoreOften);
        // Both ways between two events: bent to opposite sides, not drawn over each other.
        QVERIFY(Distance(ArrowOf(alternating, 0, 1).control, ArrowOf(alternating, 1, 0).control) > 20);
    }

    // Disc areas in proportion to how often each event was counted; colours as the timelines'; arrows
    // from disc edge to disc edge, the loop too.
    void nodes() {
        const TransitionDiagram diagram(kNames, GuideRat(), "rat", kWords);
        const auto& nodes = diagram.nodes();
        QCOMPARE(int(nodes.size()), 3);
        QCOMPARE(nodes[0].radius, TransitionDiagram::kLargestNodeRadius);
        const double area0 = nodes[0].radius * nodes[0].radius;
        QVERIFY(std::abs(nodes[1].radius * nodes[1].radius / area0 - 3.0 / 5) < 1e-9);
        QVERIFY(std::abs(nodes[2].radius * nodes[2].radius / area0 - 2.0 / 5) < 1e-9);
        for (const auto& node : nodes) {
            QCOMPARE(node.colour, EventColour(node.name));
            QVERIFY(QRectF(QPointF(0, 0), diagram.size()).contains(node.label));
        }
        for (const TransitionDiagram::Arrow& arrow : diagram.arrows()) {
            const auto& from = nodes[size_t(arrow.from)];
            const auto& to = nodes[size_t(arrow.to)];
            QVERIFY(std::abs(Distance(arrow.start, from.centre) - from.radius) < 1e-6);
            QVERIFY(std::abs(Distance(arrow.head[0], to.centre) - to.radius) < 1e-6);
        }
        // Discs apart from one another, the legend beside them.
        QVERIFY(Distance(nodes[0].centre, nodes[1].centre) > nodes[0].radius + nodes[1].radius);
        QCOMPARE(int(diagram.legend().size()), 5);
        QVERIFY(diagram.legend()[3].text.contains(u"0.1") || diagram.legend()[3].text.contains(u"0,1"));
    }

    void pictures() {
        const TransitionDiagram diagram(kNames, GuideRat(), "rat", kWords);
        QImage image;
        QVERIFY(image.loadFromData(TransitionDiagramBytes(diagram, PictureFormat::Png), "PNG"));
        QCOMPARE(image.size(), diagram.size());
        for (const auto& node : diagram.nodes())
            QCOMPARE(image.pixelColor(node.centre.toPoint()), node.colour);

        const QByteArray svg = TransitionDiagramBytes(diagram, PictureFormat::Svg);
        QXmlStreamReader xml(svg);
        QStringList texts;
        std::set<QString> strokes;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == u"text")
                texts.append(xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed());
            else if (xml.attributes().hasAttribute("stroke"))
                strokes.insert(xml.attributes().value("stroke").toString().toLower());
        }
        QVERIFY(!xml.hasError());
        for (const QString& name : kNames)
            QVERIFY2(texts.contains(name), qPrintable(texts.join(u'|')));
        // A run of text in another face (the sign ≥) is a text element of its own.
        QVERIFY(texts.join(u' ').contains(kWords.moreOften.left(15)));
        QVERIFY(strokes.count(TransitionDiagram::kMoreOftenColour.name()));
        QVERIFY(strokes.count(TransitionDiagram::kAsOftenColour.name()));
    }
};

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    TestTransitionDiagram test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_tabulor_transition_diagram.moc"
