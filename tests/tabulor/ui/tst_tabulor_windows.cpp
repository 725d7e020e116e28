/*
 * Tests the records-processing window end to end: the files, events, intervals and tables pages;
 * making and copying tables in the background; the file watch; settings; and handing a second
 * start over to the first. Each test starts from a fresh bench holding the fixture's a.txt (two
 * recordings) and b.txt (one), with the program's folders pointed at the results folder; most
 * tests open a window through startWindow. Controls are driven with QTest clicks and keys, and
 * modal boxes are inspected through whenShown callbacks set before the action that opens them.
 * Tables are compared with what command-line mode prints for the same choices. The watch tests
 * wait in multiples of FilesPage::kCheckIntervalMs.
 */
#include "ClipboardNotice.h"
#include "CommandLineRun.h"
#include "EventsPage.h"
#include "FileBytes.h"
#include "FilesPage.h"
#include "ImageButton.h"
#include "IntervalsPage.h"
#include "MakeButton.h"
#include "MissingSectionsNotice.h"
#include "SourceViewer.h"
#include "TablesPage.h"
#include "TabulorControls.h"
#include "TabulorInstance.h"
#include "TabulorStartup.h"
#include "TabulorUiFixture.h"
#include "TabulorWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringListModel>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// Makes the row current first, then clicks its centre in the viewport. Handlers for current-row
// changes and for clicks therefore both run, as they would with a real mouse.
void clickItem(QListWidget* list, int row) {
    list->setCurrentRow(row);
    const QRect rect = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
}

// Item captions in list order.
QStringList ItemTexts(const QListWidget* list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts.append(list->item(i)->text());
    return texts;
}

// The table the command-line mode gives for the same files and choices.
QString CommandLineTable(const QStringList& arguments) {
    // A failed run is logged with its stderr, but its stdout is still returned, so the comparison
    // that follows reports the mismatch.
    const CommandLineRun run = RunCommandLine(arguments);
    if (run.exitCode != 0)
        qWarning("tabulor %s: %s", qPrintable(arguments.join(' ')), qPrintable(run.err));
    return run.out;
}

} // namespace

class TestTabulorWindows : public QObject {
    Q_OBJECT

    std::unique_ptr<UiBench> m_bench;

private Q_SLOTS:
    void init() {
        m_bench = std::make_unique<UiBench>();
        m_bench->writeTwoFiles();
        m_bench->setKestrelogFolders(m_bench->resultsFolder);
    }

    void startsWithKestrelogsFiles() {
        const auto window = m_bench->startWindow({"a.txt", "b.txt"});
        QVERIFY(window);
        FilesPage* files = window->filesPage();
        // a.txt gives the first two recordings and b.txt the third. Every event found starts out
        // checked.
        QCOMPARE(ItemTexts(files->fileList()), (QStringList{"- Крыса 1", "- Крыса 2", "- Крыса 3"}));
        QCOMPARE(files->filesInfo()->text(), u"Всего записей: 3"_qs);
        QCOMPARE(ItemTexts(window->eventsPage()->eventsList()), (QStringList{"run", "sit", "groom"}));
        for (int i = 0; i < 3; ++i)
            QCOMPARE(window->eventsPage()->eventsList()->item(i)->checkState(), Qt::Checked);
        // With two start files no folder is kept as the last path; oneFileNamesTheRecordsFolder
        // shows that a single file does set one.
        QCOMPARE(window->settings().lastPath, QString());
        QCOMPARE(window->windowTitle(), u"Обработка записей - Kestrelog"_qs);
        QCOMPARE(window->shownPage(), 0);

        // Choosing a recording shows its file and comments; deleting one counts the files left.
        files->fileList()->setCurrentRow(2);
        // The file name shows in upper case, with the full path as its tooltip.
        QCOMPARE(files->fileNameLabel()->text(), u"B.TXT"_qs);
        QCOMPARE(files->fileNameLabel()->toolTip(), m_bench->result("b.txt"));
        QCOMPARE(files->commentsLabel()->text(), u"Крыса 3"_qs);
        QVERIFY(files->previewWindow()->toPlainText().contains(u"Общее число событий:  3"_qs));
        // Delete on the chosen row removes that recording and empties the preview; the info label
        // switches to its files wording and shows 2.
        QTest::keyClick(files->fileList(), Qt::Key_Delete);
        QCOMPARE(files->filesInfo()->text(), u"Всего файлов: 2"_qs);
        QCOMPARE(window->session().recordings.size(), 2);
        QVERIFY(files->previewWindow()->toPlainText().isEmpty());
    }

