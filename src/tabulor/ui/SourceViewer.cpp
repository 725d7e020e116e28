/*
 * Shows one recording's source rows in a dialog: a one-line header and a row list, both painted by
 * a delegate that places TAB-separated cells at shared column stops worked out from the header's
 * text widths. LayOut derives the font from the dialog width and places every control. The switch
 * button toggles to a timeline view that is built on first use. The timeline can be copied to the
 * clipboard as a picture by the button, or by the copy keys while it has the focus.
 */
#include "SourceViewer.h"

#include "ImageButton.h"
#include "ModelTexts.h"
#include "PictureClipboard.h"
#include "Skin.h"
#include "SourceRows.h"
#include "TabulorLook.h"
#include "TabulorSession.h"
#include "TimelineTexts.h"
#include "TimelineView.h"

#include <QKeySequence>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QStringListModel>
#include <QStyledItemDelegate>

namespace {

constexpr int kExitColumn = 9;
constexpr int kCellMargin = 4;
constexpr int kSwitchWidth = 170;
constexpr int kCopyWidth = 160;

// Draws TAB-separated text at column stops shared by the header line and the rows.
class ColumnStopDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Left edge of each cell after the first, in pixels from the list's left edge.
    QList<int> stops;

    // Lets the style draw the item's background and selection with the text removed, then draws
    // each cell itself between its stops, elided at the right. With stops {100, 220} and a row
    // starting at x 0, three cells take 4–96, 104–216 and 224 to the row's right edge.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem item = option;
        initStyleOption(&item, index);
        const QString text = item.text;
        item.text.clear();
        item.widget->style()->drawControl(QStyle::CE_ItemViewItem, &item, painter, item.widget);
        // Selected rows use the highlighted text colour so that the text stands out on the
        // selection.
        const bool selected = option.state & QStyle::State_Selected;
        // The painter state is saved and restored so that this item's font and pen do not carry
        // over to the next item.
        painter->save();
        painter->setFont(option.font);
        painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        const QStringList cells = text.split(u'\t');
        for (int i = 0; i < cells.size(); ++i) {
            const int left = option.rect.left() + kCellMargin + (i == 0 ? 0 : stops.value(i - 1, 0));
            const int right =
                i < stops.size() ? option.rect.left() + stops[i] - kCellMargin : option.rect.right();
            const QRect cell(left, option.rect.top(), right - left, option.rect.height());
            painter->drawText(cell, Qt::AlignLeft | Qt::AlignVCenter,
                              option.fontMetrics.elidedText(cells[i], Qt::ElideRight, cell.width()));
        }
        painter->restore();
    }
};

// Column stops that fit the header's texts, the width left over shared out evenly among the columns.
QList<int> StopsFor(const QStringList& headerCells, const QFontMetrics& metrics, int width) {
    // used is the natural width of all the header cells with a margin on each side, and the rest
    // is shared out evenly. With cell widths 10 and 20, margin 4 and width 146: used is 46, each
    // spare is 50, and the stops are 68 and 146.
    int used = 0;
    for (const QString& cell : headerCells)
        used += metrics.horizontalAdvance(cell) + 2 * kCellMargin;
    // A header wider than the list gets no spare, and the stops then run past the right edge; the
    // qMax on the count keeps an empty list from dividing by zero.
    const int spare = qMax(0, width - used) / int(qMax<qsizetype>(1, headerCells.size()));
    QList<int> stops;
    int at = 0;
    for (const QString& cell : headerCells) {
        at += metrics.horizontalAdvance(cell) + 2 * kCellMargin + spare;
        stops.append(at);
    }
    return stops;
}

// A read-only list with no horizontal scrolling and no frame, drawn by a ColumnStopDelegate it
// owns; LayOut casts to that type when it sets the stops.
QListView* List(QStringListModel* model, QWidget* parent) {
    auto* list = new QListView(parent);
    list->setModel(model);
    list->setUniformItemSizes(true);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setItemDelegate(new ColumnStopDelegate(list));
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setFrameShape(QFrame::NoFrame);
    return list;
}

} // namespace

