// The mouse over the timer window: presses, releases and double clicks on the grid, the wheel, the grid's
// tooltips, and the toolbar's images going back to normal when the mouse leaves the buttons.

#include "TimerWindow.h"

#include "ImageButton.h"
#include "Lang.h"
#include "TimerGrid.h"
#include "TimerHelp.h"
#include "TimerTable.h"
#include "TimerTexts.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QToolTip>
#include <QWheelEvent>

// A press on a header, where CellAt gives a zero or negative part, only takes the focus and marks
// the button down; the header's editor opens on the release.
void TimerWindow::GridPress(QPoint point) {
    m_mouseDownOnGrid = true;
    m_surface->setFocus();
    const QPoint cell = m_ports.grid.CellAt(point);
    if (cell.x() <= 0 || cell.y() <= 0)
        return;
    TimerGrid& g = m_ports.grid;
    // A press below the last row adds a row and scrolls one row down. The selection then goes to
    // the table's last row rather than to the row computed from the press.
    int row = cell.y() + g.FirstRow;
    if (row > m_ports.table.Numrows) {
        m_ports.table.GrowTable(1, 0);
        ++g.FirstRow;
        UpdateScrollBars();
        g.RedrawTable();
        row = m_ports.table.Numrows;
    }
    MoveSelection(cell.x() + g.FirstCol, row);
}

// In the column header, a y of -1 opens editor 2. A y of 0 or below -1 opens editor 3, and below
// -1 also closes editor 2.
void TimerWindow::GridRelease(QPoint point) {
    const QPoint cell = m_ports.grid.CellAt(point);
    const TimerGrid& g = m_ports.grid;
    if (cell.x() <= 0 && cell.y() > 0)
        OpenEditor(1, g.FirstRow + cell.y());
    else if (cell.y() <= 0 && cell.x() > 0)
        OpenEditor(cell.y() == -1 ? 2 : 3, g.FirstCol + cell.x());
    if (cell.y() < -1 && cell.x() > 0)
        CloseEditor(2);
}

// The grid's tooltip says what the part under the mouse is: an animal, a title or an interval.
void TimerWindow::GridToolTip(QHelpEvent* event) {
    const GridMetrics& m = m_ports.grid.metrics();
    const QPoint at = event->pos();
    QString tip;
    // The top of the header names the columns, and its lowest band, CellHeight minus 4 high, gives
    // the intervals. With HeaderHeight 40 and CellHeight 20, names lie above y 24 and intervals
    // from 24 to 39. The corner gets no tip and hides any shown one.
    if (at.x() < m.RowHeaderWidth && at.y() > m.HeaderHeight)
        tip = m_ports.language.Translate(TimerTexts::AnimalNumberTip);
    else if (at.x() >= m.RowHeaderWidth && at.y() < m.HeaderHeight - m.CellHeight + 4)
        tip = m_ports.language.Translate(TimerTexts::ColumnNameTip);
    else if (at.x() >= m.RowHeaderWidth && at.y() < m.HeaderHeight)
        tip = m_ports.language.Translate(TimerTexts::ColumnIntervalTip);
    if (tip.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(event->globalPos(), tip, m_surface);
}

void TimerWindow::wheelEvent(QWheelEvent* event) {
    // One wheel notch is 120; the integer division drops smaller deltas, so a half notch of 60
    // scrolls nothing. Wheeling forward lowers the scroll values.
    const QPoint steps = event->angleDelta() / 120;
    const QPoint at = event->position().toPoint();
    if (m_surface->geometry().contains(at)) {
        m_vertical->setValue(m_vertical->value() - steps.y());
        m_horizontal->setValue(m_horizontal->value() - steps.x());
    } else if (m_help->isVisible() && m_help->geometry().contains(at)) {
        m_help->ScrollBy(steps.y());
    }
    event->accept();
}

void TimerWindow::mouseMoveEvent(QMouseEvent* event) {
    // Every toolbar image and the size button are drawn in state 0.
    DrawButtonsNormal();
    QDialog::mouseMoveEvent(event);
}

void TimerWindow::DrawButtonsNormal() {
    for (ImageButton* button : m_buttons)
        button->DrawState(0);
    m_sizeButton->DrawState(0);
}