    void oneFileNamesTheRecordsFolder() {
        const QString keys = MadeFolder(m_bench->dir.filePath("keys"));
        // rats.key sits in the records folder, in Windows-1251 with a comment; mice.key sits in
        // the separate keys folder, with no comment.
        WriteFile(m_bench->result("rats.key"),
                  ToWindows1251(u"[Key01]\r\ncode=65\r\nname=run\r\ncomment=бег\r\n"_qs));
        WriteFile(keys + "/mice.key", "[Key01]\r\ncode=83\r\nname=sit\r\n");
        m_bench->setKestrelogFolders(m_bench->resultsFolder, keys);
        const auto window = m_bench->startWindow({"a.txt"});
        QVERIFY(window);
        // A single start file makes its folder the last path, and rats.key from that folder is
        // listed.
        QCOMPARE(window->settings().lastPath, m_bench->resultsFolder);
        EventsPage* events = window->eventsPage();
        QCOMPARE(ItemTexts(events->recordsFolderKeyFiles()), QStringList{"rats.key"});
        QCOMPARE(ItemTexts(events->kestrelogKeyFiles()), QStringList{"mice.key"});

        clickItem(events->recordsFolderKeyFiles(), 0);
        // A key with a comment is listed by its comment, and one without by its name. Choosing in
        // one key list clears the other list's selection.
        QCOMPARE(ItemTexts(events->eventsList()), QStringList{u"бег"_qs});
        clickItem(events->kestrelogKeyFiles(), 0);
        QCOMPARE(ItemTexts(events->eventsList()), QStringList{"sit"});
        QCOMPARE(events->recordsFolderKeyFiles()->selectedItems().size(), 0);
    }

    void listButtonsWakeOnTheFirstClick() {
        const auto window = m_bench->startWindow({"a.txt", "b.txt"});
        QVERIFY(window);
        EventsPage* events = window->eventsPage();
        // Both buttons stay disabled until the list is first clicked.
        QVERIFY(!events->allEventsButton()->isEnabled());
        QVERIFY(!events->noEventsButton()->isEnabled());
        clickItem(events->eventsList(), 1);
        QVERIFY(events->allEventsButton()->isEnabled());
        events->noEventsButton()->click();
        for (int i = 0; i < 3; ++i)
            QCOMPARE(events->eventsList()->item(i)->checkState(), Qt::Unchecked);
        // All checks every item again, and the current row stays where it was clicked.
        events->allEventsButton()->click();
        QCOMPARE(events->eventsList()->item(2)->checkState(), Qt::Checked);
        QCOMPARE(events->eventsList()->currentRow(), 1);
    }

    // Each row first enters 0 to 60 and then tries the given bounds. Bounds take plain seconds or
    // m:ss, so 30 and 0:30 are the same second.
    void refusesIntervalsWithTheirMessage_data() {
        QTest::addColumn<QString>("begin");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("message");
        // The zero end is the error reported, even though these bounds would also overlap 0 to 60.
        QTest::newRow("end not above 0") << "1:00"
                                         << "0" << u"Окончание интервала должно быть больше 0."_qs;
        QTest::newRow("equal bounds") << "30"
                                      << "0:30" << u"Начало и окончание интервала должны отличаться."_qs;
        // 30 to 90 crosses the end of 0 to 60, and 10 to 20 lies wholly inside it; both get the
        // same message.
        QTest::newRow("overlap") << "30"
                                 << "90" << u"Новый интервал не может пересекаться с другими интервалами."_qs;
        QTest::newRow("inside") << "10"
                                << "20" << u"Новый интервал не может пересекаться с другими интервалами."_qs;
    }
    void refusesIntervalsWithTheirMessage() {
        QFETCH(QString, begin);
        QFETCH(QString, end);
        QFETCH(QString, message);
        const auto window = m_bench->startWindow({});
        QVERIFY(window);
        IntervalsPage* page = window->intervalsPage();
        window->ShowPage(1);
        // Clicking into the begin box leaves whole-recording mode, which entering intervals needs.
        QTest::mouseClick(page->beginBox(), Qt::LeftButton);
        QVERIFY(!page->fullTimeCheck()->isChecked());
        page->beginBox()->setText("0");
        page->endBox()->setText("60");
        // Return in the end box adds the interval, just as the add button does.
        QTest::keyClick(page->endBox(), Qt::Key_Return);
        QCOMPARE(ItemTexts(page->intervalList()), QStringList{"0 - 60"});

        page->beginBox()->setText(begin);
        page->endBox()->setText(end);
        QString shown, caption;
        whenShown<QMessageBox>([&](QMessageBox& box) {
            shown = box.text();
            caption = box.windowTitle();
        });
        QTest::keyClick(page->endBox(), Qt::Key_Return);
        QCOMPARE(shown, message);
        QCOMPARE(caption, u"Intervals"_qs);
        // A refused interval leaves both the list and the session at the single 0 to 60.
        QCOMPARE(ItemTexts(page->intervalList()), QStringList{"0 - 60"});
        QCOMPARE(window->session().intervals.intervals().size(), 1);
    }

