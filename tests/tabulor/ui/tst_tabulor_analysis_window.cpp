#include "CommandLineRun.h"
#include "IntervalsPage.h"
#include "MakeButton.h"
#include "TablesPage.h"
#include "TabulorUiFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

void ShowTab(TabulorWindow& window, int page) {
    QTest::mouseClick(window.findChild<QWidget*>(QStringLiteral("cmdFrame%1").arg(page)), Qt::LeftButton);
}

void Type(QWidget* box, const QString& text) {
    QTest::mouseClick(box, Qt::LeftButton);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
}

QStringList Items(const QListWidget* list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts.append(list->item(i)->text());
    return texts;
}

// Runs act, noting the text of the message box it brings up (then dismissed); empty when none came.
// Any visible box counts, not only the active one: after one box the window may not be active yet.
QString WarningOf(const std::function<void()>& act) {
    QString text;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&text] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                text = box->text();
                box->done(QMessageBox::Ok);
            }
        }
    });
    poll.start(10);
    act();
    return text;
}

QString CommandLineTable(const QStringList& arguments) {
    const CommandLineRun run = RunCommandLine(arguments);
    if (run.exitCode != 0)
        qWarning("tabulor: %s", qPrintable(run.err));
    return run.out;
}

} // namespace

class TestTabulorAnalysisWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<UiBench> m_bench;

    // Types the width and presses Enter; the warning's text when one came up, which is then dismissed.
    QString SplitBy(IntervalsPage* page, const QString& width) {
        Type(page->binWidthBox(), width);
        return WarningOf([page] { QTest::keyClick(page->binWidthBox(), Qt::Key_Return); });
    }

