// The keys of the timer window: the grid's keys and digits, the function keys, the events of the editors,
// the interval box and the export notice, and the key watch that closes the window.

#include "TimerWindow.h"

#include "EventPump.h"
#include "KeyboardHelpers.h"
#include "KeyboardState.h"
#include "TimerGrid.h"
#include "TimerHelp.h"
#include "TimerTable.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include <algorithm>
#include <utility>

bool TimerWindow::eventFilter(QObject* watched, QEvent* event) {
    for (int k = 1; k <= 3; ++k) {
        if (watched != m_editors[k - 1])
            continue;
        if (event->type() == QEvent::KeyPress)
            return EditorKey(k, static_cast<QKeyEvent*>(event));
        if (event->type() == QEvent::FocusOut && m_editors[k - 1]->isVisible())
            CommitEditor(k);
        return false;
    }
    if (watched == m_interval && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            m_surface->setFocus();
            MoveSelection(m_ports.table.settings.CurCol, m_ports.table.settings.CurRow);
            return true;
        }
        return false;
    }
    if (watched != m_surface)
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress:
        GridKey(static_cast<QKeyEvent*>(event));
        return event->isAccepted();
    case QEvent::KeyRelease: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->isAutoRepeat() || key->modifiers() & Qt::KeypadModifier)
            return false;
        if (key->key() >= Qt::Key_1 && key->key() <= Qt::Key_9) {
            // A held key's auto-repeat can reach the window as releases the window system does not mark
            // as repeats; while the keyboard still has the key down, it was not let go.
            if (!m_ports.keyboard.AsyncKeyState(key->key()).down)
                DigitReleased(key->key() - Qt::Key_0);
            return true;
        }
        return false;
    }
    case QEvent::MouseButtonPress:
        GridPress(static_cast<QMouseEvent*>(event)->position().toPoint());
        return true;
    case QEvent::MouseButtonRelease:
        if (m_mouseDownOnGrid)
            GridRelease(static_cast<QMouseEvent*>(event)->position().toPoint());
        m_mouseDownOnGrid = false;
        return true;
    case QEvent::MouseButtonDblClick:
        m_ports.table.ToggleTimer(m_ports.table.settings.CurRow, m_ports.table.settings.CurCol);
        return true;
    case QEvent::ToolTip:
        GridToolTip(static_cast<QHelpEvent*>(event));
        return true;
    default:
        return QDialog::eventFilter(watched, event);
    }
}

void TimerWindow::GridKey(QKeyEvent* event) {
    TimerTable& t = m_ports.table;
    TimerSettings& s = t.settings;
    const TimerGrid& g = m_ports.grid;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        t.ToggleTimer(s.CurRow, s.CurCol);
        break;
    case Qt::Key_PageUp:
        if (s.CurRow > 1)
            s.CurRow = std::max(1, s.CurRow - g.VisibleRows);
        break;
    case Qt::Key_PageDown:
        if (s.CurRow < t.Numrows)
            s.CurRow = std::min(t.Numrows, s.CurRow + g.VisibleRows);
        break;
    case Qt::Key_Left:
        if (s.CurCol == 1) {
            OpenEditor(1, s.CurRow);
            return;
        }
        --s.CurCol;
        break;
    case Qt::Key_Up:
        if (s.CurRow == 1) {
            OpenEditor(3, s.CurCol);
            return;
        }
        --s.CurRow;
        break;
    case Qt::Key_Right:
        ++s.CurCol;
        break;
    case Qt::Key_Down:
        ++s.CurRow;
        break;
    case Qt::Key_Delete:
        if (event->modifiers() & Qt::AltModifier)
            ClearAll();
        else
            t.DeleteCellTimer(s.CurRow, s.CurCol);
        break;
    default:
        event->ignore();
        return;
    }
    event->accept();
    MoveSelection(s.CurCol, s.CurRow);
}

// A digit 1-9 is an animal: its first running or paused timer pauses or resumes, or a timer starts for it in
// the selected column.
void TimerWindow::DigitReleased(int row) {
    TimerTable& t = m_ports.table;
    int column = t.settings.CurCol;
    for (int record : t.liveRecords())
        if (t.Record(record).row == row && IsActive(t.Record(record).state)) {
            column = t.Record(record).column;
            break;
        }
    t.settings.CurRow = row;
    t.settings.CurCol = column;
    t.ToggleTimer(row, column);
    MoveSelection(column, row);
}

void TimerWindow::keyPressEvent(QKeyEvent* event) {
    // Esc and F9 close the window through the key watch, once they are up again; the dialog's own Esc
    // would close it while the key is still down, and its release would reach the window underneath.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_F9)
        return;
    QDialog::keyPressEvent(event);
}

void TimerWindow::keyReleaseEvent(QKeyEvent* event) {
    if (!event->isAutoRepeat()) {
        switch (event->key()) {
        case Qt::Key_F1:
            SetHelpShown(!m_help->isVisible());
            break;
        case Qt::Key_F2:
            SaveProfile();
            break;
        case Qt::Key_F3:
            LoadProfile();
            break;
        case Qt::Key_F6:
            ShowOptions();
            break;
        default:
            break;
        }
    }
    QDialog::keyReleaseEvent(event);
    KeyWatch();
}

void TimerWindow::KeyWatch() {
    if (m_closed || !m_keyWatch->isActive())
        return;
    const bool requested = std::exchange(m_closeRequested, false);
    if (requested || KeyWasPressed(m_ports.keyboard, m_ports.pump, VirtualKeyCode::Escape) ||
        KeyWasPressed(m_ports.keyboard, m_ports.pump, VirtualKeyCode::F9)) {
        PreUnloadForm();
        close();
    }
}

void TimerWindow::PreUnloadForm() {
    m_keyWatch->stop();
    while (m_ports.keyboard.AsyncKeyState(VirtualKeyCode::Escape).down ||
           m_ports.keyboard.AsyncKeyState(VirtualKeyCode::F9).down) {
        m_ports.pump.ProcessPendingEvents();
        m_ports.pump.SleepMs(50);
    }
}

void TimerWindow::RunDialog(const std::function<void()>& dialog) {
    const bool watching = m_keyWatch->isActive();
    m_keyWatch->stop();
    dialog();
    m_ports.keyboard.AsyncKeyState(VirtualKeyCode::Escape);
    m_ports.keyboard.AsyncKeyState(VirtualKeyCode::F9);
    if (watching && !m_closed)
        m_keyWatch->start();
}
