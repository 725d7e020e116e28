/*
 * Tests the transitions dialog that opens from the context menu of the files list: its count
 * table, the no-repeats variant, copying to the clipboard, and the diagram with its threshold.
 * Each test starts a window on a.txt, a copy of the guide's sequence example, and on b.txt, a
 * second rat that is never chosen. Any trace of b.txt's walk events would therefore show that
 * unchosen recordings are counted. The menu and the dialog are handled through whenShown callbacks
 * registered before the right click that opens them. The results are checked after a QTRY wait,
 * because the recordings are read off the window's thread.
 */
#include "EventColour.h"
#include "FilesPage.h"
#include "RecordFixture.h"
#include "TabulorUiFixture.h"
#include "TransitionDiagramView.h"
#include "TransitionsDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

namespace {

QAction* TransitionsCommand(QMenu& menu) {
    // Finds the command by its object name, so its caption and place in the menu can change;
    // findChild returns null when no such action exists.
    return menu.findChild<QAction*>(QStringLiteral("TransitionsCommand"));
}

// The dialog's table as TAB-separated lines, decimal separators as points.
QStringList TableLines(const QTableWidget& table) {
    // TableRows gives one TAB-joined line per table row. Replacing the locale's decimal point lets
    // the expected strings use points under a comma locale too.
    QStringList lines = TableRows(table);
    for (QString& line : lines)
        line.replace(QLocale::system().decimalPoint(), u"."_qs);
    return lines;
}

} // namespace

class TestTabulorTransitionsWindow : public QObject {
    Q_OBJECT
    std::unique_ptr<UiBench> m_bench;

private Q_SLOTS:
    void init() {
        m_bench = std::make_unique<UiBench>();
        // The guide's example becomes a.txt, so the counts asserted below are those of that
        // example.
        QFile::copy(QStringLiteral(KESTREL_DOCS_DIR "/tabulor/sequence-example.txt"),
                    m_bench->result("a.txt"));
        // Another rat in a second file, which is not chosen and must not count.
        WriteFile(m_bench->result("b.txt"),
                  RecordFileBytes(Animal(u"Rat 2"_qs, {"W\twalk\t1\t\t", "F\tsniff\t2\t\t", "W\twalk\t3\t\t"},
                                         u"10"_qs)));
        // Points the program's folders at the results folder that holds both files.
        m_bench->setKestrelogFolders(m_bench->resultsFolder);
    }
    void cleanup() { m_bench.reset(); }

    // One recording chosen, the list's menu, the dialog: the guide's counts, then without repeats the cells
    // the totals rule out, then on the clipboard as shown.
    void countsTheTransitionsOfTheChosenRecordings() {
        const auto window = m_bench->startWindow({"a.txt", "b.txt"});
        QVERIFY(window);
        QListWidget* list = window->filesPage()->fileList();
        // One recording per file, so two rows; row 0 chooses a.txt's recording.
        QCOMPARE(list->count(), 2);
        ClickRow(list, 0);

        // Filled inside the callbacks and checked after the dialog has gone. A handler that never
        // runs leaves them empty, and the checks fail.
        bool commandEnabled = false;
        QString commandText;
        QStringList shown, merged;
        QString copiedText;
        // Records the command's state and caption, then clicks it at its centre to open the
        // dialog.
        whenShown<QMenu>([&](QMenu& menu) {
            QAction* command = TransitionsCommand(menu);
            commandEnabled = command->isEnabled();
            commandText = command->text();
            QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(command).center());
        });
        // Reads the table, ticks no-repeats and reads it again, copies, then accepts the dialog to
        // close it.
        whenShown<TransitionsDialog>([&](TransitionsDialog& dialog) {
            shown = TableLines(*dialog.table());
            QTest::mouseClick(dialog.noRepeatsBox(), Qt::LeftButton);
            merged = TableLines(*dialog.table());
            QTest::mouseClick(dialog.copyButton(), Qt::LeftButton);
            copiedText = dialog.text();
            dialog.accept();
        });
        // The right click opens the menu, which starts the chain of callbacks above.
        RightClickRow(list, 0);
        // The recordings are read off the window's thread; the dialog comes when they are.
        QTRY_VERIFY(!copiedText.isEmpty());