    void entersIntervalsOneAfterAnother() {
        const auto window = m_bench->startWindow({});
        QVERIFY(window);
        IntervalsPage* page = window->intervalsPage();
        // Whole-recording mode is on at start and disables the add button; clicking into a box
        // turns it off.
        QVERIFY(page->fullTimeCheck()->isChecked());
        QVERIFY(!page->addButton()->isEnabled());
        QTest::mouseClick(page->endBox(), Qt::LeftButton);
        QVERIFY(page->addButton()->isEnabled());
        page->beginBox()->setText("2:00");
        page->endBox()->setText("1:00");
        // Reversed bounds are stored in order as 1:00 to 2:00. Both boxes then hold 2:00, the
        // added end, so the next interval starts there.
        page->addButton()->click();
        QCOMPARE(page->beginBox()->text(), u"2:00"_qs);
        QCOMPARE(page->endBox()->text(), u"2:00"_qs);
        page->endBox()->setText("3:00");
        QTest::keyClick(page->endBox(), Qt::Key_Return);
        QCOMPARE(ItemTexts(page->intervalList()), (QStringList{"1:00 - 2:00", "2:00 - 3:00"}));

        // A click on an interval puts its bounds back into the boxes; Delete removes it.
        clickItem(page->intervalList(), 0);
        QCOMPARE(page->beginBox()->text(), u"1:00"_qs);
        QCOMPARE(page->endBox()->text(), u"2:00"_qs);
        // Delete removes the current interval, and the one after it becomes row 0.
        QTest::keyClick(page->intervalList(), Qt::Key_Delete);
        QCOMPARE(ItemTexts(page->intervalList()), QStringList{"2:00 - 3:00"});
        QCOMPARE(page->intervalList()->currentRow(), 0);

        // The whole-recording mode empties the list for good and greys the entry.
        page->fullTimeCheck()->click();
        QVERIFY(window->session().intervals.wholeRecording());
        QCOMPARE(page->intervalList()->count(), 0);
        QVERIFY(!page->saveButton()->isEnabled());
        QCOMPARE(page->beginBox()->palette().color(QPalette::Base), m_bench->skin.SkinColor(2));
        QTest::mouseClick(page->intervalList()->viewport(), Qt::LeftButton);
        QVERIFY(!page->fullTimeCheck()->isChecked());
        QCOMPARE(page->beginBox()->palette().color(QPalette::Base), m_bench->skin.SkinColor(7));
        QVERIFY(window->session().intervals.intervals().isEmpty());
    }

    void savesLoadsAndDeletesIntervalSets() {
        const auto window = m_bench->startWindow({});
        QVERIFY(window);
        IntervalsPage* page = window->intervalsPage();
        QTest::mouseClick(page->beginBox(), Qt::LeftButton);
        page->beginBox()->setText("0");
        // Each add chains the next begin to the previous end, which makes 0 to 60, 60 to 120 and
        // 120 to 180.
        for (const char* end : {"60", "120", "180"}) {
            page->endBox()->setText(end);
            page->addButton()->click();
        }
        QString shown;
        whenShown<QMessageBox>([&](QMessageBox& box) { shown = box.text(); });
        // Saving without a name is refused with a message, and the focus goes to the name box.
        page->saveButton()->click();
        QCOMPARE(shown, u"Введите имя нового набора интервалов."_qs);
        QCOMPARE(window->focusWidget(), page->setNameBox());

        page->setNameBox()->setText("Test 3x1min");
        page->saveButton()->click();
        QCOMPARE(ItemTexts(page->setList()), QStringList{"Test 3x1min"});
        // The set is written to the tables settings file; the third interval's end goes under
        // Int03_end.
        QCOMPARE(m_bench->tablesSetting("Profile01", "Int03_end"), u"180"_qs);

        // Deleting an entered interval leaves the saved set intact. Choosing the set reloads all
        // three and empties the begin box.
        clickItem(page->intervalList(), 0);
        QTest::keyClick(page->intervalList(), Qt::Key_Delete);
        QCOMPARE(page->intervalList()->count(), 2);
        clickItem(page->setList(), 0);
        QCOMPARE(ItemTexts(page->intervalList()), (QStringList{"0 - 60", "60 - 120", "120 - 180"}));
        QVERIFY(page->beginBox()->text().isEmpty());

        // Keys do not move the saved sets' selection; Delete removes the set from the file too.
        QTest::keyClick(page->setList(), Qt::Key_Down);
        QCOMPARE(page->setList()->currentRow(), 0);
        QTest::keyClick(page->setList(), Qt::Key_Delete);
        QCOMPARE(page->setList()->count(), 0);
        // The deleted set's name is left blank in the file.
        QCOMPARE(m_bench->tablesSetting("Profile01", "Name"), QString(""));
    }

