/*
 * Drives the observer-agreement dialog through the Tabulor main window as a user would. Each test
 * gets a fresh UiBench holding two observer record files, with Kestrelog's results folder set, and
 * starts the window on their bare names. It then selects rows in the file list and right-clicks to
 * open the list's menu. Handlers queued with whenShown act on the menu and then on the dialog once
 * each is up, so they must be queued before the right click that opens them; their findings go
 * into locals that are checked after the click returns.
 */
#include "AgreementDialog.h"
#include "AgreementFixture.h"
#include "FilesPage.h"
#include "TabulorUiFixture.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include <functional>

namespace {

// Looks the command up by its object name among the menu's children, not by its shown text, which
// comes from the language file.
QAction* AgreementCommand(QMenu& menu) {
    return menu.findChild<QAction*>(QStringLiteral("AgreementCommand"));
}

// What the dialog's table shows, as TAB-separated lines.
QString TableText(const QTableWidget& table) {
    // Each row gets its own CRLF, so the text ends with one after the last row; the expected table
    // has one more empty line, hence the append when comparing.
    QString text;
    for (const QString& line : TableRows(table))
        text += line + QStringLiteral("\r\n");
    return text;
}

// The double click gives the box focus and Ctrl+A selects its old text so the typed text replaces
// it; Tab leaves the box so the value is committed and the table updated before the caller reads
// it.
void typeSeconds(QDoubleSpinBox* box, const QString& text) {
    QTest::mouseDClick(box, Qt::LeftButton);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Tab);
}

} // namespace

class TestTabulorAgreementWindow : public QObject {
    Q_OBJECT
    std::unique_ptr<UiBench> m_bench;

private Q_SLOTS:
    // Runs before every test slot, as cleanup runs after, so each test has its own temporary
    // folders, settings files and fake clipboard.
    void init() {
        m_bench = std::make_unique<UiBench>();
        WriteObserverFiles(m_bench->result("a.txt"), m_bench->result("b.txt"));
        m_bench->setKestrelogFolders(m_bench->resultsFolder);
    }
    void cleanup() { m_bench.reset(); }

    // Ctrl+click two recordings, the list's menu, the dialog: the agreement guide's example at a 1 s unit,
    // then on the clipboard in both flavours (the clipboard port offers each text as both).
    void comparesTwoRecordingsChosenInTheList() {
        const auto window = m_bench->startWindow({"a.txt", "b.txt"});
        QVERIFY(window);
        QListWidget* list = window->filesPage()->fileList();
        QCOMPARE(list->count(), 2);
        ClickRow(list, 0);
        ClickRow(list, 1, Qt::ControlModifier);
        QCOMPARE(list->selectedItems().size(), 2);

        bool commandEnabled = false;
        QString shownAtFirst, shown, copiedNotice, toleranceShown;
        QList<double> typedTolerances;
        double defaultBin = 0;
        bool closedByItsButton = false;
        // The menu handler clicks the command, which opens the dialog the next handler waits for;
        // the checks below rely on both having run by the time the right click returns.
        whenShown<QMenu>([&](QMenu& menu) {
            QAction* command = AgreementCommand(menu);
            commandEnabled = command->isEnabled();
            QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(command).center());
        });
        whenShown<AgreementDialog>([&](AgreementDialog& dialog) {
            defaultBin = dialog.binBox()->value();
            shownAtFirst = TableText(*dialog.table());
            typeSeconds(dialog.binBox(), QStringLiteral("1"));
            shown = TableText(*dialog.table());
            QTest::mouseClick(dialog.copyButton(), Qt::LeftButton);
            copiedNotice = dialog.copiedLabel()->text();
            // A point and a comma alike, in every locale.
            for (const QString& typed : {u"0.5"_qs, u"0,25"_qs}) {
                typeSeconds(dialog.toleranceBox(), typed);
                typedTolerances.append(dialog.toleranceBox()->value());
            }
            toleranceShown = TableText(*dialog.table());
            QTest::mouseClick(dialog.closeButton(), Qt::LeftButton);
            closedByItsButton = !dialog.isVisible();
        });
        RightClickRow(list, 1);

        QVERIFY(commandEnabled);
        QCOMPARE(defaultBin, 0.1);
        // The default unit of 0.1 s is shown with the system locale's decimal point, such as "0,1"
        // where a comma is used.
        QVERIFY2(shownAtFirst.contains(QStringLiteral("Единица времени, с\t0") +
                                       QLocale::system().decimalPoint() + u"1\r\n"_qs),
                 qPrintable(shownAtFirst));
        const QString expected = ObserverExampleTable();
        QCOMPARE(shown + u"\r\n"_qs, expected); // the closing empty line is no row
        QCOMPARE(m_bench->clipboard.texts, QStringList{expected});
        QCOMPARE(copiedNotice, u"Готовая таблица помещена в буфер обмена"_qs);
        QVERIFY(closedByItsButton);
        QCOMPARE(typedTolerances, (QList<double>{0.5, 0.25}));
        QVERIFY2(
            toleranceShown.contains(u"\r\nДопуск, с\t0"_qs + QLocale::system().decimalPoint() + u"25\r\n"_qs),
            qPrintable(toleranceShown));

        // Closing the window stores the last unit, 1 s, as "1" under Common/AgreementBin in
        // KL_Tables.INI.
        window->close(); // the next run starts with the unit chosen
        QCOMPARE(m_bench->tablesSetting(u"Common"_qs, u"AgreementBin"_qs), u"1"_qs);
    }

    void commandNeedsTwoRecordings() {
        const auto window = m_bench->startWindow({"a.txt", "b.txt"});
        QVERIFY(window);
        QListWidget* list = window->filesPage()->fileList();
        // A single selected row leaves the command disabled; Escape closes the menu, and no dialog
        // may be up afterwards.
        ClickRow(list, 1);
        bool commandEnabled = true;
        whenShown<QMenu>([&](QMenu& menu) {
            commandEnabled = AgreementCommand(menu)->isEnabled();
            QCOMPARE(AgreementCommand(menu)->text(), u"Согласованность наблюдателей…"_qs);
            QTest::keyClick(&menu, Qt::Key_Escape);
        });
        RightClickRow(list, 1);
        QVERIFY(!commandEnabled);
        QVERIFY(!QApplication::activeModalWidget());
    }
};

QTEST_MAIN(TestTabulorAgreementWindow)
#include "tst_tabulor_agreement_window.moc"
