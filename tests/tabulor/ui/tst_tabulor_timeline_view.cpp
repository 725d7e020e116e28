/*
 * Tests the timeline picture inside the source viewer: switching between event rows and the
 * picture, zooming with the wheel and keys, copying the picture, and comment tooltips. Each test
 * gets a fresh bench with the fixture's two files plus rat.txt, a session that scans a.txt and
 * then rat.txt, and a shown viewer on recording index 2. Wheel sends wheel events straight to the
 * picture's viewport. The zoom and visible-span checks then read the view's state back through
 * PictureLayout.
 */
#include "RecordScan.h"
#include "SourceViewer.h"
#include "TabulorSession.h"
#include "TabulorUiFixture.h"
#include "TimelineView.h"

#include <QApplication>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>
#include <QWheelEvent>

namespace {

// Turns the wheel by the given number of notches at a viewport point. Qt counts 120 angle-delta
// units per notch, so 3 notches give 360; positive counts zoom in here and negative ones zoom out.
// sendEvent delivers the event synchronously, so the zoom can be read on the very next line.
void Wheel(QWidget* target, QPointF position, int notches) {
    QWheelEvent wheel(position, target->mapToGlobal(position), QPoint(), QPoint(0, 120 * notches),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &wheel);
}

} // namespace

class TestTabulorTimelineView : public QObject {
    Q_OBJECT
    std::unique_ptr<UiBench> m_bench;
    // The scanned session the viewer shows; cleanup destroys it only after the viewer.
    std::unique_ptr<TabulorSession> m_session;
    std::unique_ptr<SourceViewer> m_viewer;

private Q_SLOTS:
    void init() {
        m_bench = std::make_unique<UiBench>();
        m_bench->writeTwoFiles();
        // rat.txt holds one animal with five rows: run at 10 and 40, a comment row at 15, and sit
        // switched on at 20 and off at 30. The 60 passed last matches the axis end checked below.
        const QString rat = WriteFile(
            m_bench->result("rat.txt"),
            RecordFileBytes(Animal("Крыса 4",
                                   {"A\trun\t10\t2.5\t0:10", "Comm\t\t15\t\tУпала", "S\tsit\t20\tON\t0:20",
                                    "S\tsit\t30\tOFF\t0:30", "A\trun\t40\t5\t0:40"},
                                   "60")));
        m_session = std::make_unique<TabulorSession>();
        ScanRecordFile(*m_session, m_bench->result("a.txt"));
        ScanRecordFile(*m_session, rat);
        // a.txt is scanned first and, as the fixture writes it, holds two recordings, so index 2
        // is the rat's. With a null parent the viewer is a top-level window.
        m_viewer = std::make_unique<SourceViewer>(*m_session, 2, m_bench->language, m_bench->skin,
                                                  m_bench->clipboard, nullptr);
        m_viewer->show();
        // The visibility and focus checks need the window mapped on screen, not just shown.
        QVERIFY(QTest::qWaitForWindowExposed(m_viewer.get()));
    }
    // Destroyed in reverse order of construction, because the viewer was built on the session and
    // on the bench's language, skin and clipboard.
    void cleanup() {
        m_viewer.reset();
        m_session.reset();
        m_bench.reset();
    }