    void makesTheSameTableAsTheCommandLine_data() {
        // outParam is the row in the parameter list; the command line numbers parameters from 1,
        // hence outParam + 1 below.
        QTest::addColumn<int>("outParam");
        QTest::addColumn<bool>("byEvents");
        QTest::newRow("counts by intervals") << 0 << false;
        QTest::newRow("durations by events") << 1 << true;
    }
    void makesTheSameTableAsTheCommandLine() {
        QFETCH(int, outParam);
        QFETCH(bool, byEvents);
        const auto window = m_bench->startWindow({"a.txt", "b.txt"});
        QVERIFY(window);
        IntervalsPage* intervals = window->intervalsPage();
        QTest::mouseClick(intervals->beginBox(), Qt::LeftButton);
        intervals->beginBox()->setText("0");
        intervals->endBox()->setText("30");
        // The second interval's begin, 30, is chained from the first end, matching --interval
        // 30-1:00.
        intervals->addButton()->click();
        intervals->endBox()->setText("1:00");
        intervals->addButton()->click();
        QListWidget* events = window->eventsPage()->eventsList();
        // Unchecking item 1, sit, leaves run and groom, as --events says below.
        events->item(1)->setCheckState(Qt::Unchecked);
        TablesPage* tables = window->tablesPage();
        clickItem(tables->outParamList(), outParam);
        // Option 0 builds by intervals and option 1 by events, matching the --by-events flag.
        tables->TableOption(byEvents ? 1 : 0)->click();

        QTest::mouseClick(window->makeButton(), Qt::LeftButton);
        // Made off the window's thread: the window answers meanwhile, and a second click starts nothing.
        QVERIFY(window->working());
        QVERIFY(!window->makeButton()->isEnabled());
        QTest::mouseClick(window->makeButton(), Qt::LeftButton);
        // Return is ignored too, while cmdFrame1 still switches pages, to page 1 here.
        QTest::keyClick(window.get(), Qt::Key_Return);
        QTest::mouseClick(window->findChild<QWidget*>(QStringLiteral("cmdFrame1")), Qt::LeftButton);
        QCOMPARE(window->shownPage(), 1);
        QTRY_VERIFY(!window->working());
        QVERIFY(window->makeButton()->isEnabled());
        // A short wait, so a stray second table would already have reached the clipboard before
        // the count of 1 is checked.
        QTest::qWait(50);
        QCOMPARE(m_bench->clipboard.texts.size(), 1);
        QStringList arguments{"--table",    "--param",  QString::number(outParam + 1),
                              "--interval", "0-30",     "--interval",
                              "30-1:00",    "--events", "run,groom"};
        if (byEvents)
            arguments.append("--by-events");
        arguments += {m_bench->result("a.txt"), m_bench->result("b.txt")};
        const QString expected = CommandLineTable(arguments);
        QVERIFY(!expected.isEmpty());
        QCOMPARE(m_bench->clipboard.texts.first(), expected);

        // The notice is up with the focus; any key takes it away and gives the focus to the button.
        ClipboardNotice* notice = window->clipNotice();
        QVERIFY(notice->isVisible());
        QTRY_VERIFY(notice->hasFocus());
        QTest::keyClick(notice, Qt::Key_A);
        QVERIFY(!notice->isVisible());
        QVERIFY(window->makeButton()->hasFocus());
        // The progress strip is back at 0 once the work is done.
        QCOMPARE(window->progressStrip()->fraction(), 0.0);
    }

