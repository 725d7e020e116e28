#include "CommandLineRun.h"
#include "EventsPage.h"
#include "FileBytes.h"
#include "ImageButton.h"
#include "MakeButton.h"
#include "MissingSectionsNotice.h"
#include "NoticeWindow.h"
#include "TablesPage.h"
#include "TabulorUiFixture.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <cerrno>

namespace {

// The file the command line writes for the same files and the window's first choices (every event,
// the whole recording, the number of events, by intervals).
QByteArray CommandLineFile(const QString& path, const QStringList& files, const QStringList& options = {}) {
    const CommandLineRun run = RunCommandLine(QStringList{"--table", "--out", path} + options + files);
    if (run.exitCode != 0)
        qWarning("tabulor: %s", qPrintable(run.err));
    return readAll(path);
}

// Clicks the floppy disk of the "Таблица" page, as a user reaches it: the page's tab, then the button.
void ClickSaveButton(TabulorWindow& window) {
    QTest::mouseClick(window.findChild<QWidget*>(QStringLiteral("cmdFrame3")), Qt::LeftButton);
    QCOMPARE(window.shownPage(), 3);
    ImageButton* button = window.tablesPage()->saveFileButton();
    QVERIFY(button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
}

// In the save dialog, as a user does it: the CSV filter, one below the workbook's, then an empty name
// field, which is returned with the focus.
QLineEdit* ChooseCsvAndClearTheName(QFileDialog& dialog) {
    auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    types->setFocus();
    QTest::keyClick(types, Qt::Key_Down);
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    name->setFocus();
    name->clear();
    return name;
}

} // namespace

class TestTabulorTableFileWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<UiBench> m_bench;

private Q_SLOTS:
    void init() {
        m_bench = std::make_unique<UiBench>();
        m_bench->writeTwoFiles();
        m_bench->setKestrelogFolders(m_bench->resultsFolder);
    }

    // The save dialog opens in Kestrelog's results folder with the workbook's filter chosen; a name typed
    // under the CSV filter gets its extension, and the file holds the table the command line writes.
    void savesTheTableInTheChosenFormat() {
        const auto window = m_bench->startWindow({"a.txt", "b.txt"});
        QVERIFY(window);
        QString folder, offeredName;
        QStringList filters;
        whenShown<QFileDialog>([&](QFileDialog& dialog) {
            folder = dialog.directory().absolutePath();
            filters = dialog.nameFilters();
            offeredName = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
            QLineEdit* name = ChooseCsvAndClearTheName(dialog);
            for (const QChar letter : u"опыт"_qs) // typed as a Russian layout gives it
                QTest::sendKeyEvent(QTest::Click, name, Qt::Key_unknown, QString(letter), Qt::NoModifier);
            QTest::keyClick(name, Qt::Key_Return);
        });
        QString savedTitle, savedText;
        bool noticeDue = true;
        whenShown<NoticeWindow>([&](NoticeWindow& notice) {
            savedTitle = notice.TitleText();
            savedText = notice.messageText();
            noticeDue = false;
        });
        ClickSaveButton(*window);
        QCOMPARE(folder, m_bench->resultsFolder);
        QCOMPARE(filters, (QStringList{u"Книга Excel (*.xlsx)"_qs, u"Текст CSV (*.csv)"_qs,
                                       u"Текст с табуляциями (*.tsv *.txt)"_qs}));
        QCOMPARE(offeredName, u"Таблица"_qs); // the recordings come from two files
        QTRY_VERIFY(!noticeDue);
        QCOMPARE(savedTitle, u"Таблица сохранена"_qs);
        QCOMPARE(savedText, u"опыт.csv"_qs);
        const QByteArray saved = readAll(m_bench->result(u"опыт.csv"_qs));
        QVERIFY(saved.startsWith("\xEF\xBB\xBF"));
        QCOMPARE(saved, CommandLineFile(m_bench->dir.filePath("expected.csv"),
                                        {m_bench->result("a.txt"), m_bench->result("b.txt")}));
        window->close();
        QCOMPARE(m_bench->tablesSetting("Common", "LastTablePath"), m_bench->resultsFolder);
    }

