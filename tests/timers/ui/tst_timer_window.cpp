// The timer window and its drawn grid on the offscreen platform, over a timer table on a fake clock.

#include "Clipboard.h"
#include "ClipboardNotice.h"
#include "DialogsOnTop.h"
#include "EventPump.h"
#include "IniFile.h"
#include "KeyboardState.h"
#include "Lang.h"
#include "SettingsStore.h"
#include "Skin.h"
#include "TimerGrid.h"
#include "TimerHelp.h"
#include "TimerOptionsDialog.h"
#include "TimerRig.h"
#include "TimerWindow.h"

#include "ImageButton.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <array>
#include <functional>
#include <utility>

namespace {

struct ClipboardLog final : Clipboard {
    QString text;
    void setText(const QString& t) override { text = t; }
};

// The colour of the pixel at a cell's inner left part, and the length of its remaining-time bar counted
// along the cell's bottom inner line, where no text reaches.
struct CellPixels {
    QColor left;
    int bar = 0;
};

CellPixels ReadCell(const TimerGrid& grid, int record, const QColor& barColour) {
    int x = 0, y = 0;
    if (!grid.CellOrigin(record, x, y))
        return {};
    const QImage& s = grid.surface();
    const int line = y + grid.metrics().CellHeight - 3;
    CellPixels cell{s.pixelColor(x + 4, line), 0};
    for (int i = x; i < x + grid.metrics().CellWidth; ++i)
        cell.bar += s.pixelColor(i, line) == barColour ? 1 : 0;
    return cell;
}

// A label shows all of its text: one line within its width, or wrapped within its height.
bool ShowsWholeText(const QLabel& label) {
    const QRect inside = label.contentsRect();
    if (label.wordWrap())
        return label.heightForWidth(label.width()) <= label.height();
    return label.fontMetrics().horizontalAdvance(label.text()) <= inside.width();
}

// Esc and F9 as the key watch reads them: held down, and latched until read.
struct WatchedKeys final : KeyboardState {
    std::array<bool, 256> down{};
    std::array<bool, 256> latched{};
    void press(int code) { down[code] = latched[code] = true; }
    AsyncState AsyncKeyState(int code) override {
        return {down[code], std::exchange(latched[code], false), std::nullopt, std::nullopt};
    }
    bool SyncKeyDown(int code) const override { return down[code]; }
    bool SyncKeyToggled(int) const override { return false; }
    bool ScrollLockOn() const override { return false; }
    void ToggleScrollLock() override {}
};

// Lets the window run while it waits, and lets the test act at the n-th wait.
struct CountingPump final : EventPump {
    int waits = 0;
    std::function<void(int)> onWait;
    void ProcessPendingEvents() override { QCoreApplication::processEvents(); }
    void SleepMs(int) override {
        if (onWait)
            onWait(++waits);
    }
};

// Keeps the text of the next message box and closes it with its OK.
void CloseNextMessageBox(QString* text, int tries = 300) {
    QTimer::singleShot(10, [text, tries] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            if (tries > 0)
                CloseNextMessageBox(text, tries - 1);
            return;
        }
        *text = box->text();
        box->accept();
    });
}

} // namespace

class TimerWindowTest : public QObject {
    Q_OBJECT

    Skin m_skin{Skin::BuiltIn::Kestrelog};

private Q_SLOTS:
    void metricsOfBothScales_data() {
        QTest::addColumn<int>("scale");
        QTest::addColumn<QList<int>>("expected"); // width, height, font, row header, header
        QTest::newRow("large") << 0 << QList<int>{120, 30, 10, 84, 60};
        QTest::newRow("small") << 1 << QList<int>{80, 20, 7, 56, 40};
        QTest::newRow("other taken as large") << 7 << QList<int>{120, 30, 10, 84, 60};
    }
    void metricsOfBothScales() {
        QFETCH(int, scale);
        QFETCH(QList<int>, expected);
        TimerRig rig;
        TimerGrid grid(rig.table, m_skin);
        grid.Scale = scale;
        grid.TableResize(800, 600);
        grid.SetTableSize();
        const GridMetrics& m = grid.metrics();
        QCOMPARE((QList<int>{m.CellWidth, m.CellHeight, m.TableFontSize, m.RowHeaderWidth, m.HeaderHeight}),
                 expected);
        QCOMPARE(grid.VisibleCols, (800 - m.RowHeaderWidth) / m.CellWidth);
        QCOMPARE(grid.VisibleRows, (600 - m.HeaderHeight) / m.CellHeight);
    }