    void copiesTheSourceRowsThroughTheSameCode() {
        const auto window = m_bench->startWindow({"a.txt", "b.txt"});
        QVERIFY(window);
        window->CopySourceData();
        QVERIFY(window->working());
        window->MakeTable(); // waits its turn: nothing
        QTRY_VERIFY(!window->working());
        // Only one text arrives: the MakeTable call made while copying added nothing.
        QCOMPARE(m_bench->clipboard.texts.size(), 1);
        const CommandLineRun run =
            RunCommandLine({"--source", m_bench->result("a.txt"), m_bench->result("b.txt")});
        QCOMPARE(run.exitCode, 0);
        // The copy equals what --source prints for the same two files.
        QCOMPARE(m_bench->clipboard.texts.first(), run.out);
        QVERIFY(window->clipNotice()->isVisible());
        // A click on the notice dismisses it as well.
        QTest::mouseClick(window->clipNotice(), Qt::LeftButton);
        QVERIFY(!window->clipNotice()->isVisible());
    }

    void namesTheMissingSections() {
        const auto window = m_bench->startWindow({});
        QVERIFY(window);
        // No files and no events are loaded. The refusal below sends the window back to page 0.
        window->ShowPage(3);
        QStringList shown;
        bool thirdHidden = false;
        // Of the notice's three labels, only those of the missing sections show: files and events
        // here, and not the third.
        whenShown<MissingSectionsNotice>([&](MissingSectionsNotice& box) {
            for (int i = 0; i < 3; ++i) {
                if (box.SectionLabel(i)->isVisible())
                    shown.append(box.SectionLabel(i)->text());
            }
            thirdHidden = !box.SectionLabel(2)->isVisible();
        });
        // Called directly; it refuses, so nothing reaches the clipboard.
        window->MakeTable();
        QCOMPARE(shown, (QStringList{u"Файлы"_qs, u"События"_qs}));
        QVERIFY(thirdHidden);
        QVERIFY(m_bench->clipboard.texts.isEmpty());
        QCOMPARE(window->shownPage(), 0);
    }

    void viewsTheSourceOfOneRecording() {
        const auto window = m_bench->startWindow({"a.txt", "b.txt"});
        QVERIFY(window);
        // Row 1 is a.txt's second recording.
        window->filesPage()->fileList()->setCurrentRow(1);
        window->ShowPage(2);
        int rows = -1;
        QString caption, header;
        // Reads the viewer's row count, caption and first header cell; its table starts on row 0.
        whenShown<SourceViewer>([&](SourceViewer& viewer) {
            rows = viewer.rows()->rowCount();
            caption = viewer.windowTitle();
            header = viewer.eventHeader()->model()->index(0, 0).data().toString();
            QCOMPARE(viewer.eventTable()->currentIndex().row(), 0);
        });
        QTest::mouseClick(window->filesPage()->findChild<ImageButton*>("ShowSource"), Qt::LeftButton);
        // One source row. The caption is the recording's name followed by the upper-cased file
        // name, and the header's first cell ends in a TAB.
        QCOMPARE(rows, 1);
        QCOMPARE(caption, u"- Крыса 2 - A.TXT"_qs);
        QVERIFY(header.startsWith(u"Клавиша\t"_qs));
        QCOMPARE(window->shownPage(), 0);
    }

    void rereadsAGrownFileWithinTheWatch() {
        const auto window = m_bench->startWindow({"a.txt", "b.txt"});
        QVERIFY(window);
        QListWidget* list = window->filesPage()->fileList();
        QCOMPARE(list->count(), 3);
        // With true, WriteFile grows b.txt by a fourth recording's Reset-to-Exit block, in DOS
        // Cyrillic.
        WriteFile(m_bench->result("b.txt"),
                  ToDosCyrillic(u"Reset\t\t0\t\tКрыса 4\r\nA\trun\t3\t1\t0:03\r\nExit\t\t9\t\t\r\n"_qs),
                  true);
        // The watch checks every kCheckIntervalMs. Two periods plus 200 ms also cover a check that
        // ran just before the write.
        QTRY_COMPARE_WITH_TIMEOUT(list->count(), 4, 2 * FilesPage::kCheckIntervalMs + 200);
        QCOMPARE(ItemTexts(list).last(), u"- Крыса 4"_qs);
    }