private Q_SLOTS:
    void init() {
        m_bench = std::make_unique<UiBench>();
        m_bench->writeTwoFiles();
        m_bench->setKestrelogFolders(m_bench->resultsFolder);
    }

    // With the whole recording chosen, the bins run to the end of the longest recording; with intervals
    // listed, each interval is cut in turn. The table is the one the command line makes of the same bins.
    void splitsIntoBins() {
        const auto window = m_bench->startWindow({"a.txt", "b.txt"});
        QVERIFY(window);
        ShowTab(*window, 1);
        IntervalsPage* page = window->intervalsPage();
        QVERIFY(page->fullTimeCheck()->isChecked());
        QCOMPARE(SplitBy(page, "25"), QString());
        QVERIFY(!page->fullTimeCheck()->isChecked());
        QCOMPARE(Items(page->intervalList()), (QStringList{"0 - 25", "25 - 50", "50 - 1:00"}));

        QTest::mouseClick(window->makeButton(), Qt::LeftButton);
        // The table is made beside the window.
        QTRY_VERIFY(!window->working());
        QCOMPARE(m_bench->clipboard.texts.size(), 1);
        const QString expected =
            CommandLineTable({"--table", "--bins", "25", m_bench->result("a.txt"), m_bench->result("b.txt")});
        QVERIFY(!expected.isEmpty());
        QCOMPARE(m_bench->clipboard.texts.first(), expected);

        // A comma as the decimal point; the button as well as Enter.
        Type(page->binWidthBox(), "12,5");
        QTest::mouseClick(page->splitButton(), Qt::LeftButton);
        QCOMPARE(Items(page->intervalList()),
                 (QStringList{"0 - 12.50", "12.50 - 25", "25 - 37.50", "37.50 - 50", "50 - 1:00"}));
    }

    // What cannot be split says why and leaves the list as it was.
    void refusesWhatTheListCannotHold() {
        const auto window = m_bench->startWindow({"a.txt"});
        QVERIFY(window);
        ShowTab(*window, 1);
        IntervalsPage* page = window->intervalsPage();
        Type(page->beginBox(), "0");
        Type(page->endBox(), "546:00");
        QTest::keyClick(page->endBox(), Qt::Key_Return);
        QCOMPARE(Items(page->intervalList()), QStringList{"0 - 546:00"});
        const struct {
            const char* width;
            QString warning;
        } cases[] = {
            {"0,001", u"Длина отрезка: число секунд больше 0, например 30 или 0,5."_qs},
            {"abc", u"Длина отрезка: число секунд больше 0, например 30 или 0,5."_qs},
            {"0.5", u"Отрезков получилось бы больше 32767: выберите отрезок длиннее."_qs},
        };
        for (const auto& c : cases) {
            QCOMPARE(SplitBy(page, c.width), c.warning);
            QCOMPARE(Items(page->intervalList()), QStringList{"0 - 546:00"});
        }
        QCOMPARE(SplitBy(page, "0,99"), u"Отрезков получилось бы больше 32767: выберите отрезок длиннее."_qs);
        QCOMPARE(SplitBy(page, "1"), QString()); // 32760 bins still fit
        QCOMPARE(page->intervalList()->count(), 32760);
    }

    // "Only while": the state is chosen from the event list (or typed), and the table is the one the
    // command line makes with --while / --while-not; back at "all the time" the table is the plain one.
    void countsOnlyWhileAStateLasts() {
        const auto window = m_bench->startWindow({"a.txt", "b.txt"});
        QVERIFY(window);
        ShowTab(*window, 3);
        TablesPage* tables = window->tablesPage();
        ClickRow(tables->outParamList(), 1);
        QVERIFY(!tables->stateEventBox()->isEnabled());
        QStringList offered;
        for (int i = 0; i < tables->stateEventBox()->count(); ++i)
            offered.append(tables->stateEventBox()->itemText(i));
        QCOMPARE(offered, (QStringList{"run", "sit", "groom"}));
        const QStringList files{m_bench->result("a.txt"), m_bench->result("b.txt")};
        const struct {
            int mode;
            QStringList options;
        } cases[] = {{1, {"--while", "sit"}}, {2, {"--while-not", "sit"}}, {0, {}}};
        for (const auto& c : cases) {
            tables->stateModeBox()->setFocus();
            tables->stateModeBox()->setCurrentIndex(c.mode);
            QCOMPARE(tables->stateEventBox()->isEnabled(), c.mode > 0);
            if (c.mode > 0)
                Type(tables->stateEventBox()->lineEdit(), "SIT");
            m_bench->clipboard.texts.clear();
            QTest::mouseClick(window->makeButton(), Qt::LeftButton);
            QTRY_VERIFY(!window->working());
            QCOMPARE(m_bench->clipboard.texts.size(), 1);
            const QString expected =
                CommandLineTable(QStringList{"--table", "--param", "2"} + c.options + files);
            QVERIFY(!expected.isEmpty());
            QCOMPARE(m_bench->clipboard.texts.first(), expected);
        }
    }

    // A point event is no state: the window says so and makes no table.
    void refusesAPointEventAsTheState() {
        WriteFile(m_bench->result("c.txt"),
                  RecordFileBytes(Animal("Крыса 4", {"P\tpeck\t12\t\t0:12", "A\trun\t20\t3\t0:20"}, "30")));
        const auto window = m_bench->startWindow({"c.txt"});
        QVERIFY(window);
        ShowTab(*window, 3);
        TablesPage* tables = window->tablesPage();
        tables->stateModeBox()->setCurrentIndex(1);
        tables->stateEventBox()->setCurrentIndex(tables->stateEventBox()->findText("peck"));
        // The table is read off the window's thread; the warning comes once the reading knows the kind.
        const QString warning = WarningOf([&window] {
            QTest::mouseClick(window->makeButton(), Qt::LeftButton);
            QVERIFY(QTest::qWaitFor([&window] { return !window->working(); }));
        });
        QCOMPARE(warning,
                 u"«peck» не длится и не переключается: выберите длящееся или переключаемое событие."_qs);
        QVERIFY(m_bench->clipboard.texts.isEmpty());
    }
};

QTEST_MAIN(TestTabulorAnalysisWindow)
#include "tst_tabulor_analysis_window.moc"