    // Small cells on a view near the table's end grow the table so that the view is full.
    void smallCellsFillTheView() {
        TimerRig rig;
        TimerGrid grid(rig.table, m_skin);
        grid.Scale = 1;
        grid.FirstCol = rig.table.Numcols - 2;
        grid.TableResize(1000, 400);
        grid.SetTableSize();
        QVERIFY(rig.table.Numcols - grid.FirstCol >= grid.VisibleCols);
    }

    void cellColoursAndBars() {
        TimerRig rig;
        rig.table.SetTimerInterval(1, u"60"_qs);
        rig.table.SetTimerInterval(2, u"60"_qs);
        TimerGrid grid(rig.table, m_skin);
        grid.Scale = 0;
        grid.TableResize(800, 400);
        grid.SetTableSize();
        rig.table.StartTimer(1, 1);
        rig.table.StartTimer(2, 2);
        rig.run(45);
        rig.table.ToggleTimer(2, 2); // paused with 15 s left
        grid.RedrawTable();
        const int barLength = (grid.metrics().CellWidth - 4) / 4;

        const CellPixels running = ReadCell(grid, 1, m_skin.SkinColor(2));
        QCOMPARE(running.left, QColor(255, 178, 128));
        QCOMPARE(running.bar, barLength);

        const CellPixels paused = ReadCell(grid, 2, m_skin.SkinColor(2));
        QCOMPARE(paused.left, QColor(235, 158, 128));
        QCOMPARE(paused.bar, 0); // a paused timer's bar is in the table background

        rig.table.ToggleTimer(2, 2);
        rig.run(40); // both expired
        grid.RedrawTable();
        QCOMPARE(ReadCell(grid, 1, m_skin.SkinColor(2)).left, QColor(255, 255, 0));
    }