    void writesSettingsAndRestoresKestrelogOnClose() {
        // The fake finder knows a window by that name as id 42; closing must bring it forward.
        m_bench->finder.windows.insert("Kestrelog", 42);
        {
            // The scope destroys the window before the settings file is read.
            const auto window = m_bench->startWindow({"a.txt"});
            QVERIFY(window);
            window->filesPage()->previewCheck()->click();
            QVERIFY(!window->filesPage()->previewWindow()->isEnabled());
            clickItem(window->tablesPage()->outParamList(), 3);
            window->tablesPage()->TableOption(1)->click();
            QTest::mouseClick(window->findChild<ImageButton*>("cmdExit"), Qt::LeftButton);
            QVERIFY(!window->isVisible());
        }
        // Closing activates id 42 exactly once.
        QCOMPARE(m_bench->finder.activated, QList<WindowFinder::WindowId>{42});
        QCOMPARE(m_bench->tablesSetting("Common", "FilePreview"), u"0"_qs);
        QCOMPARE(m_bench->tablesSetting("Common", "OutParam"), u"3"_qs);
        QCOMPARE(m_bench->tablesSetting("Common", "TableType"), u"1"_qs);
        // FullTime was never touched and is saved as 1. LastPath is the results folder, from the
        // single start file.
        QCOMPARE(m_bench->tablesSetting("Common", "FullTime"), u"1"_qs);
        QCOMPARE(m_bench->tablesSetting("Common", "LastPath"), m_bench->resultsFolder);

        // The next start takes them up.
        const auto again = m_bench->startWindow({});
        QVERIFY(again);
        QVERIFY(!again->filesPage()->previewCheck()->isChecked());
        QCOMPARE(again->tablesPage()->outParamList()->currentRow(), 3);
        QVERIFY(again->tablesPage()->TableOption(1)->isChecked());
    }

    void minimisingBringsKestrelogBack() {
        m_bench->finder.windows.insert("Kestrelog", 7);
        const auto window = m_bench->startWindow({});
        QVERIFY(window);
        QTest::mouseClick(window->findChild<ImageButton*>("cmdMinimize"), Qt::LeftButton);
        QCOMPARE(m_bench->finder.activated, QList<WindowFinder::WindowId>{7});
    }

    // The window shows before it reads the files it was started on, then fills with them.
    void showsAtOnceThenFillsWithTheStartFiles() {
        m_bench->writeTwoFiles();
        m_bench->setKestrelogFolders(m_bench->resultsFolder);
        // Built directly rather than through startWindow, so its state before show can be checked:
        // no recordings yet.
        TabulorWindow window(m_bench->context, {"a.txt", "b.txt"});
        QVERIFY(window.session().recordings.isEmpty());
        window.show();
        // show starts reading the start files, so the flag is set right after it and cleared once
        // the list fills.
        QVERIFY(window.addingStartFiles());
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_COMPARE(window.filesPage()->fileList()->count(), 3);
        QVERIFY(!window.addingStartFiles());
        QCOMPARE(window.eventsPage()->eventsList()->count(), 3); // run, sit, groom
    }

    // The first start claims the instance before it reads any file, so a second start while the first
    // still scans (no window yet) asks it to come forward, and the first does once its window shows.
    void aSecondStartHandsItsRequestToTheFirst() {
        // first holds the instance claim, as an earlier start would.
        TabulorInstance first;
        QVERIFY(first.Claim());
        m_bench->writeTwoFiles();
        m_bench->setKestrelogFolders(m_bench->resultsFolder);
        TabulorWindow window(m_bench->context, {"a.txt", "b.txt"});
        // Come-forward requests that reach the claim go to this window.
        connect(&first, &TabulorInstance::ComeForwardRequested, &window, &TabulorWindow::ComeForward);

        const QString settings = m_bench->settingsFolder + "KL_Tables.INI";
        const QByteArray settingsBefore = readAll(settings);
        // The second start returns 0 at once, having only passed its request on, and leaves the
        // settings file unchanged byte for byte.
        QCOMPARE(RunTabulorWindow(m_bench->context, {"a.txt"}), 0);
        QCOMPARE(readAll(settings), settingsBefore);
        // From here the finder knows the window by its title, as id 99.
        m_bench->finder.windows.insert(u"Обработка записей - Kestrelog"_qs, 99);
        QTest::qWait(200);
        // After 200 ms with the window unshown, the pending request has activated nothing.
        QVERIFY(m_bench->finder.activated.isEmpty()); // no window yet to bring forward

        window.show();
        // Showing the window answers the held request. The second start's a.txt is not added, so
        // there are still 3 recordings.
        QTRY_COMPARE(m_bench->finder.activated, QList<WindowFinder::WindowId>{99});
        QCOMPARE(window.session().recordings.size(), 3);
    }

