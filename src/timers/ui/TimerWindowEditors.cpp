// The three in-place editors of the timer window: the row name, the timer title and the timer interval,
// opened over their row or column and closed by Enter, Esc, the arrows or losing the focus.

#include "TimerWindow.h"

#include "TimerGrid.h"
#include "TimerTable.h"

#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>

void TimerWindow::BuildEditors() {
    // Editors are children of the surface, so their geometry uses the grid's coordinates. The row
    // name is right-aligned and the other two are centred. The window's eventFilter sees their
    // events.
    for (int k = 1; k <= 3; ++k) {
        auto* edit = new QLineEdit(m_surface);
        edit->setMaxLength(10);
        edit->setFrame(false);
        edit->setAlignment(k == 1 ? Qt::AlignRight : Qt::AlignHCenter);
        edit->hide();
        edit->installEventFilter(this);
        m_editors[k - 1] = edit;
    }
}

void TimerWindow::OpenEditor(int k, int number) {
    QLineEdit* edit = m_editors[k - 1];
    TimerTable& t = m_ports.table;
    // The number is stored first, because PositionTextInput reads it. value() gives an empty text
    // for a number outside the list.
    m_editorNumbers[k - 1] = number;
    const QStringList& source = k == 1 ? t.RowName : k == 2 ? t.TimerName : t.TimerIntervalText;
    edit->setText(source.value(number));
    PositionTextInput(k);
}

void TimerWindow::PositionTextInput(int k) {
    QLineEdit* edit = m_editors[k - 1];
    const TimerGrid& g = m_ports.grid;
    const GridMetrics& m = g.metrics();
    const int number = m_editorNumbers[k - 1];
    QFont font = edit->font();
    // Font at 4/3 of the table size: 9 gives 12 pixels.
    font.setPixelSize(std::max(1, m.TableFontSize * 4 / 3));
    edit->setFont(font);
    const int height = static_cast<int>(0.6 * m.CellHeight) + 4;
    QRect place;
    if (k == 1) {
        const int r = number - g.FirstRow;
        // A row editor shows only for r from 1 to VisibleRows, otherwise it closes. Column editors
        // sit above the header's bottom, the title three cell heights up and the interval two.
        if (r > g.VisibleRows || r <= 0) {
            CloseEditor(k);
            return;
        }
        place = QRect(m.RowHeaderWidth - m.CellWidth,
                      static_cast<int>((r - 0.8) * m.CellHeight + m.HeaderHeight), m.CellWidth - 3, height);
    } else {
        const int c = number - g.FirstCol;
        if (c > g.VisibleCols || c <= 0) {
            CloseEditor(k);
            return;
        }
        place = QRect((c - 1) * m.CellWidth + m.RowHeaderWidth + 2,
                      m.HeaderHeight - (4 - k) * m.CellHeight + 4, m.CellWidth - 3, height);
    }
    edit->setGeometry(place);
    edit->setEnabled(true);
    edit->show();
    edit->setCursorPosition(edit->text().size());
    if (!edit->hasFocus())
        edit->setFocus();
    // The grid's selection frame is hidden while an editor is open, and CloseEditor shows it
    // again.
    m_ports.grid.frameShown = false;
    m_ports.grid.DrawSelection();
    m_surface->update();
}

void TimerWindow::RepositionEditors() {
    for (int k = 1; k <= 3; ++k)
        if (m_editors[k - 1]->isVisible())
            PositionTextInput(k);
}

void TimerWindow::CloseEditor(int k) {
    QLineEdit* edit = m_editors[k - 1];
    // A zero number marks the editor closed, and CommitEditor then does nothing.
    m_editorNumbers[k - 1] = 0;
    edit->hide();
    edit->setEnabled(false);
    m_ports.grid.frameShown = true;
}

void TimerWindow::CommitEditor(int k) {
    const int number = m_editorNumbers[k - 1];
    if (number <= 0)
        return;
    TimerTable& t = m_ports.table;
    const QString text = m_editors[k - 1]->text();
    if (k == 1)
        t.RowName[number] = text;
    else if (k == 2)
        t.TimerName[number] = text;
    else
        t.SetTimerInterval(number, text);
    CloseEditor(k);
    m_ports.grid.RedrawTable();
    m_surface->update();
}

// Returns true when the key is used up. Up moves from the interval to the title of the same
// column, and Down moves from the title to the interval, then to the grid. Right at the end of a
// row name commits it.
bool TimerWindow::EditorKey(int k, QKeyEvent* event) {
    QLineEdit* edit = m_editors[k - 1];
    const int number = m_editorNumbers[k - 1];
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        CommitEditor(k);
        m_surface->setFocus();
        return true;
    case Qt::Key_Escape:
        CloseEditor(k);
        m_ports.grid.DrawSelection();
        m_surface->setFocus();
        m_surface->update();
        return true;
    case Qt::Key_Up:
        if (k != 3)
            return false;
        CommitEditor(3);
        OpenEditor(2, number);
        return true;
    case Qt::Key_Down:
        if (k == 2) {
            CommitEditor(2);
            OpenEditor(3, number);
            return true;
        }
        if (k == 3) {
            CommitEditor(3);
            m_surface->setFocus();
            return true;
        }
        return false;
    case Qt::Key_Right:
        if (k == 1 && edit->cursorPosition() == edit->text().size()) {
            CommitEditor(1);
            m_surface->setFocus();
            return true;
        }
        return false;
    default:
        return false;
    }
}
