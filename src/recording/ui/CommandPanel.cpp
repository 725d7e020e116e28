/*
 * Shows a command list as rows of three labels: key name, command name and comment. Header row 0
 * carries the list title, so row k is command k. ShowCommandsInfo grows or shrinks the rows to the
 * list and reloads every text and state. ShowKeyPress and ShowKeyState change one row's held or
 * toggle state and repaint it. Each label is tagged with its row and filtered here, so presses and
 * releases on command rows come out as RowPressed and RowReleased.
 */
#include "CommandPanel.h"

#include "Command.h"
#include "KeyNames.h"
#include "Paths.h"
#include "RecordingFonts.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

namespace {

const QColor kHeldColour(255, 255, 0);
const QColor kToggleOnColour(0, 84, 166);
const QColor kToggleOffColour(0, 48, 106);
const QColor kIdleColour(64, 64, 64);
const QColor kHeaderText(157, 197, 238);

void PaintLabel(QLabel& label, const QColor& background, const QColor& text) {
    QPalette palette = label.palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::WindowText, text);
    label.setPalette(palette);
}

} // namespace

CommandPanel::CommandPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("CommInfoList"));
    setAutoFillBackground(true);
    Row header;
    for (int column = 0; column < 3; ++column) {
        header.labels[column] = MakeLabel(0);
        PaintLabel(*header.labels[column], Qt::black, kHeaderText);
    }
    // The header has no name column; its title label spans from the key column to the right edge.
    header.labels[1]->hide();
    QFont bold = header.labels[2]->font();
    bold.setBold(true);
    header.labels[2]->setFont(bold);
    m_rows.append(header);
}

QLabel* CommandPanel::MakeLabel(int row) {
    auto* label = new QLabel(this);
    label->setAutoFillBackground(true);
    label->setFont(RecordingFont(10));
    label->setIndent(3);
    // The row number is how eventFilter maps a label back to command k; header labels get 0 and
    // are ignored.
    label->setProperty("row", row);
    label->installEventFilter(this);
    label->show();
    return label;
}

void CommandPanel::ShowCommandsInfo(const CommandList& commands) {
    const int count = commands.userCount;
    // Extra rows are deleted from the end and missing ones appended, so existing labels are
    // reused.
    while (rowCount() > count) {
        for (QLabel* label : m_rows.last().labels)
            delete label;
        m_rows.removeLast();
    }
    while (rowCount() < count) {
        Row row;
        for (QLabel*& label : row.labels)
            label = MakeLabel(rowCount() + 1);
        m_rows.append(row);
    }
    m_rows[0].labels[2]->setText(commands.listTitle);
    for (int k = 1; k <= count; ++k) {
        const Command& command = commands.command(k);
        Row& row = m_rows[k];
        row.labels[0]->setText(KeyName(command.code));
        row.labels[1]->setText(TrimmedRight(CutAtNul(command.name)));
        row.labels[2]->setText(command.comment);
        row.labels[2]->setToolTip(command.comment);
        // States are read from the commands again, overwriting what ShowKeyPress or ShowKeyState
        // set.
        row.toggle = command.isToggle();
        row.on = command.toggleOn == 1;
        row.held = command.pressed == 1;
        PaintRow(k);
    }
    for (int i = 0; i <= count; ++i)
        PlaceRow(i);
}

void CommandPanel::PlaceRow(int i) {
    Row& row = m_rows[i];
    // Rows stand kRowStep apart below an 8-pixel margin. The comment column fills to 8 pixels from
    // the right and never gets a negative width.
    const int top = 8 + kRowStep * i;
    const int right = width() - 8;
    if (i == 0) {
        row.labels[0]->setGeometry(8, top, 22, kRowHeight);
        row.labels[2]->setGeometry(30, top, std::max(0, right - 30), kRowHeight);
        return;
    }
    row.labels[0]->setGeometry(8, top, 72 - 8, kRowHeight);
    row.labels[1]->setGeometry(72, top, 160 - 72, kRowHeight);
    row.labels[2]->setGeometry(160, top, std::max(0, right - 160), kRowHeight);
}

void CommandPanel::PaintRow(int k) {
    const Row& row = m_rows[k];
    QColor background = kIdleColour;
    QColor text = Qt::white;
    // Held wins: a held toggle is yellow whatever its state, and a plain command that is not held
    // stays grey.
    if (row.held) {
        background = kHeldColour;
        text = Qt::black;
    } else if (row.toggle) {
        background = row.on ? kToggleOnColour : kToggleOffColour;
    }
    for (QLabel* label : row.labels)
        PaintLabel(*label, background, text);
}

void CommandPanel::ShowKeyPress(int k, bool down) {
    if (k < 1 || k > rowCount())
        return;
    m_rows[k].held = down;
    PaintRow(k);
}

void CommandPanel::ShowKeyState(int k, bool on) {
    if (k < 1 || k > rowCount())
        return;
    m_rows[k].on = on;
    PaintRow(k);
}

QColor CommandPanel::RowColour(int k) const {
    // Row 0 is allowed here; an out-of-range row gives an invalid QColor.
    if (k < 0 || k > rowCount())
        return {};
    return m_rows[k].labels[0]->palette().color(QPalette::Window);
}

void CommandPanel::resizeEvent(QResizeEvent*) {
    for (int i = 0; i <= rowCount(); ++i)
        PlaceRow(i);
}

bool CommandPanel::eventFilter(QObject* watched, QEvent* event) {
    const int k = watched->property("row").toInt();
    if (k >= 1 && k <= rowCount()) {
        if (event->type() == QEvent::MouseButtonPress) {
            Q_EMIT RowPressed(k);
            // Returning true consumes the press, so the label itself does not handle it.
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease) {
            Q_EMIT RowReleased(k);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
