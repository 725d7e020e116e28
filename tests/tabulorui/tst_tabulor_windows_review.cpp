#include "EventsPage.h"
#include "FilesPage.h"
#include "KL_Tables.h"
#include "TablesPage.h"
#include "TabulorUiFixture.h"

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <QThread>

#include <memory>

class TestTabulorWindowsReview : public QObject {
    Q_OBJECT

    std::unique_ptr<UiBench> m_bench;

private Q_SLOTS:
    void init() {
        m_bench = std::make_unique<UiBench>();
        m_bench->writeTwoFiles();
        m_bench->setKestrelogFolders(m_bench->resultsFolder);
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
        files->fileList()->setCurrentRow(2);
        QCOMPARE(files->commentsLabel()->text(), u"Крыса 3"_qs);
        QCOMPARE(files->fileNameLabel()->text(), u"B.TXT"_qs);
        WriteBytes(m_bench->result("b.txt"),
                   ToDosCyrillic(u"Reset\t\t0\t\tКрыса 4\r\nA\trun\t3\t1\t0:03\r\nExit\t\t9\t\t\r\n"_qs),
                   true);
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
        WriteBytes(m_bench->result("a.txt"),
                   RecordFileBytes(Animal(u"Крыса 1"_qs, {"A\trun\t10\t2.5\t0:10"}, u"60"_qs)));
        QThread::msleep(FilesPage::kCheckIntervalMs + 100); // the watch is due
        window->eventsPage()->EventsFromRecordings();
        QCOMPARE(window->session().recordings.size(), 3);
        QCOMPARE(window->session().events.size(), 3);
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
        QCOMPARE(params->currentRow(), 2);
        QCOMPARE(window->settings().outParam, 2);
    }
};

QTEST_MAIN(TestTabulorWindowsReview)
#include "tst_tabulor_windows_review.moc"
