#include "FilesPage.h"
#include "RecordFixture.h"
#include "TabulorUiFixture.h"
#include "TransitionsDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

namespace {

void clickRow(QListWidget* list, int row, Qt::KeyboardModifiers modifiers = {}) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers,
                      list->visualItemRect(list->item(row)).center());
}

// A right click as the window system delivers it, which is what makes a context menu event.
void rightClickRow(QListWidget* list, int row) {
    QWidget* window = list->window();
    const QPoint at = list->viewport()->mapTo(window, list->visualItemRect(list->item(row)).center());
    QTest::mouseClick(window->windowHandle(), Qt::RightButton, {}, at);
}

QAction* TransitionsCommand(QMenu& menu) {
    return menu.findChild<QAction*>(QStringLiteral("TransitionsCommand"));
}

// The dialog's table as TAB-separated lines, decimal separators as points.
QStringList TableLines(const QTableWidget& table) {
    QStringList lines;
    for (int row = 0; row < table.rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < table.columnCount(); ++column)
            cells.append(table.item(row, column) ? table.item(row, column)->text() : QString());
        while (!cells.isEmpty() && cells.last().isEmpty())
            cells.removeLast();
        lines.append(cells.join(u'\t').replace(QLocale::system().decimalPoint(), u"."_qs));
    }
    return lines;
}

} // namespace

class TestTabulorTransitionsWindow : public QObject {
    Q_OBJECT
    std::unique_ptr<UiBench> m_bench;

private Q_SLOTS:
    void init() {
        m_bench = std::make_unique<UiBench>();
        QFile::copy(QStringLiteral(KESTREL_DOCS_DIR "/tabulor/sequence-example.txt"),
                    m_bench->result("a.txt"));
        // Another rat in a second file, which is not chosen and must not count.
        WriteFile(m_bench->result("b.txt"),
                  RecordFileBytes(Animal(u"Rat 2"_qs, {"W\twalk\t1\t\t", "F\tsniff\t2\t\t", "W\twalk\t3\t\t"},
                                         u"10"_qs)));
        m_bench->setKestrelogFolders(m_bench->resultsFolder);
    }
    void cleanup() { m_bench.reset(); }

    // One recording chosen, the list's menu, the dialog: the guide's counts, then without repeats the cells
    // the totals rule out, then on the clipboard as shown.
    void countsTheTransitionsOfTheChosenRecordings() {
        const auto window = m_bench->startWindow({"a.txt", "b.txt"});
        QVERIFY(window);
        QListWidget* list = window->filesPage()->fileList();
        QCOMPARE(list->count(), 2);
        clickRow(list, 0);

        bool commandEnabled = false;
        QString commandText;
        QStringList shown, merged;
        QString copiedText;
        whenShown<QMenu>([&](QMenu& menu) {
            QAction* command = TransitionsCommand(menu);
            commandEnabled = command->isEnabled();
            commandText = command->text();
            QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(command).center());
        });
        whenShown<TransitionsDialog>([&](TransitionsDialog& dialog) {
            shown = TableLines(*dialog.table());
            QTest::mouseClick(dialog.noRepeatsBox(), Qt::LeftButton);
            merged = TableLines(*dialog.table());
            QTest::mouseClick(dialog.copyButton(), Qt::LeftButton);
            copiedText = dialog.text();
            dialog.accept();
        });
        rightClickRow(list, 0);

        QVERIFY(commandEnabled);
        QCOMPARE(commandText, u"Переходы между событиями…"_qs);
        QVERIFY(shown.size() > 8);
        QCOMPARE(shown[0], u"transitions\tall recordings\t1"_qs);
        QCOMPARE(shown.mid(3, 5),
                 QStringList({"counts\tsniff\trear\tgroom\ttotal", "sniff\t0\t3\t1\t4", "rear\t3\t0\t0\t3",
                              "groom\t1\t0\t1\t2", "total\t4\t3\t2\t9"}));
        QVERIFY(merged.contains(u"fixed at 0\trear → groom\tgroom → rear"_qs));
        QCOMPARE(m_bench->clipboard.texts, QStringList{copiedText});
        QVERIFY(copiedText.contains(u"\r\nlag\t1\tno repeats\r\n"_qs));
    }
};

QTEST_MAIN(TestTabulorTransitionsWindow)
#include "tst_tabulor_transitions_window.moc"