    // Delete takes away the highlighted recording only; the next one is not chosen in its place, so a
    // second Delete removes nothing and no other recording's details stand beside the list.
    void deleteRemovesOnlyTheChosenRecording() {
        const auto window = m_bench->startWindow({"a.txt", "b.txt"});
        QVERIFY(window);
        FilesPage* files = window->filesPage();
        QListWidget* list = files->fileList();
        list->setCurrentRow(0);
        QTest::keyClick(list, Qt::Key_Delete);
        QCOMPARE(list->count(), 2);
        // Deleting row 0 leaves no selection, so the second Delete has nothing to remove and the
        // count stays at 2.
        QVERIFY(list->selectedItems().isEmpty());
        QVERIFY(files->commentsLabel()->text() != u"Крыса 3"_qs);
        QTest::keyClick(list, Qt::Key_Delete);
        QCOMPARE(list->count(), 2);
        QCOMPARE(window->session().recordings.size(), 2);
        QCOMPARE(files->filesInfo()->text(), u"Всего файлов: 2"_qs);
    }

    // A re-read file empties the details of the recording that was chosen: its line is gone.
    void rereadingEmptiesTheDetails() {
        const auto window = m_bench->startWindow({"a.txt", "b.txt"});
        QVERIFY(window);
        FilesPage* files = window->filesPage();
        // Chooses b.txt's recording, whose details fill the labels.
        files->fileList()->setCurrentRow(2);
        QCOMPARE(files->commentsLabel()->text(), u"Крыса 3"_qs);
        QCOMPARE(files->fileNameLabel()->text(), u"B.TXT"_qs);
        WriteFile(m_bench->result("b.txt"),
                  ToDosCyrillic(u"Reset\t\t0\t\tКрыса 4\r\nA\trun\t3\t1\t0:03\r\nExit\t\t9\t\t\r\n"_qs),
                  true);
        // After the reread the list has four rows, and every detail field and the preview are
        // empty.
        QTRY_COMPARE_WITH_TIMEOUT(files->fileList()->count(), 4, 2 * FilesPage::kCheckIntervalMs + 200);
        QVERIFY(files->commentsLabel()->text().isEmpty());
        QVERIFY(files->fileNameLabel()->text().isEmpty());
        QVERIFY(files->fileNameLabel()->toolTip().isEmpty());
        QVERIFY(files->previewWindow()->toPlainText().isEmpty());
    }

    // A listed file that changes while the events are gathered from the recordings is re-read after
    // that, not in the middle of it.
    void theWatchWaitsForTheEventList() {
        const auto window = m_bench->startWindow({"a.txt", "b.txt"});
        QVERIFY(window);
        QCOMPARE(window->session().recordings.size(), 3);
        // a.txt now holds one animal instead of two.
        WriteFile(m_bench->result("a.txt"),
                  RecordFileBytes(Animal(u"Крыса 1"_qs, {"A\trun\t10\t2.5\t0:10"}, u"60"_qs)));
        // msleep blocks the event loop, so the check that is due cannot run before
        // EventsFromRecordings.
        QThread::msleep(FilesPage::kCheckIntervalMs + 100); // the watch is due
        // Events are gathered from the three recordings as they stood, giving three events.
        window->eventsPage()->EventsFromRecordings();
        QCOMPARE(window->session().recordings.size(), 3);
        QCOMPARE(window->session().events.size(), 3);
        // Then the watch rereads a.txt: its one recording plus b.txt's one gives 2.
        QTRY_COMPARE_WITH_TIMEOUT(window->filesPage()->fileList()->count(), 2,
                                  2 * FilesPage::kCheckIntervalMs + 200);
    }

    // The parameter the table is built on is the one highlighted, however it was reached.
    void theHighlightedParameterIsTheOneUsed() {
        const auto window = m_bench->startWindow({});
        QVERIFY(window);
        window->ShowPage(3);
        QListWidget* params = window->tablesPage()->outParamList();
        params->setFocus();
        QCOMPARE(params->currentRow(), 0);
        QTest::keyClick(params, Qt::Key_Down);
        QTest::keyClick(params, Qt::Key_Down);
        // Two Down presses from row 0 reach row 2, and the settings take that row as outParam
        // without a click.
        QCOMPARE(params->currentRow(), 2);
        QCOMPARE(window->settings().outParam, 2);
    }