    // The window's ticks alone, no full redraw: a finishing timer blinks, then shows its frozen value in
    // the stopped colour, and no second painter is opened on the grid meanwhile.
    void aFinishedTimerTurnsStoppedAtTheTick() {
        static QStringList warnings;
        warnings.clear();
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext&, const QString& text) { warnings << text; });
        TimerRig rig;
        rig.table.SetTimerInterval(1, u"1"_qs);
        TimerGrid grid(rig.table, m_skin);
        grid.TableResize(800, 400);
        grid.SetTableSize();
        rig.table.WindowOpened(grid);
        grid.RedrawTable();
        rig.table.StartTimer(1, 1);
        bool blinked = false;
        for (int tick = 0; tick < 25; ++tick) {
            rig.clock.advance(0.1);
            grid.TickTable();
            blinked = blinked || rig.state(1) == TimerState::Finishing;
        }
        qInstallMessageHandler(previous);
        QVERIFY(blinked);
        QCOMPARE(rig.state(1), TimerState::Stopped);
        int x = 0, y = 0;
        QVERIFY(grid.CellOrigin(1, x, y));
        const QImage cell =
            grid.surface().copy(x + 3, y + 2, grid.metrics().CellWidth - 4, grid.metrics().CellHeight - 4);
        int stoppedText = 0, black = 0;
        for (int i = 0; i < cell.width(); ++i)
            for (int j = 0; j < cell.height(); ++j) {
                stoppedText += cell.pixelColor(i, j) == m_skin.SkinColor(11) ? 1 : 0;
                black += cell.pixelColor(i, j) == QColor(Qt::black) ? 1 : 0;
            }
        QVERIFY(stoppedText > 0);
        QCOMPARE(black, 0);
        QCOMPARE(cell.pixelColor(0, 0), m_skin.SkinColor(5));
        QVERIFY2(warnings.filter(u"QPainter"_qs).isEmpty(), qPrintable(warnings.join(u'\n')));
    }

    void pausedWithMoreThanHalfAMinuteLeft() {
        TimerRig rig;
        rig.table.SetTimerInterval(1, u"2 мин"_qs);
        TimerGrid grid(rig.table, m_skin);
        grid.TableResize(800, 400);
        grid.SetTableSize();
        rig.table.StartTimer(1, 1);
        rig.run(10);
        rig.table.ToggleTimer(1, 1);
        grid.RedrawTable();
        QCOMPARE(ReadCell(grid, 1, m_skin.SkinColor(2)).left, QColor(235, 235, 255));
    }

    void untitledColumns() {
        TimerRig rig;
        TimerGrid grid(rig.table, m_skin);
        rig.table.TimerName[2] = u"Укол"_qs;
        rig.table.SetTimerInterval(2, u"5:00"_qs);
        QCOMPARE(grid.ColumnTitle(7), u"Таймер 7"_qs);
        QCOMPARE(grid.ColumnIntervalText(7), u"чч:мм:сс"_qs);
        QCOMPARE(grid.ColumnTitle(2), u"Укол"_qs);
        QCOMPARE(grid.ColumnIntervalText(2), u"5:00"_qs);
    }

    // The recording's timer panel draws the urgent timer with its whole row name beside the cell, and the
    // grid keeps long titles and names inside their own column at small cells.
    void namesAndTitlesFit() {
        TimerRig rig;
        TimerGrid grid(rig.table, m_skin);
        grid.Scale = 1;
        grid.TableResize(800, 400);
        grid.SetTableSize();
        const GridMetrics& m = grid.metrics();
        rig.table.SetTimerInterval(1, u"10 мин"_qs);
        rig.table.RowName[5] = u"Крыса 5"_qs;
        rig.table.StartTimer(5, 1);
        rig.run(1);

        const QColor background = m_skin.SkinColor(5);
        QImage panel(288, 86, QImage::Format_RGB32);
        panel.fill(background);
        {
            QPainter p(&panel);
            p.setBackground(background);
            p.translate(5, 5);
            grid.DrawUrgentOverlay(p, 0, 0);
        }
        // The cell's white fill starts right of the name; the name's ink runs nearly its whole width.
        int cellLeft = 0;
        while (cellLeft < panel.width() && panel.pixelColor(cellLeft, 5 + m.CellHeight - 3) != Qt::white)
            ++cellLeft;
        int inkRight = 0;
        for (int y = 5; y < 5 + m.CellHeight - 2; ++y)
            for (int x = 0; x < cellLeft; ++x)
                if (panel.pixelColor(x, y).lightness() < 80)
                    inkRight = std::max(inkRight, x);
        QFont font(u"DejaVu Sans"_qs);
        font.setBold(true);
        font.setPixelSize(qRound(m.TableFontSize * 4.0 / 3.0));
        const int nameWidth = QFontMetrics(font).horizontalAdvance(u"Крыса 5"_qs);
        QVERIFY2(inkRight - 9 >= nameWidth - 3, qPrintable(u"%1 of %2"_qs.arg(inkRight - 9).arg(nameWidth)));
        QVERIFY(cellLeft > inkRight && cellLeft < panel.width() - m.CellWidth + 4);

        // Between two long titles, and left of a long row name, a pixel's gap of the header colour stays.
        for (int c = 1; c <= 4; ++c)
            rig.table.TimerName[c] = u"Водный лабиринт"_qs;
        rig.table.RowName[1] = u"Крыса № 10"_qs;
        grid.DrawGrid();
        const QImage& surface = grid.surface();
        const QColor header = m_skin.SkinColor(1);
        for (int i = 1; i <= 3; ++i) {
            const int between = m.RowHeaderWidth + i * m.CellWidth;
            for (int y = 2; y < m.CellHeight; ++y)
                for (const int x : {between - 1, between + 1})
                    QVERIFY2(surface.pixelColor(x, y) == header, qPrintable(u"x %1 y %2"_qs.arg(x).arg(y)));
        }
        for (int y = m.HeaderHeight + 2; y < m.HeaderHeight + m.CellHeight - 2; ++y)
            QVERIFY2(surface.pixelColor(0, y) == header, qPrintable(u"y %1"_qs.arg(y)));
    }

    // A cell-size switch keeps what is typed in an open editor and brings the selection frame back; large
    // cells bring a selection that no longer fits to the middle of the view.
    void cellSizeSwitch() {
        WindowRig w;
        TimerWindow& window = *w.window;
        TimerGrid& g = w.grid;
        auto* size = window.findChild<QWidget*>(u"ResizeTable"_qs);
        QCOMPARE(g.Scale, 1);
        QTest::keyClick(&window.surface(), Qt::Key_Left);
        QVERIFY(window.Editor(1).isVisible());
        window.Editor(1).selectAll();
        QTest::keyClicks(&window.Editor(1), u"Rat 5"_qs);
        QTest::mouseClick(size, Qt::LeftButton, {}, QPoint(8, 8));
        QCOMPARE(g.Scale, 0);
        QCOMPARE(w.rig.table.RowName[1], u"Rat 5"_qs);
        QVERIFY(!window.Editor(1).isVisible());
        QVERIFY(g.frameShown);
        const GridMetrics& m = g.metrics();
        bool frameDrawn = false; // the 2-pixel frame's left edge
        for (int x = m.RowHeaderWidth + 1; x <= m.RowHeaderWidth + 3; ++x)
            frameDrawn = frameDrawn ||
                         g.surface().pixelColor(x, m.HeaderHeight + m.CellHeight / 2) == w.skin.SkinColor(3);
        QVERIFY(frameDrawn);

        QTest::mouseClick(size, Qt::LeftButton, {}, QPoint(8, 8)); // small cells again
        for (int i = 0; i < 30; ++i)
            QTest::keyClick(&window.surface(), Qt::Key_Down);
        for (int i = 0; i < 12; ++i)
            QTest::keyClick(&window.surface(), Qt::Key_Right);
        const TimerSettings& s = w.rig.table.settings;
        QCOMPARE(s.CurRow, 31);
        QCOMPARE(s.CurCol, 13);
        QTest::mouseClick(size, Qt::LeftButton, {}, QPoint(8, 8));
        QVERIFY(g.VisibleRows > 1 && g.VisibleCols > 1);
        QCOMPARE(g.FirstRow, s.CurRow - g.VisibleRows / 2);
        QCOMPARE(g.FirstCol, s.CurCol - (g.VisibleCols / 2 + 1));
    }

    // The window over a table with a private settings folder.
    void editorsAtTheEdges() {
        WindowRig w;
        TimerWindow& window = *w.window;
        QTest::keyClick(&window.surface(), Qt::Key_Left); // column 1: the row-name editor
        QVERIFY(window.Editor(1).isVisible());
        QCOMPARE(window.OpenEditorNumber(1), 1);
        window.Editor(1).selectAll();
        QTest::keyClicks(&window.Editor(1), u"Rat 1"_qs);
        QTest::keyClick(&window.Editor(1), Qt::Key_Return);
        QVERIFY(!window.Editor(1).isVisible());
        QCOMPARE(w.rig.table.RowName[1], u"Rat 1"_qs);

        QTest::keyClick(&window.surface(), Qt::Key_Up); // row 1: the interval editor of the column
        QVERIFY(window.Editor(3).isVisible());
        window.Editor(3).selectAll();
        QTest::keyClicks(&window.Editor(3), u"1:30"_qs);
        QTest::keyClick(&window.Editor(3), Qt::Key_Up); // stores the interval, switches to the title
        QVERIFY(!window.Editor(3).isVisible());
        QVERIFY(window.Editor(2).isVisible());
        QCOMPARE(w.rig.table.TimerSeconds[1], 90.0f);
        window.Editor(2).selectAll();
        QTest::keyClicks(&window.Editor(2), u"Inj"_qs);
        QTest::keyClick(&window.Editor(2), Qt::Key_Return);
        QCOMPARE(w.rig.table.TimerName[1], u"Inj"_qs);
    }

    // Esc closes the window only once it is up again, so that its release does not reach the window
    // underneath; the timers run on and the table is kept as the no-name profile.
    void escClosesOnceReleasedTimersRunOn() {
        WindowRig w;
        w.rig.table.SetTimerInterval(1, u"1 мин"_qs);
        QTest::keyClick(&w.window->surface(), Qt::Key_Return);
        bool visibleWhileHeld = true;
        w.pump.onWait = [&](int n) {
            visibleWhileHeld = visibleWhileHeld && w.window->isVisible();
            if (n == 3)
                w.keys.down[27] = false;
        };
        w.keys.press(27);
        QTRY_VERIFY(!w.window->isVisible());
        QVERIFY(w.pump.waits >= 3);
        QVERIFY(visibleWhileHeld);
        QVERIFY(!w.rig.table.TimerWindowOpen);
        QCOMPARE(w.rig.state(1), TimerState::Running);
        QVERIFY(QFile::exists(w.store.settings.TimerPath + u"/Без имени.tmr"_qs));
    }

    // The no-name profile cannot be written (a folder stands in its place): closing the window says so,
    // naming the file, instead of letting the edits vanish at the next opening.
    void closingTellsWhenTheProfileCannotBeSaved() {
        WindowRig w;
        const QString blocked = w.store.settings.TimerPath + u"/Без имени.tmr"_qs;
        QFile::remove(blocked); // written by the opening
        QVERIFY(QDir().mkpath(blocked));
        QString shown;
        CloseNextMessageBox(&shown);
        w.window->close();
        QVERIFY2(shown.contains(u"Не удалось сохранить настройки таймеров в файл "_qs + blocked),
                 qPrintable(shown));
        QVERIFY(!w.rig.table.TimerWindowOpen);
    }

    // The window loads the profile Horaplex.INI names and titles itself with it; its closing hands the
    // help switch and its place to the program's settings.
    void opensTheCurrentProfileAndHandsItsSettingsOn() {
        WindowRig w;
        QTest::mouseClick(&w.window->help().doNotShow(), Qt::LeftButton);
        w.window->move(150, 120);
        w.window->close();
        QCOMPARE(int(w.store.settings.HoraplexNoHelp), 1);
        QCOMPARE(w.store.settings.HoraplexWindowLeft, float(w.window->x() * 15));

        const QString profile = w.store.settings.TimerPath + u"/опыт.tmr"_qs;
        IniFile(profile).SetValues(u"Timer_1"_qs, {{u"Index"_qs, u"1"_qs}, {u"Name"_qs, u"Укол"_qs}});
        IniFile(w.dir.filePath(u"config/Kestrelog/Horaplex.INI"_qs))
            .setValue(u"Horaplex"_qs, u"ProfileFileName "_qs, profile);
        w.open();
        QCOMPARE(w.window->windowTitle(), u"опыт  -  Horaplex"_qs);
        QCOMPARE(w.rig.table.TimerName[1], u"Укол"_qs);
    }

    void minimisingCloses() {
        WindowRig w;
        w.window->showMinimized();
        QTRY_VERIFY(!w.window->isVisible());
        QVERIFY(!w.rig.table.TimerWindowOpen);
    }

    // Over the recording windows while they are up, as the program's other dialogs are.
    void staysOnTopWhileTheRecordingIsUp() {
        for (const bool recording : {false, true}) {
            WindowRig w(recording);
            QCOMPARE(w.window->windowFlags().testFlag(Qt::WindowStaysOnTopHint), recording);
        }
    }

    // An Esc that answers a dialog over the window leaves the window open.
    void escInADialogStaysThere() {
        WindowRig w;
        QTest::keyClick(&w.window->surface(), Qt::Key_Return);
        w.rig.questions.onAsk = [&] { w.keys.press(27); };
        QTest::keyClick(&w.window->surface(), Qt::Key_Delete, Qt::AltModifier);
        w.keys.down[27] = false;
        QTest::qWait(200);
        QVERIFY(w.window->isVisible());
    }

    // A click on the lower scroll arrow at the end of the table adds a row and shows it.
    void scrollArrowAtTheEndGrowsTheTable() {
        WindowRig w;
        TimerTable& t = w.rig.table;
        QScrollBar* bar = nullptr;
        for (QScrollBar* b : w.window->findChildren<QScrollBar*>(Qt::FindDirectChildrenOnly))
            if (b->orientation() == Qt::Vertical)
                bar = b;
        QVERIFY(bar && bar->isVisible());
        bar->setValue(bar->maximum());
        const int rows = t.Numrows;
        const int end = bar->maximum();
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() - 4));
        QCOMPARE(t.Numrows, rows + 1);
        QCOMPARE(bar->maximum(), end + 1);
        QCOMPARE(bar->value(), end + 1);
        QCOMPARE(w.grid.FirstRow, end + 1);
        QCOMPARE(w.grid.FirstRow + w.grid.VisibleRows, t.Numrows);
    }

    // A button lit by the mouse goes back to its normal image when the mouse moves on over the toolbar.
    void toolbarButtonsGoBackToNormal() {
        WindowRig w;
        auto* button = w.window->findChild<ImageButton*>(u"ExportTable"_qs);
        const auto moveOver = [](QWidget* widget, QPoint at) {
            QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                             Qt::NoModifier);
            QApplication::sendEvent(widget, &move);
        };
        button->DrawState(1); // as the mouse over it leaves it
        moveOver(button->parentWidget(), QPoint(button->x() + 100, 5));
        QCOMPARE(button->drawnState(), 0);
    }

    void deleteFreesTheTimerAndItsWaitingSuccessor() {
        WindowRig w;
        TimerTable& t = w.rig.table;
        t.SetTimerInterval(1, u"10"_qs);
        t.SetTimerInterval(2, u"10"_qs);
        QTest::keyClick(&w.window->surface(), Qt::Key_Return);
        w.rig.run(11); // expired, its successor waits in column 2
        QVERIFY(t.RecordAt(1, 1, TimerState::Expired) > 0);
        QVERIFY(t.RecordAt(1, 2, TimerState::Waiting) > 0);
        QTest::keyClick(&w.window->surface(), Qt::Key_Delete);
        QVERIFY(t.liveRecords().empty());
    }

    void digitStartsPausesResumes() {
        WindowRig w;
        TimerTable& t = w.rig.table;
        t.SetTimerInterval(2, u"1 мин"_qs);
        t.settings.CurCol = 2;
        const auto digit3 = [&] {
            QTest::keyPress(&w.window->surface(), Qt::Key_3);
            QTest::keyRelease(&w.window->surface(), Qt::Key_3);
            return t.Record(t.LastRecordAt(3, 2)).state;
        };
        QCOMPARE(digit3(), TimerState::Running);
        QCOMPARE(t.settings.CurRow, 3);
        QCOMPARE(digit3(), TimerState::Paused);
        QCOMPARE(digit3(), TimerState::Running);
        QCOMPARE(t.recordCount(), 1);
        QTest::keyRelease(&w.window->surface(), Qt::Key_0); // nothing for 0
        QCOMPARE(t.recordCount(), 1);
        w.keys.down['3'] = true; // a repeat's release while the key is held does nothing
        QCOMPARE(digit3(), TimerState::Running);
    }

    void clearAllAsksOnlyWhenThereAreTimers() {
        WindowRig w;
        QTest::keyClick(&w.window->surface(), Qt::Key_Delete, Qt::AltModifier);
        QVERIFY(w.rig.questions.asked.isEmpty());
        QTest::keyClick(&w.window->surface(), Qt::Key_Return);
        w.rig.questions.answer = QuestionBox::Yes;
        QTest::keyClick(&w.window->surface(), Qt::Key_Delete, Qt::AltModifier);
        QCOMPARE(w.rig.questions.asked, QStringList{u"Удалить показания всех таймеров?"_qs});
        QVERIFY(w.rig.table.liveRecords().empty());
    }

    void exportShowsTheNoticeUntilAKey() {
        WindowRig w;
        auto* button = w.window->findChild<QWidget*>(u"ExportTable"_qs);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(16, 16));
        QVERIFY(w.clipboard.text.contains(u"\r\n"_qs));
        QVERIFY(w.window->notice().isVisible());
        for (const QLabel* label : {&w.window->notice().title(), &w.window->notice().description()}) {
            QVERIFY2(ShowsWholeText(*label), qPrintable(label->text()));
            QVERIFY(w.window->notice().rect().contains(label->geometry()));
        }
        QTRY_VERIFY(w.window->notice().hasFocus());
        QTest::keyClick(&w.window->notice(), Qt::Key_Space);
        QVERIFY(!w.window->notice().isVisible());
        QVERIFY(w.window->surface().hasFocus()); // the grid's keys work again at once
    }

    void optionsVisibilityAndCancel() {
        TimerRig rig;
        TimerSettings& s = rig.table.settings;
        s.Dependent = 0;
        s.AutoNextTimer = 1;
        s.Sound = 0;
        s.TimerDirection = 5;
        s.SoundFileName = u"/lab/bell.wav"_qs;
        QTemporaryDir programFolder; // the language file's folder, which takes the texts it lacks
        LanguageFile language{programFolder.path()};
        TimerOptionsDialog options(s, rig.sound, language, m_skin, QString(), false, nullptr);
        options.show();
        QCOMPARE(options.minimumSize(), options.maximumSize()); // fixed size
        QVERIFY(
            !options.windowFlags().testAnyFlags(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
        QVERIFY(!options.autoNext().isVisible());
        QVERIFY(!options.soundName().isVisible());
        QVERIFY(options.forward().isChecked());
        QTest::mouseClick(&options.dependent(), Qt::LeftButton, {},
                          QPoint(6, options.dependent().height() / 2));
        QVERIFY(options.autoNext().isVisible());
        QVERIFY(options.autoNext().isChecked());
        QTest::mouseClick(&options.sound(), Qt::LeftButton, {}, QPoint(6, options.sound().height() / 2));
        QVERIFY(options.soundName().isVisible());
        QCOMPARE(options.soundName().text(), u"bell.wav"_qs);
        options.SetWorkingSoundPath(u"/lab/gong.wav"_qs);
        options.reject();
        QCOMPARE(s.SoundFileName, u"/lab/bell.wav"_qs);
        QCOMPARE(s.Dependent, 0);

        TimerOptionsDialog again(s, rig.sound, language, m_skin, QString(), false, nullptr);
        again.dependent().setChecked(true);
        again.accept();
        QCOMPARE(s.Dependent, 1);
        QCOMPARE(s.TimerDirection, 0); // an unknown direction is saved back as forward
    }

    void helpPanelToggles() {
        WindowRig w;
        const bool shownAtStart = w.window->help().isVisible();
        QTest::keyClick(&w.window->surface(), Qt::Key_F1);
        QCOMPARE(w.window->help().isVisible(), !shownAtStart);
        QTest::keyClick(&w.window->surface(), Qt::Key_F1);
        QCOMPARE(w.window->help().isVisible(), shownAtStart);
    }

    // With KESTREL_SCREENSHOT_DIR set: the window with timers in every state, large and small cells
    // (docs/timers).
    void screenshots() {
        const QString folder = qEnvironmentVariable("KESTREL_SCREENSHOT_DIR");
        if (folder.isEmpty())
            QSKIP("KESTREL_SCREENSHOT_DIR not set");
        WindowRig w;
        TimerTable& t = w.rig.table;
        const QStringList titles{u"Укол"_qs, u"Тест"_qs, u"Отдых"_qs, u"Укол 2"_qs};
        const QStringList intervals{u"1 мин"_qs, u"2 мин"_qs, u"30"_qs, u"5 мин"_qs};
        for (int c = 1; c <= 4; ++c) {
            t.TimerName[c] = titles[c - 1];
            t.SetTimerInterval(c, intervals[c - 1]);
        }
        t.settings.AutoNextTimer = 0;
        t.StartTimer(1, 1);
        w.rig.run(40);
        t.StartTimer(2, 1);
        w.rig.run(25); // row 1 expired into a waiting column 2, row 2 running
        t.StartTimer(3, 2);
        w.rig.run(50);
        t.ToggleTimer(3, 2); // paused
        t.StartTimer(4, 1);
        w.rig.run(2);
        t.StartTimer(4, 3); // row 4 column 1 stopped
        t.StartTimer(5, 3);
        w.rig.run(20);
        w.window->resize(860, 420);
        if (w.window->help().isVisible())
            QTest::keyClick(&w.window->surface(), Qt::Key_F1);
        for (int i = 0; i < 8; ++i)
            QTest::qWait(110);
        QVERIFY(w.window->grab().save(QDir(folder).filePath(u"window.png"_qs)));
        QTest::keyClick(&w.window->surface(), Qt::Key_F1);
        w.window->resize(860, 560);
        QTest::qWait(250);
        QVERIFY(w.window->grab().save(QDir(folder).filePath(u"help.png"_qs)));
        QTest::keyClick(&w.window->surface(), Qt::Key_F1);
        w.window->resize(860, 420);
        auto* size = w.window->findChild<QWidget*>(u"ResizeTable"_qs);
        QTest::mouseClick(size, Qt::LeftButton, {}, QPoint(8, 8));
        QTest::qWait(250);
        QVERIFY(w.window->grab().save(QDir(folder).filePath(u"small-cells.png"_qs)));
        TimerOptionsDialog options(t.settings, w.rig.sound, w.language, w.skin, QString(), false, nullptr);
        options.show();
        QTest::qWait(50);
        QVERIFY(options.grab().save(QDir(folder).filePath(u"options.png"_qs)));
    }

private:
    struct WindowRig {
        QTemporaryDir dir;
        TimerRig rig;
        SettingsStore store{
            {dir.filePath(u"config"_qs), dir.filePath(u"docs"_qs), dir.filePath(u"prog"_qs)}, {}, {}};
        LanguageFile language{dir.filePath(u"prog"_qs)};
        Skin skin{Skin::BuiltIn::Kestrelog};
        ClipboardLog clipboard;
        DialogsOnTop dialogsOnTop;
        WatchedKeys keys;
        CountingPump pump;
        TimerGrid grid{rig.table, skin};
        std::unique_ptr<TimerWindow> window;
        explicit WindowRig(bool dialogsStayOnTop = false) {
            dialogsOnTop.Set(dialogsStayOnTop);
            PrepareUserFolders(store.settings, store.folders);
            open();
        }
        void open() {
            window = std::make_unique<TimerWindow>(TimerWindowPorts{rig.table, grid, store, language, skin,
                                                                    rig.questions, clipboard, rig.sound,
                                                                    dialogsOnTop, keys, pump});
            window->resize(900, 500);
            window->show();
            window->activateWindow();
            QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        }
    };
};

QTEST_MAIN(TimerWindowTest)
#include "tst_timer_window.moc"