    // "Only while" surveys the files for the state's kind before the save dialog opens; the file is the
    // one the command line writes with --while.
    void savesATableOnlyWhileAStateLasts() {
        const auto window = m_bench->startWindow({"a.txt", "b.txt"});
        QVERIFY(window);
        QTest::mouseClick(window->findChild<QWidget*>(QStringLiteral("cmdFrame3")), Qt::LeftButton);
        TablesPage* tables = window->tablesPage();
        tables->stateModeBox()->setCurrentIndex(1);
        tables->stateEventBox()->setCurrentIndex(tables->stateEventBox()->findText("sit"));
        QCOMPARE(tables->stateEventBox()->currentText(), u"sit"_qs);
        bool dialogShown = false;
        whenShown<QFileDialog>([&](QFileDialog& dialog) {
            dialogShown = true;
            QLineEdit* name = ChooseCsvAndClearTheName(dialog);
            QTest::keyClicks(name, "state");
            QTest::keyClick(name, Qt::Key_Return);
        });
        QTest::mouseClick(tables->saveFileButton(), Qt::LeftButton);
        QTRY_VERIFY(dialogShown);
        QTRY_VERIFY(!window->working());
        const QByteArray saved = readAll(m_bench->result("state.csv"));
        QVERIFY(!saved.isEmpty());
        QCOMPARE(saved,
                 CommandLineFile(m_bench->dir.filePath("expected.csv"),
                                 {m_bench->result("a.txt"), m_bench->result("b.txt")}, {"--while", "sit"}));
    }

    // "Список появлений…" beside the table's save: the ticked events of the listed recordings, one row
    // each, as the command line's --occurrences writes them.
    void savesTheOccurrencesOfTheTickedEvents() {
        const auto window = m_bench->startWindow({"a.txt", "b.txt"});
        QVERIFY(window);
        QListWidget* events = window->eventsPage()->eventsList();
        QCOMPARE(events->item(1)->text(), u"sit"_qs);
        events->item(1)->setCheckState(Qt::Unchecked);
        QString offeredName;
        whenShown<QFileDialog>([&](QFileDialog& dialog) {
            auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            offeredName = name->text();
            name->setText(u"появления.csv"_qs);
            QTest::keyClick(name, Qt::Key_Return);
        });
        QString savedTitle;
        whenShown<NoticeWindow>([&](NoticeWindow& notice) { savedTitle = notice.TitleText(); });
        QTest::mouseClick(window->findChild<QWidget*>(QStringLiteral("cmdFrame3")), Qt::LeftButton);
        QTest::mouseClick(window->tablesPage()->saveOccurrencesButton(), Qt::LeftButton);
        QCOMPARE(offeredName, u"Появления"_qs);
        // Written off the window's thread, as a table is made: meanwhile a click starts nothing more.
        QVERIFY(window->working());
        QTest::mouseClick(window->makeButton(), Qt::LeftButton);
        QTest::mouseClick(window->tablesPage()->saveOccurrencesButton(), Qt::LeftButton);
        QTRY_VERIFY(!window->working());
        QVERIFY(m_bench->clipboard.texts.isEmpty());
        QTRY_COMPARE(savedTitle, u"Список появлений сохранён"_qs);
        const QString expected = m_bench->dir.filePath("expected.csv");
        const CommandLineRun run =
            RunCommandLine({"--occurrences", "--events", "run,groom", "--out", expected,
                            m_bench->result("a.txt"), m_bench->result("b.txt")});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(readAll(m_bench->result(u"появления.csv"_qs)), readAll(expected));
        QVERIFY(!readAll(expected).contains("sit"));
    }