    void sourceFontFollowsTheListWidth_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("points");
        // ListFontPoints maps the list width to a point size: 630 and 643 give 18, and 350 gives
        // 10.
        QTest::newRow("630") << 630 << 18;
        QTest::newRow("643") << 643 << 18;
        QTest::newRow("350") << 350 << 10;
    }
    void sourceFontFollowsTheListWidth() {
        QFETCH(int, width);
        QFETCH(int, points);
        QCOMPARE(SourceViewer::ListFontPoints(width), points);
    }

    // The texts the models hand over come in the language of the run: the name of a recording without
    // comments, the unreadable-file message (its path after the translated text) and the table's first
    // cell, which is the parameter as its list shows it.
    void modelTextsFollowTheLanguageFile() {
        // A Russian language file in Windows-1251 with three keys; the texts they translate are
        // checked below.
        writeAll(m_bench->programFolder + u"/Kestrelog_ru.lng"_qs,
                 ToWindows1251(u"[Translation]\r\nc_NoComments=[без слов]\r\nCantOpenFile=Не читается\r\n"
                               u"c_1313=Сколько раз\r\n"_qs));
        // quiet.txt's Reset row has an empty comment column, so its list line uses the translated
        // no-comments text.
        WriteFile(m_bench->result("quiet.txt"), RecordFileBytes({"Reset\t\t0\t\t", "A\trun\t1\t1\t0:01"}));
        const auto window = m_bench->startWindow({"quiet.txt"});
        QVERIFY(window);
        QCOMPARE(window->filesPage()->fileList()->item(0)->text(), u"- [без слов]"_qs);

        // A directory named like a record file cannot be read as one, which triggers the
        // unreadable-file message.
        const QString folder = m_bench->result("folder.txt");
        QDir().mkpath(folder);
        QString shown;
        // AddFromDialog waits inside the message box's own loop. A 20 ms timer therefore finds the
        // active modal box, keeps its text and accepts it.
        QTimer answer;
        connect(&answer, &QTimer::timeout, [&shown] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                shown = box->text();
                box->accept();
            }
        });
        answer.start(20);
        window->filesPage()->AddFromDialog({folder});
        answer.stop();
        // The translated text, a newline, then the path.
        QCOMPARE(shown, "Не читается\n" + folder);

        // Whole-recording mode lets a table be made without entered intervals. QVERIFY2 prints the
        // table if its first cell is not the translated parameter name.
        window->session().intervals.FullTimeOn();
        window->MakeTable();
        QTRY_VERIFY(!m_bench->clipboard.texts.isEmpty());
        QVERIFY2(m_bench->clipboard.texts.last().startsWith(u"Сколько раз\t"_qs),
                 qPrintable(m_bench->clipboard.texts.last()));
    }

    // A grown file is not re-read under an open message box, whatever opened it; it is once the box
    // closes.
    void theWatchWaitsUnderAMessageBox() {
        const auto window = m_bench->startWindow({"a.txt", "b.txt"});
        QVERIFY(window);
        WriteFile(m_bench->result("b.txt"),
                  ToDosCyrillic(u"Reset\t\t0\t\tКрыса 4\r\nA\trun\t3\t1\t0:03\r\nExit\t\t9\t\t\r\n"_qs),
                  true);
        int countUnderTheBox = -1;
        // Fires after three watch periods while ShowMessage's box is still open: it records the
        // list count, then closes the box.
        QTimer::singleShot(3 * FilesPage::kCheckIntervalMs, [&] {
            countUnderTheBox = window->filesPage()->fileList()->count();
            QApplication::activeModalWidget()->close();
        });
        // ShowMessage returns only once its box closes, so the count has been set by then.
        window->ShowMessage(u"Не удалось прочесть заголовок таблицы"_qs);
        QCOMPARE(countUnderTheBox, 3);
        // With the box gone, the delayed reread adds the fourth recording.
        QTRY_COMPARE_WITH_TIMEOUT(window->filesPage()->fileList()->count(), 4,
                                  2 * FilesPage::kCheckIntervalMs + 200);
    }

    // Every key but Tab stays in the saved sets list; Tab moves on to the next control.
    void tabLeavesTheSavedSets() {
        const auto window = m_bench->startWindow({});
        QVERIFY(window);
        window->ShowPage(1);
        // The saved sets list is found by its object name.
        auto* sets = window->intervalsPage()->findChild<QListWidget*>("ProfList");
        QVERIFY(sets);
        sets->setFocus();
        // QTRY, because focus arrives only once the window is active.
        QTRY_VERIFY(sets->hasFocus());
        QTest::keyClick(sets, Qt::Key_Down);
        QVERIFY(sets->hasFocus());
        QTest::keyClick(sets, Qt::Key_Tab);
        QVERIFY(!sets->hasFocus());
    }
};

// QTEST_MAIN provides main with a QApplication and runs each private slot, with init before it and
// cleanup after it.
QTEST_MAIN(TestTabulorWindows)
#include "tst_tabulor_windows.moc"
