#include "EventColour.h"
#include "EventLists.h"
#include "RecordFixture.h"
#include "RecordScan.h"
#include "TabulorSession.h"
#include "Timeline.h"
#include "TimelineFile.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>

namespace {

const TimelineWords kWords = TimelineWords::BuiltIn();

// One rat of 60 s: "run" held twice, "sit" toggled, "look" a point event, a turn, a comment typed at 15 s.
const QStringList kRatRows{"A\trun\t10\t2.5\t0:10", "S\tsit\t20\tON\t0:20",   "Comm\t\t15\t\tУпала",
                           "L\tlook\t25\t \t0:25",  "S\tsit\t30\tOFF\t0:30",  "Angle\tAngle\t32\t90\t0:32",
                           "A\trun\t40\t5\t0:40",   "Close\t\t\t\t/v/rat.mp4"};

QList<double> Starts(const QList<TimeSpan>& spans) {
    QList<double> starts;
    for (const TimeSpan& span : spans)
        starts << span.begin;
    return starts;
}
QList<double> Ends(const QList<TimeSpan>& spans) {
    QList<double> ends;
    for (const TimeSpan& span : spans)
        ends << span.end;
    return ends;
}

// The first and last column of pixel row y in [from, to] that has the colour; -1 when none has it.
QPair<int, int> ColumnsOfColour(const QImage& image, int y, int from, int to, QRgb colour) {
    int first = -1, last = -1;
    for (int x = from; x <= to; ++x) {
        if (image.pixel(x, y) == colour) {
            if (first < 0)
                first = x;
            last = x;
        }
    }
    return {first, last};
}

} // namespace

class TestTabulorTimeline : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    // The timeline of the file's recording `recording` with the file's own event list.
    Timeline TimelineOfFile(const QString& path, int recording, TabulorSession& session) {
        ScanRecordFile(session, path);
        EventsFromRecordings(session);
        Timeline timeline;
        if (!TimelineOf(session, recording, timeline))
            qFatal("cannot load %s", qPrintable(path));
        return timeline;
    }
    Timeline TimelineOfRows(const QStringList& rows, TabulorSession& session) {
        return TimelineOfFile(WriteFile(m_dir.filePath("rat.txt"), RecordFileBytes(rows)), 0, session);
    }