    // The next run opens where the last table went and offers the record file's name; the workbook
    // filter gives an .xlsx file. Cancelling writes nothing.
    void opensWhereTheLastTableWent() {
        const QString tables = MadeFolder(m_bench->dir.filePath("tables"));
        IniFile(m_bench->settingsFolder + "KL_Tables.INI").setValue("Common", "LastTablePath", tables);
        const auto window = m_bench->startWindow({"a.txt"});
        QVERIFY(window);
        whenShown<QFileDialog>([](QFileDialog& dialog) { dialog.reject(); });
        ClickSaveButton(*window);
        QVERIFY(QDir(tables).isEmpty());

        QString folder;
        whenShown<QFileDialog>([&](QFileDialog& dialog) {
            folder = dialog.directory().absolutePath();
            QTest::keyClick(dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")), Qt::Key_Return);
        });
        ClickSaveButton(*window);
        QCOMPARE(folder, tables);
        // The file is whole once the window is done with it, not when it first shows on disk.
        QTRY_VERIFY(!window->working());
        QVERIFY(QFileInfo::exists(tables + "/a.xlsx"));
        QVERIFY(readAll(tables + "/a.xlsx").startsWith("PK"));
    }

    // A name with dots of its own still gets the chosen filter's extension; saved again under that name,
    // the file is not replaced without asking.
    void aNameWithDotsGetsTheFilterExtension() {
        const QString tables = MadeFolder(m_bench->dir.filePath("tables"));
        IniFile(m_bench->settingsFolder + "KL_Tables.INI").setValue("Common", "LastTablePath", tables);
        const auto window = m_bench->startWindow({"a.txt"});
        QVERIFY(window);
        const auto typeName = [](QFileDialog& dialog) {
            auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            name->setFocus();
            name->clear();
            for (const QChar letter : u"опыт 12.05.2024"_qs) // typed as a Russian layout gives it
                QTest::sendKeyEvent(QTest::Click, name, Qt::Key_unknown, QString(letter), Qt::NoModifier);
            QTest::keyClick(name, Qt::Key_Return);
        };
        whenShown<QFileDialog>(typeName);
        ClickSaveButton(*window);
        const QString saved = tables + u"/опыт 12.05.2024.xlsx"_qs;
        // The file is whole once the window is done with it, not when it first shows on disk.
        QTRY_VERIFY(!window->working());
        QVERIFY(QFileInfo::exists(saved));
        QVERIFY(readAll(saved).startsWith("PK"));
        QCOMPARE(QDir(tables).entryList(QDir::Files), QStringList{u"опыт 12.05.2024.xlsx"_qs});

        writeAll(saved, "older");
        QString question;
        bool askedAgain = false;
        whenShown<QFileDialog>(typeName);
        whenShown<QMessageBox>([&](QMessageBox& box) {
            question = box.text();
            whenShown<QFileDialog>([&](QFileDialog& dialog) {
                askedAgain = true;
                dialog.reject();
            });
            QTest::keyClick(&box, Qt::Key_Escape);
        });
        ClickSaveButton(*window);
        QTRY_VERIFY(askedAgain);
        QCOMPARE(question, u"Файл уже существует. Заменить его?\n"_qs + saved);
        QCOMPARE(readAll(saved), QByteArray("older"));
    }

    // A write that fails says so, with the file and the reason; nothing is left where it was to go, and
    // the next dialog does not open in a folder that took no table.
    void aFailedWriteSaysSo() {
        const QString tables = MadeFolder(m_bench->dir.filePath("tables"));
        const auto window = m_bench->startWindow({"a.txt"});
        QVERIFY(window);
        whenShown<QFileDialog>([&](QFileDialog& dialog) {
            dialog.setDirectory(tables);
            QTest::keyClick(dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")), Qt::Key_Return);
            QDir(tables).removeRecursively(); // the folder goes while the table is being made
        });
        QString warning;
        whenShown<QMessageBox>([&](QMessageBox& box) { warning = box.text(); });
        ClickSaveButton(*window);
        QTRY_VERIFY(!warning.isEmpty());
        QCOMPARE(warning, u"Не удалось записать файл\n"_qs + tables + "/a.xlsx\n" + qt_error_string(ENOENT));
        QVERIFY(!QFileInfo::exists(tables));
        window->close();
        QCOMPARE(m_bench->tablesSetting("Common", "LastTablePath"), QString());
    }

    // With a section missing the missing-sections window comes instead of the dialog.
    void missingSectionsComeFirst() {
        const auto window = m_bench->startWindow({});
        QVERIFY(window);
        bool missingShown = false, dialogShown = false;
        whenShown<MissingSectionsNotice>([&](MissingSectionsNotice&) { missingShown = true; });
        QTimer dialogGuard;
        connect(&dialogGuard, &QTimer::timeout, [&] {
            if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                dialogShown = true;
                dialog->reject();
            }
        });
        dialogGuard.start(10);
        ClickSaveButton(*window);
        QVERIFY(missingShown);
        QVERIFY(!dialogShown);
        QCOMPARE(window->shownPage(), 0);
    }
};

QTEST_MAIN(TestTabulorTableFileWindow)
#include "tst_tabulor_table_file_window.moc"