        QVERIFY(commandEnabled);
        QCOMPARE(commandText, u"Переходы между событиями…"_qs);
        QVERIFY(shown.size() > 8);
        // The first line names the source and the number of recordings counted, 1.
        QCOMPARE(shown[0], u"transitions\tall recordings\t1"_qs);
        // Each row total is the sum of its cells: 0+3+1=4, 3+0+0=3, 1+0+1=2, and these sum to 9.
        // No walk row appears, so b.txt is left out.
        QCOMPARE(shown.mid(3, 5),
                 QStringList({"counts\tsniff\trear\tgroom\ttotal", "sniff\t0\t3\t1\t4", "rear\t3\t0\t0\t3",
                              "groom\t1\t0\t1\t2", "total\t4\t3\t2\t9"}));
        // With no repeats, the cells between rear and groom, both 0 in the table shown, are listed
        // as fixed at 0.
        QVERIFY(merged.contains(u"fixed at 0\trear → groom\tgroom → rear"_qs));
        // Exactly one clipboard text, the dialog's own text, with CRLF line ends.
        QCOMPARE(m_bench->clipboard.texts, QStringList{copiedText});
        QVERIFY(copiedText.contains(u"\r\nlag\t1\tno repeats\r\n"_qs));
    }

    // The diagram beside the table: the guide rat's five arrows from P = 0.1, two once the least P typed
    // in is 0.75, and each event's disc drawn in its colour.
    void drawsTheDiagramOfTheChosenRecordings() {
        const auto window = m_bench->startWindow({"a.txt", "b.txt"});
        QVERIFY(window);
        QListWidget* list = window->filesPage()->fileList();
        ClickRow(list, 0);
        // Neither 0 nor -1 matches the expected 5 and 2, so a handler that never ran fails the
        // test.
        int arrowsAtFirst = 0, arrowsAfter = -1;
        QString title;
        QList<QColor> discs, expectedDiscs;
        whenShown<QMenu>([&](QMenu& menu) {
            QAction* command = TransitionsCommand(menu);
            QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(command).center());
        });
        whenShown<TransitionsDialog>([&](TransitionsDialog& dialog) {
            TransitionDiagramView* view = dialog.diagramView();
            // Five arrows, as many as the non-zero cells in the counts above: 3, 1, 3, 1 and 1.
            arrowsAtFirst = int(view->diagram()->arrows().size());
            QDoubleSpinBox* threshold = dialog.thresholdBox();
            threshold->setFocus();
            threshold->selectAll();
            // Typed with the spin box's own decimal point, so 0.75 parses under any locale; Enter
            // commits the value.
            QTest::keyClicks(threshold, u"0"_qs + threshold->locale().decimalPoint() + u"75"_qs);
            QTest::keyClick(threshold, Qt::Key_Enter);
            // The row shares of the two count-3 cells, 3/4 and 3/3, are the only ones of 0.75 or
            // more; the rest are 1/4, 1/2 and 1/2. That matches the two arrows expected.
            arrowsAfter = int(view->diagram()->arrows().size());
            title = view->diagram()->title();
            // grab renders the dialog's diagram to an image. WidgetPoint maps each node's centre
            // into widget pixels, where the disc's fill must equal EventColour of the node's name.
            const QImage shown = view->grab().toImage();
            for (const TransitionDiagram::Node& node : view->diagram()->nodes()) {
                discs.append(shown.pixelColor(view->WidgetPoint(node.centre).toPoint()));
                expectedDiscs.append(EventColour(node.name));
            }
            dialog.accept();
        });
        RightClickRow(list, 0);

        // QTRY, because the dialog comes only once the recordings are read.
        QTRY_COMPARE(arrowsAtFirst, 5);
        QCOMPARE(arrowsAfter, 2);
        QCOMPARE(title, u"Все записи (1)"_qs);
        // Three discs, one per event in the chosen recording: sniff, rear and groom.
        QCOMPARE(discs.size(), 3);
        QCOMPARE(discs, expectedDiscs);
    }
};

// QTEST_MAIN provides main with a QApplication and runs each private slot, with init before it and
// cleanup after it.
QTEST_MAIN(TestTabulorTransitionsWindow)
#include "tst_tabulor_transitions_window.moc"