    void switchesBetweenRowsAndPicture() {
        TimelineView* view = m_viewer->timelineView();
        // The viewer opens on the event rows; the copy-picture button appears only with the
        // picture.
        QVERIFY(!view->isVisible());
        QVERIFY(m_viewer->eventTable()->isVisible());
        QVERIFY(!m_viewer->copyPicture()->isVisible());
        // Enter in the rows is no click on the switch.
        QTest::keyClick(m_viewer->eventTable(), Qt::Key_Return);
        QVERIFY(m_viewer->isVisible());
        QVERIFY(!view->isVisible());

        // A click on the switch swaps the views: the table and its header hide, and the picture
        // and its copy button show. The switch's caption then names the other view.
        QTest::mouseClick(m_viewer->viewSwitch(), Qt::LeftButton);
        QVERIFY(view->isVisible());
        QVERIFY(!m_viewer->eventTable()->isVisible());
        QVERIFY(!m_viewer->eventHeader()->isVisible());
        QVERIFY(m_viewer->copyPicture()->isVisible());
        QCOMPARE(m_viewer->viewSwitch()->text(), u"Строки записи"_qs);
        // The picture is of the viewer's recording, not of the file loaded before.
        QCOMPARE(view->timeline().title, u"Крыса 4 - rat.txt"_qs);
        QCOMPARE(view->timeline().lanes.size(), 2);
        // The axis runs to 60, the recording's length, although the last event is at 40.
        QCOMPARE(view->timeline().axis.end, 60.0);

        // Back to the rows from the keyboard: the switch has the focus after a Tab from the picture.
        view->setFocus();
        // Tab from the picture lands on the switch, and Space on a focused push button toggles it
        // like a click.
        QTest::keyClick(view, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), m_viewer->viewSwitch());
        QTest::keyClick(m_viewer->viewSwitch(), Qt::Key_Space);
        QVERIFY(!view->isVisible());
        QVERIFY(m_viewer->eventTable()->isVisible());
        QCOMPARE(m_viewer->viewSwitch()->text(), u"Временная диаграмма"_qs);
    }

    // The wheel zooms around the mouse: the second under it stays under it.
    void wheelZoomsAroundTheMouse() {
        QTest::mouseClick(m_viewer->viewSwitch(), Qt::LeftButton);
        TimelineView* view = m_viewer->timelineView();
        // XOf maps a second to a viewport x. The wheel is turned at that x, 60 pixels down.
        const double x = view->PictureLayout().XOf(40);
        Wheel(view->viewport(), QPointF(x, 60), 3);
        QVERIFY(view->zoom() > 1.9);
        // The visible span is the whole 60 seconds divided by the zoom; for example, 30 seconds at
        // zoom 2.
        QCOMPARE(view->shown().end - view->shown().begin, 60 / view->zoom());
        // TimeAt is the inverse of XOf: the second under the mouse must stay within 0.01 of 40.
        QVERIFY(std::abs(view->PictureLayout().TimeAt(x) - 40) < 0.01);
        // Once zoomed, the axis is wider than the viewport, so the horizontal bar gets a range to
        // scroll.
        QVERIFY(view->horizontalScrollBar()->maximum() > 0);
        // The scroll bar moves along the axis, up to its end.
        QScrollBar* bar = view->horizontalScrollBar();
        bar->setValue(bar->maximum());
        QVERIFY(std::abs(view->shown().end - 60) < 0.1);
        // Zooming out goes no further than the whole recording.
        Wheel(view->viewport(), QPointF(x, 60), -20);
        // Twenty notches out stop at zoom 1, and the span resets to exactly 0 to 60.
        QCOMPARE(view->zoom(), 1.0);
        QCOMPARE(view->shown().begin, 0.0);
        QCOMPARE(view->shown().end, 60.0);
        // The keys zoom around the middle of the picture.
        view->setFocus();
        QTest::keyClick(view, Qt::Key_Plus);
        QTest::keyClick(view, Qt::Key_Plus);
        // Each Plus multiplies the zoom by 1.25 around the middle. Two presses give 1.5625, a
        // 38.4-second span from 10.8 to 49.2, centred on 30.
        QCOMPARE(view->zoom(), 1.25 * 1.25);
        QVERIFY(std::abs((view->shown().begin + view->shown().end) / 2 - 30) < 0.01);
        QTest::keyClick(view, Qt::Key_Minus);
        QCOMPARE(view->zoom(), 1.25);
    }

    void copiesWhatIsShownAsAPicture() {
        QTest::mouseClick(m_viewer->viewSwitch(), Qt::LeftButton);
        TimelineView* view = m_viewer->timelineView();
        // Zoomed in around second 12 first, so the copy must hold only what is visible, not the
        // whole recording.
        Wheel(view->viewport(), QPointF(view->PictureLayout().XOf(12), 60), 2);
        QTest::mouseClick(m_viewer->copyPicture(), Qt::LeftButton);
        QCOMPARE(m_bench->clipboard.images.size(), 1);
        const QImage image = m_bench->clipboard.images[0];
        // The copied image equals the view's current picture: as wide as the viewport and as tall
        // as the layout.
        QCOMPARE(image, view->picture());
        QCOMPARE(image.width(), view->viewport()->width());
        QCOMPARE(image.height(), view->PictureLayout().size().height());
        // The same with Ctrl+C on the picture.
        view->setFocus();
        // Ctrl+C on the focused picture adds a second image, and it must put no text on the
        // clipboard.
        QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(m_bench->clipboard.images.size(), 2);
        QVERIFY(m_bench->clipboard.texts.isEmpty());
    }

    void commentTextOnHover() {
        QTest::mouseClick(m_viewer->viewSwitch(), Qt::LeftButton);
        TimelineView* view = m_viewer->timelineView();
        // CommentMarker(0) is the first comment's marker; the rat has one comment, the row at 15
        // seconds.
        const QPoint marker = view->PictureLayout().CommentMarker(0).center().toPoint();
        // The hover text is the clock time, two spaces, then the comment. Forty pixels to the
        // right of the marker nothing is hit, so the text is empty.
        QCOMPARE(view->CommentTextAt(marker), u"0:15  Упала"_qs);
        QCOMPARE(view->CommentTextAt(marker + QPoint(40, 0)), QString());
        // A ToolTip help event sent at the marker brings up the tip the way a hover would.
        QHelpEvent help(QEvent::ToolTip, marker, view->viewport()->mapToGlobal(marker));
        QApplication::sendEvent(view->viewport(), &help);
        // QTRY keeps the event loop running until the tip is up.
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), u"0:15  Упала"_qs);
    }
};

// QTEST_MAIN provides main with a QApplication and runs each private slot, with init before it and
// cleanup after it.
QTEST_MAIN(TestTabulorTimelineView)
#include "tst_tabulor_timeline_view.moc"
