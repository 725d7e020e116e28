#include "EventsPage.h"
#include "FileBytes.h"
#include "FilesPage.h"
#include "IntervalsPage.h"
#include "KL_Tables.h"
#include "TablesPage.h"
#include "TabulorUiFixture.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTest>
#include <QThread>
#include <QTimer>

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

    // The texts the models hand over come in the language of the run: the name of a recording without
    // comments, the unreadable-file message (its path after the translated text) and the table's first
    // cell, which is the parameter as its list shows it.
    void modelTextsFollowTheLanguageFile() {
        writeAll(m_bench->programFolder + u"/Kestrelog_ru.lng"_qs,
                 ToWindows1251(u"[Translation]\r\nc_NoComments=[без слов]\r\nCantOpenFile=Не читается\r\n"
                               u"c_1313=Сколько раз\r\n"_qs));
        WriteBytes(m_bench->result("quiet.txt"), RecordFileBytes({"Reset\t\t0\t\t", "A\trun\t1\t1\t0:01"}));
        const auto window = m_bench->startWindow({"quiet.txt"});
        QVERIFY(window);
        QCOMPARE(window->filesPage()->fileList()->item(0)->text(), u"- [без слов]"_qs);

        const QString folder = m_bench->result("folder.txt");
        QDir().mkpath(folder);
        QString shown;
        QTimer answer;
        connect(&answer, &QTimer::timeout, [&shown] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                shown = box->text();
                box->accept();
            }
        });
        answer.start(20);
        window->filesPage()->addFromDialog({folder});
        answer.stop();
        QCOMPARE(shown, "Не читается\n" + folder);

        window->session().intervals.FullTimeOn();
        window->makeTable();
        QVERIFY(!m_bench->clipboard.texts.isEmpty());
        QVERIFY2(m_bench->clipboard.texts.last().startsWith(u"Сколько раз\t"_qs),
                 qPrintable(m_bench->clipboard.texts.last()));
    }

    // A grown file is not re-read under an open message box, whatever opened it; it is once the box
    // closes.
    void theWatchWaitsUnderAMessageBox() {
        const auto window = m_bench->startWindow({"a.txt", "b.txt"});
        QVERIFY(window);
        WriteBytes(m_bench->result("b.txt"),
                   ToDosCyrillic(u"Reset\t\t0\t\tКрыса 4\r\nA\trun\t3\t1\t0:03\r\nExit\t\t9\t\t\r\n"_qs),
                   true);
        int countUnderTheBox = -1;
        QTimer::singleShot(3 * FilesPage::kCheckIntervalMs, [&] {
            countUnderTheBox = window->filesPage()->fileList()->count();
            QApplication::activeModalWidget()->close();
        });
        window->showMessage(u"Не удалось прочесть заголовок таблицы"_qs);
        QCOMPARE(countUnderTheBox, 3);
        QTRY_COMPARE_WITH_TIMEOUT(window->filesPage()->fileList()->count(), 4,
                                  2 * FilesPage::kCheckIntervalMs + 200);
    }

    // Every key but Tab stays in the saved sets list; Tab moves on to the next control.
    void tabLeavesTheSavedSets() {
        const auto window = m_bench->startWindow({});
        QVERIFY(window);
        window->ShowPage(1);
        auto* sets = window->intervalsPage()->findChild<QListWidget*>("ProfList");
        QVERIFY(sets);
        sets->setFocus();
        QTRY_VERIFY(sets->hasFocus());
        QTest::keyClick(sets, Qt::Key_Down);
        QVERIFY(sets->hasFocus());
        QTest::keyClick(sets, Qt::Key_Tab);
        QVERIFY(!sets->hasFocus());
    }
};

QTEST_MAIN(TestTabulorWindowsReview)
#include "tst_tabulor_windows_review.moc"