private Q_SLOTS:
    void lanesBarsTicksAndComments() {
        TabulorSession session;
        const QString path = WriteFile(m_dir.filePath("two.txt"),
                                       RecordFileBytes(Animal("Крыса 1", {"G\tgroom\t5\t1\t0:05"}, "30") +
                                                       Animal("Крыса 2", kRatRows, "60")));
        const Timeline timeline = TimelineOfFile(path, 1, session);
        QCOMPARE(timeline.title, u"Крыса 2 - two.txt"_qs);
        QCOMPARE(timeline.recordingLength, 60.0);
        QCOMPARE(timeline.axis.begin, 0.0);
        QCOMPARE(timeline.axis.end, 60.0);
        // Every label of the file has its lane, in the event list's order, even one this rat never showed;
        // the "Close" row has no label and no lane.
        QStringList names;
        for (const TimelineLane& lane : timeline.lanes)
            names << lane.name;
        QCOMPARE(names, (QStringList{"groom", "run", "sit", "look", "Angle"}));
        QVERIFY(timeline.lanes[0].bars.isEmpty() && timeline.lanes[0].ticks.isEmpty());
        QCOMPARE(Starts(timeline.lanes[1].bars), (QList<double>{10, 40}));
        QCOMPARE(Ends(timeline.lanes[1].bars), (QList<double>{12.5, 45}));
        QCOMPARE(Starts(timeline.lanes[2].bars), (QList<double>{20}));
        QCOMPARE(Ends(timeline.lanes[2].bars), (QList<double>{30}));
        QCOMPARE(timeline.lanes[3].ticks, (QList<double>{25}));
        // The angle's cell holds degrees, not seconds: a tick.
        QVERIFY(timeline.lanes[4].bars.isEmpty());
        QCOMPARE(timeline.lanes[4].ticks, (QList<double>{32}));
        // The comment keeps its letter case.
        QCOMPARE(timeline.comments.size(), 1);
        QCOMPARE(timeline.comments[0].time, 15.0);
        QCOMPARE(timeline.comments[0].text, u"Упала"_qs);
        QVERIFY(timeline.bands.isEmpty());
    }

    void namesOfTheEventListAndIntervalBands() {
        TabulorSession session;
        ScanRecordFile(session,
                       WriteFile(m_dir.filePath("rat.txt"), RecordFileBytes(Animal("R", kRatRows, "60"))));
        session.events = {{u"бег"_qs, u"RUN"_qs}, {QString(), u"groom"_qs}};
        session.intervals.FullTimeOff();
        QVERIFY(session.intervals.AddInterval("0", "30").added);
        QVERIFY(session.intervals.AddInterval("30", "1:30").added);
        Timeline timeline;
        QVERIFY(TimelineOf(session, 0, timeline));
        QStringList names;
        for (const TimelineLane& lane : timeline.lanes)
            names << lane.name;
        // Labels the list lacks follow its entries.
        QCOMPARE(names, (QStringList{u"бег"_qs, "groom", "sit", "look", "Angle"}));
        QCOMPARE(timeline.lanes[0].bars.size(), 2);
        QCOMPARE(timeline.bands.size(), 2);
        QCOMPARE(timeline.bands[1].label, u"30 - 1:30"_qs);
        QCOMPARE(timeline.bands[1].span.end, 90.0);
        // A band beyond the recording does not stretch its axis.
        QCOMPARE(timeline.axis.end, 60.0);
    }

    // What the rows say is drawn as they say it, and the axis reaches it.
    void oddRecordings_data() {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<double>("axisBegin");
        QTest::addColumn<double>("axisEnd");
        QTest::addColumn<QList<double>>("barStarts");
        QTest::addColumn<QList<double>>("barEnds");
        QTest::newRow("held beyond the exit") << Animal("R", {"A\trun\t55\t10\t0:55"}, "60") << 0.0 << 65.0
                                              << QList<double>{55} << QList<double>{65};
        QTest::newRow("before the start point (video)")
            << Animal("R", {"A\trun\t-3.5\t1\t-0:03"}, "20") << -3.5 << 20.0 << QList<double>{-3.5}
            << QList<double>{-2.5};
        QTest::newRow("toggle left on") << Animal("R", {"S\tsit\t20\tON\t0:20"}, "50") << 0.0 << 50.0
                                        << QList<double>{20} << QList<double>{50};
        QTest::newRow("toggle on before the rows") << Animal("R", {"S\tsit\t8\tOFF\t0:08"}, "50") << 0.0
                                                   << 50.0 << QList<double>{0} << QList<double>{8};
        QTest::newRow("no exit line") << QStringList{"Reset\t\t\t\tR", "A\trun\t7\t2\t0:07"} << 0.0 << 9.0
                                      << QList<double>{7} << QList<double>{9};
        QTest::newRow("no events") << Animal("R", {}, "40") << 0.0 << 40.0 << QList<double>{}
                                   << QList<double>{};
        QTest::newRow("nothing at all")
            << QStringList{"Reset\t\t\t\tR"} << 0.0 << 1.0 << QList<double>{} << QList<double>{};
    }
    void oddRecordings() {
        QFETCH(QStringList, rows);
        QFETCH(double, axisBegin);
        QFETCH(double, axisEnd);
        QFETCH(QList<double>, barStarts);
        QFETCH(QList<double>, barEnds);
        TabulorSession session;
        const Timeline timeline = TimelineOfRows(rows, session);
        QCOMPARE(timeline.axis.begin, axisBegin);
        QCOMPARE(timeline.axis.end, axisEnd);
        QList<TimeSpan> bars;
        for (const TimelineLane& lane : timeline.lanes)
            bars += lane.bars;
        QCOMPARE(Starts(bars), barStarts);
        QCOMPARE(Ends(bars), barEnds);
        // Drawn whatever they hold.
        const QImage image = TimelineImage(TimelineLayout(timeline, kWords));
        QCOMPARE(image.width(), TimelineLayout::kDefaultWidth);
    }

    // Lanes are rows of the picture and bars sit where their seconds are: the picture is laid out for
    // the fixture and read back pixel by pixel, as PNG and as SVG drawn again.
    void barsAndTicksInPixels_data() {
        QTest::addColumn<QString>("fileName");
        QTest::newRow("png") << "rat.png";
        QTest::newRow("svg") << "rat.svg";
    }
    void barsAndTicksInPixels() {
        QFETCH(QString, fileName);
        TabulorSession session;
        const Timeline timeline = TimelineOfRows(Animal("R", kRatRows, "60"), session);
        const QString path = m_dir.filePath(fileName);
        QString error;
        QVERIFY2(SaveTimelinePicture(timeline, path, kWords, &error), qPrintable(error));
        QImage image;
        if (fileName.endsWith(".svg")) {
            QSvgRenderer svg(path);
            QVERIFY(svg.isValid());
            QCOMPARE(svg.viewBoxF(), QRectF(QPointF(0, 0), QSizeF(TimelineLayout(timeline, kWords).size())));
            image = QImage(TimelineLayout(timeline, kWords).size(), QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            svg.render(&painter);
        } else {
            QVERIFY(image.load(path));
        }
        const TimelineLayout layout(timeline, kWords);
        // Four lanes under the title and the comment row; the axis below them.
        QCOMPARE(timeline.lanes.size(), 4);
        QCOMPARE(image.size(), layout.size());
        QCOMPARE(image.width(), 1000);
        QCOMPARE(layout.LaneRect(3).bottom(), layout.axisRow().top());
        QCOMPARE(int(layout.LaneRect(0).top()), 26 + 16);
        QCOMPARE(image.height(), 26 + 16 + 4 * TimelineLayout::kLaneHeight + 34);
        const int plotLeft = int(layout.plot().left());
        const int plotRight = int(layout.plot().right());
        // The columns of a lane's centre line in the colour of its mark at `time`.
        const auto marked = [&](int lane, double time) {
            const int y = int(layout.LaneRect(lane).center().y());
            return ColumnsOfColour(image, y, plotLeft, plotRight,
                                   image.pixel(int(std::round(layout.XOf(time))), y));
        };
        // Drawn again from SVG, edges are smoothed over a pixel more.
        const double tolerance = fileName.endsWith(".svg") ? 2.5 : 1.5;
        const auto near = [tolerance](int pixel, double expected) {
            return std::abs(pixel - expected) <= tolerance;
        };
        // run: 10–12.5 s and 40–45 s, nothing between them.
        const auto [runFirst, runLast] = marked(0, 11);
        QVERIFY2(near(runFirst, layout.XOf(10)), qPrintable(QString::number(runFirst)));
        QVERIFY2(near(runLast, layout.XOf(45)), qPrintable(QString::number(runLast)));
        const int y0 = int(layout.LaneRect(0).center().y());
        const QRgb runColour = image.pixel(int(layout.XOf(11)), y0);
        QVERIFY(image.pixel(int(layout.XOf(20)), y0) != runColour);
        QCOMPARE(image.pixel(int(layout.XOf(42)), y0), runColour);
        // sit: 20–30 s, in a colour of its own.
        const auto [sitFirst, sitLast] = marked(1, 25);
        QVERIFY(near(sitFirst, layout.XOf(20)));
        QVERIFY(near(sitLast, layout.XOf(30)));
        QVERIFY(image.pixel(int(layout.XOf(25)), int(layout.LaneRect(1).center().y())) != runColour);
        // look: one tick at 25 s, two pixels wide.
        const auto [lookFirst, lookLast] = marked(2, 25);
        QVERIFY(near(lookFirst, layout.XOf(25) - 1));
        QVERIFY(lookLast - lookFirst <= 2);
        // The comment's marker stands over 15 s.
        const QRectF marker = layout.CommentMarker(0);
        QVERIFY(near(int(marker.center().x()), layout.XOf(15)));
        QVERIFY(image.pixel(int(marker.center().x()), int(marker.top()) + 2) != qRgb(255, 255, 255));
        QCOMPARE(layout.CommentAt(marker.center()), 0);
        QCOMPARE(layout.CommentAt(marker.center() + QPointF(30, 0)), -1);
    }

    // Zoomed in, the seconds shown spread over the plot; marks outside it are not drawn over the names.
    void shownStretchOfTheAxis() {
        TabulorSession session;
        const Timeline timeline = TimelineOfRows(Animal("R", kRatRows, "60"), session);
        const TimelineLayout layout(timeline, kWords, 800, {35, 45});
        QCOMPARE(layout.XOf(35), layout.plot().left());
        QCOMPARE(layout.XOf(45), layout.plot().right());
        QCOMPARE(layout.TimeAt(layout.XOf(40)), 40.0);
        const QImage image = TimelineImage(layout);
        const int y = int(layout.LaneRect(0).center().y());
        const auto [first, last] =
            ColumnsOfColour(image, y, 0, image.width() - 1, image.pixel(int(layout.XOf(42)), y));
        QVERIFY(std::abs(first - layout.XOf(40)) <= 1.5);
        QVERIFY(std::abs(last - layout.plot().right()) <= 1.5);
        // The 10 s bar would lie far left of the plot: the name column stays clear of it.
        QCOMPARE(image.pixel(int(layout.NameCell(0).right()) - 2, y - 5), image.pixel(3, y - 5));
    }

    // An event keeps its colour whatever lane it gets: "бег" of one file is "Бег" of the next.
    void colourFollowsTheEventNotTheLane() {
        Timeline first, second;
        first.axis = second.axis = {0, 60};
        first.lanes = {{"бег", {{10, 30}}, {}}, {"sniff", {}, {40}}};
        second.lanes = {{"стойка", {{5, 8}}, {}}, {"freeze", {{1, 2}}, {}}, {"Бег", {{10, 30}}, {}}};
        QList<QRgb> colours;
        for (const auto& [timeline, lane] : {std::pair{&first, 0}, std::pair{&second, 2}}) {
            const TimelineLayout layout(*timeline, kWords);
            colours.append(
                TimelineImage(layout).pixel(int(layout.XOf(20)), int(layout.LaneRect(lane).center().y())));
        }
        QCOMPARE(colours, (QList<QRgb>{EventColour("бег").rgb(), EventColour("бег").rgb()}));
        QCOMPARE(EventColour(" БЕГ"), EventColour("бег"));
    }

    // A long session: a hundred thousand rows make a picture no larger than a short one.
    void hundredThousandEvents() {
        QStringList rows{"Reset\t\t0\t\tR"};
        for (int i = 0; i < 100000; ++i)
            rows << QStringLiteral("A\trun\t%1\t0.02\t0:00").arg(i * 0.05, 0, 'f', 2);
        for (int i = 0; i < 1000; ++i)
            rows << QStringLiteral("L\tlook\t%1\t \t0:00").arg(i * 5);
        rows << "Exit\t\t5000\t\t";
        TabulorSession session;
        const Timeline timeline = TimelineOfRows(rows, session);
        QCOMPARE(timeline.lanes[0].bars.size(), 100000);
        QCOMPARE(timeline.axis.end, 5000.0);
        const QByteArray svg = TimelinePictureBytes(timeline, PictureFormat::Svg, kWords);
        QVERIFY(svg.contains("<svg"));
        QVERIFY2(svg.size() < 400 * 1024, qPrintable(QString::number(svg.size())));
        QVERIFY(QImage::fromData(TimelinePictureBytes(timeline, PictureFormat::Png, kWords)).size() ==
                TimelineLayout(timeline, kWords).size());
    }

    // A failed write says why and leaves nothing behind; an old picture stays whole until replaced.
    void failedWrites() {
        TabulorSession session;
        const Timeline timeline = TimelineOfRows(Animal("R", kRatRows, "60"), session);
        QString error;
        QVERIFY(!SaveTimelinePicture(timeline, m_dir.filePath("no/such/folder/x.png"), kWords, &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(!QFileInfo::exists(m_dir.filePath("no")));
        QVERIFY(!SaveTimelinePicture(timeline, m_dir.filePath("x.jpg"), kWords, &error));
        QVERIFY(!QFileInfo::exists(m_dir.filePath("x.jpg")));
    }
};

int main(int argc, char** argv) {
    // Drawn as the command line draws: off screen, with no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    TestTabulorTimeline test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_tabulor_timeline.moc"