SourceViewer::SourceViewer(TabulorSession& session, int recording, LanguageFile& language, const Skin& skin,
                           PictureClipboard& clipboard, QWidget* mainWindow)
    : QDialog(mainWindow,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_headerLine(new QStringListModel(this)), m_rows(new QStringListModel(this)), m_session(session),
      m_recording(recording), m_language(language), m_clipboard(clipboard) {
    setObjectName(QStringLiteral("Source"));
    setWindowTitle(QStringLiteral("source file"));
    setFixedSize(643, 370);
    setMouseTracking(true);
    TabulorLook::SetColours(*this, skin.SkinColor(TabulorLook::WindowBackground), Qt::white);

    // The header is for display only: no focus, no selection and no vertical scroll bar.
    m_header = List(m_headerLine, this);
    m_header->setObjectName(QStringLiteral("EventHeader"));
    m_header->setFocusPolicy(Qt::NoFocus);
    m_header->setSelectionMode(QAbstractItemView::NoSelection);
    m_header->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    TabulorLook::SetColours(*m_header, QColor(0x00, 0x54, 0xA6), QColor(0xA0, 0xB1, 0xC0));
    m_table = List(m_rows, this);
    m_table->setObjectName(QStringLiteral("EventTable"));
    m_table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    TabulorLook::SetColours(*m_table, skin.SkinColor(TabulorLook::PagePanel),
                            skin.SkinColor(TabulorLook::ListText));
    m_exit = new ImageButton(skin, kExitColumn, this);
    m_exit->setObjectName(QStringLiteral("cmdExit"));
    m_exit->DrawState(0);
    connect(m_exit, &ImageButton::released, this, &QDialog::accept);

    m_timeline = new TimelineView(this);
    m_timeline->setObjectName(QStringLiteral("Timeline"));
    m_timeline->hide();
    m_switch =
        TabulorLook::TextButton(Translated(language, TimelineTexts::ShowTimeline), skin, this, QRect());
    m_switch->setObjectName(QStringLiteral("cmdTimeline"));
    m_switch->setCheckable(true);
    // Enter in the rows stays with the rows; a button takes Enter only while it has the focus.
    m_switch->setAutoDefault(false);
    connect(m_switch, &QPushButton::toggled, this, &SourceViewer::ShowTimeline);
    m_copy = TabulorLook::TextButton(Translated(language, TimelineTexts::CopyPicture), skin, this, QRect());
    m_copy->setObjectName(QStringLiteral("cmdCopyPicture"));
    m_copy->setAutoDefault(false);
    m_copy->hide();
    connect(m_copy, &QPushButton::clicked, this, &SourceViewer::CopyTimeline);
    // The platform's copy keys work only while the timeline itself has the focus, because the
    // shortcut is bound to that widget.
    auto* copyKeys = new QShortcut(QKeySequence::Copy, m_timeline, nullptr, nullptr, Qt::WidgetShortcut);
    connect(copyKeys, &QShortcut::activated, this, &SourceViewer::CopyTimeline);

    // Opens over the main window's top left corner.
    if (mainWindow)
        move(mainWindow->pos());
    m_headerLine->setStringList({SourceHeader(language)});
    setWindowTitle(SourceCaption(session, recording));
    m_rows->setStringList(SourceLines(session, recording));
    // The first row is made current when there is one, so keyboard movement starts there.
    if (m_rows->rowCount() > 0)
        m_table->setCurrentIndex(m_rows->index(0));
    LayOut();
}

// Integer division: the fixed width of 643 pixels gives 18 points.
int SourceViewer::ListFontPoints(int listWidth) {
    return listWidth / 35;
}

void SourceViewer::LayOut() {
    // The exit button sits 4 pixels above the bottom edge and 6 from the right, and the other
    // controls are placed from its top.
    const int exitTop = height() - Skin::kCellSize - 4;
    m_exit->move(width() - Skin::kCellSize - 6, exitTop);
    const QFont font = TabulorLook::Font(ListFontPoints(width()), true);
    m_header->setFont(font);
    m_table->setFont(font);
    // One whole line of the header shows, however large its font.
    const int headerHeight = QFontMetrics(font).height() + 4;
    m_header->setGeometry(0, 0, width(), headerHeight);
    // Stops come from the header line's cells in the new font and go to both delegates, so the
    // rows line up under the header.
    const QList<int> stops =
        StopsFor(m_headerLine->stringList().value(0).split(u'\t'), QFontMetrics(font), width());
    for (QListView* list : {m_header, m_table})
        static_cast<ColumnStopDelegate*>(list->itemDelegate())->stops = stops;
    // The table overlaps the header by one pixel and ends 5 pixels above the exit row; the
    // timeline covers the header and table area together.
    m_table->setGeometry(0, headerHeight - 1, width(), exitTop - headerHeight - 5);
    m_timeline->setGeometry(0, 0, width(), exitTop - 5);
    const int buttonHeight = Skin::kCellSize - 4;
    m_switch->setGeometry(6, exitTop + 2, kSwitchWidth, buttonHeight);
    m_copy->setGeometry(6 + kSwitchWidth + 8, exitTop + 2, kCopyWidth, buttonHeight);
}

void SourceViewer::ShowTimeline(bool shown) {
    // The timeline is built from the session only the first time it is shown; later toggles reuse
    // it.
    if (shown && !m_timelineBuilt) {
        Timeline timeline;
        TimelineOf(m_session, m_recording, timeline);
        using namespace TimelineTexts;
        m_timeline->SetTimeline(std::move(timeline),
                                {Translated(m_language, AxisTitle), Translated(m_language, RecordingLength),
                                 Translated(m_language, NoLength), Translated(m_language, RecordingEnd),
                                 Translated(m_language, NoEvents), Translated(m_language, Comments)});
        m_timelineBuilt = true;
    }
    m_header->setVisible(!shown);
    m_table->setVisible(!shown);
    m_timeline->setVisible(shown);
    m_copy->setVisible(shown);
    {
        // The button's signals are blocked while its state is set, so a call that does not come
        // from the toggle does not run this method a second time.
        const QSignalBlocker quiet(m_switch);
        m_switch->setChecked(shown);
    }
    // The button's text names the view it will switch to.
    m_switch->setText(Translated(m_language, shown ? TimelineTexts::ShowRows : TimelineTexts::ShowTimeline));
    if (shown)
        m_timeline->setFocus();
    else
        m_table->setFocus();
}

void SourceViewer::CopyTimeline() {
    // The copy keys and the button both come here; nothing is copied while the rows are showing.
    if (m_timeline->isVisible())
        m_clipboard.SetPicture(m_timeline->picture());
}

void SourceViewer::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The rows take the focus once the dialog is on screen.
    m_table->setFocus();
}

void SourceViewer::mouseMoveEvent(QMouseEvent* event) {
    // Mouse tracking is on, so moves over the dialog's own area, without a button held, redraw the
    // exit button in its state 0.
    m_exit->DrawState(0);
    QDialog::mouseMoveEvent(event);
}
