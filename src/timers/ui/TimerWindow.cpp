/*
 * Builds and runs the modal timer window around a shared TimerTable and TimerGrid. The constructor
 * reads the stored settings and profile, builds the widgets, places the window and starts a 100 ms
 * tick and a 50 ms key watch. LayoutWindow sizes every part from the window size and hands the
 * surface size to the grid. Scrolling, moving the selection and each tick change the grid's first
 * row and column or its contents, redraw its image and repaint the surface. FinishClose runs once,
 * from closeEvent or the destructor, and writes the profile and settings back.
 */
#include "TimerWindow.h"

#include "DialogsOnTop.h"
#include "ImageButton.h"
#include "KeyboardHelpers.h"
#include "Lang.h"
#include "SettingsStore.h"
#include "Skin.h"
#include "TimerGrid.h"
#include "TimerHelp.h"
#include "TimerProfile.h"
#include "TimerTable.h"
#include "WindowIcon.h"
#include "WindowLanguage.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QTime>
#include <QTimer>

#include <algorithm>

namespace {

// Gap in pixels between the window's edges and the header, the grid area and the help panel.
constexpr int kMargin = 4;
constexpr int kHeaderHeight = 41;  // 615 twips
constexpr int kToolbarHeight = 49; // 735 twips
// Pixel height the help panel takes from the bottom of the grid area while it is shown.
constexpr int kHelpHeight = 204;
// Window placement is stored in twips: PlaceWindow divides by this and FinishClose multiplies, so
// 1500 twips is 100 pixels.
constexpr double kTwipsPerPixel = 15;

// Shows the grid's surface: every drawing happens on the surface itself, the paint event only copies it.
class GridSurface final : public QWidget {
public:
    // The paint event copies a full rectangle, so Qt need not clear the background first. Strong
    // focus lets the grid take keys, and mouse tracking delivers moves with no button held.
    GridSurface(const TimerGrid& grid, QWidget* parent) : QWidget(parent), m_grid(grid) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFocusPolicy(Qt::StrongFocus);
        setMouseTracking(true);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter p(this);
        // Widget and image share coordinates, because LayoutWindow gives the grid this widget's
        // size through TableResize.
        p.drawImage(event->rect(), m_grid.surface(), event->rect());
    }

private:
    const TimerGrid& m_grid;
};

} // namespace

// Settings are read before the profile and scale they name. Every widget exists before
// LayoutWindow sizes them, and MoveSelection runs last, once the grid knows its surface size.
TimerWindow::TimerWindow(TimerWindowPorts ports, QWidget* parent)
    : QDialog(parent), m_ports(std::move(ports)) {
    setObjectName(QStringLiteral("Horaplex"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);
    // Over the recording windows while they are up, as the program's other dialogs are.
    setWindowFlag(Qt::WindowStaysOnTopHint, m_ports.dialogsOnTop.on());
    setModal(true);
    setMouseTracking(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, m_ports.skin.SkinColor(1));
    setPalette(palette);
    setAutoFillBackground(true);
    // The F9 that opened the window, or an Esc left over from before, must not close it at once.
    KeyWasPressed(m_ports.keyboard, m_ports.pump, VirtualKeyCode::F9);
    KeyWasPressed(m_ports.keyboard, m_ports.pump, VirtualKeyCode::Escape);

    m_settings = ReadHoraplexSettings(m_ports.store, [this](const QString& key, const QString& text) {
        return m_ports.language.Translate(key, text);
    });
    // The current profile: the one the window titles itself with.
    ::LoadProfile(m_ports.table, m_settings.ProfileFileName);
    // Set before SetTableSize uses it and before the size button picks its image column.
    m_ports.grid.Scale = m_settings.Scale;
    TimerTable& t = m_ports.table;
    // A stored cursor can lie beyond the loaded table. With CurRow 12 and Numrows 10, the table
    // grows by 2 rows so the cursor names an existing cell.
    if (t.settings.CurRow > t.Numrows)
        t.GrowTable(t.settings.CurRow - t.Numrows, 0);
    if (t.settings.CurCol > t.Numcols)
        t.GrowTable(0, t.settings.CurCol - t.Numcols);

    BuildHeader();
    // The surface must exist before BuildEditors, which parents the editors to it, and before
    // BuildNotice, which connects to it.
    m_surface = new GridSurface(m_ports.grid, this);
    // The window's eventFilter receives the surface's events.
    m_surface->installEventFilter(this);
    m_vertical = new QScrollBar(Qt::Vertical, this);
    m_horizontal = new QScrollBar(Qt::Horizontal, this);
    // Both bars feed Scrolled, which reads both values. actionTriggered also lets ScrollAction
    // grow the table at a bar's end.
    for (QScrollBar* bar : {m_vertical, m_horizontal}) {
        connect(bar, &QScrollBar::valueChanged, this, &TimerWindow::Scrolled);
        connect(bar, &QScrollBar::actionTriggered, this,
                [this, bar](int action) { ScrollAction(bar, action); });
    }
    BuildEditors();
    // Image column 25 is for Scale 0 and 26 for Scale 1, the same rule SwitchCellSize applies.
    m_sizeButton = new ImageButton(m_ports.skin, 25 + m_ports.grid.Scale, this);
    m_sizeButton->setProperty("tag", QStringLiteral("ResizeTable"));
    m_sizeButton->setObjectName(QStringLiteral("ResizeTable"));
    m_sizeButton->DrawState(0);
    m_sizeButton->setToolTip(QStringLiteral("Размер ячеек таблицы"));
    connect(m_sizeButton, &ImageButton::released, this, &TimerWindow::SwitchCellSize);
    BuildToolbar();
    m_help = new TimerHelp(m_ports.language, this);
    // The help panel's check box mirrors HoraplexNoHelp, which FinishClose writes back with the
    // other settings.
    m_help->doNotShow().setChecked(m_settings.HoraplexNoHelp != 0);
    connect(&m_help->doNotShow(), &QCheckBox::toggled, this,
            [this](bool checked) { m_settings.HoraplexNoHelp = checked ? 1 : 0; });
    connect(m_help, &TimerHelp::CloseRequested, this, [this] { SetHelpShown(false); });
    m_help->setVisible(m_settings.HoraplexNoHelp == 0);
    BuildNotice();

    SetWindowIcon(*this, QStringLiteral("horaplex"), false);
    ApplyCharset(*this, m_ports.language);
    TranslateWindow(*this, m_ports.language);
    setWindowTitle(ProfileCaption(m_settings.ProfileFileName));
    PlaceWindow();

    m_ports.grid.SetTableSize();
    m_ports.table.WindowOpened(m_ports.grid);
    // When the grid grows columns, the bars take the new range and the horizontal bar jumps to its
    // end so the new column shows. FinishClose clears this callback because the grid outlives the
    // window.
    m_ports.grid.onColumnsGrown = [this] {
        UpdateScrollBars();
        m_horizontal->setValue(m_horizontal->maximum());
    };
    // Each tick updates the clock, the timers and the urgent box. The key watch polls twice as
    // often.
    m_tick = new QTimer(this);
    m_tick->setInterval(100);
    connect(m_tick, &QTimer::timeout, this, &TimerWindow::Tick);
    m_tick->start();
    m_keyWatch = new QTimer(this);
    m_keyWatch->setInterval(50);
    connect(m_keyWatch, &QTimer::timeout, this, &TimerWindow::KeyWatch);
    m_keyWatch->start();
    // Explicit layout now that every part exists. Later resizes re-run it through resizeEvent.
    LayoutWindow();
    MoveSelection(m_ports.table.settings.CurCol, m_ports.table.settings.CurRow);
    m_surface->setFocus();
}

// Covers a window destroyed without a close event. After closeEvent, m_closed makes this call
// return at once.
TimerWindow::~TimerWindow() {
    FinishClose();
}

// Hides QObject::tr for this class: the key goes to the language file together with the widget's
// built-in text.
QString TimerWindow::tr(const char* key, const QString& builtIn) const {
    return m_ports.language.Translate(QString::fromLatin1(key), builtIn);
}

// Everything in the header has fixed pixel positions except the clock and the urgent box, which
// LayoutWindow places from the current width.
void TimerWindow::BuildHeader() {
    m_header = new QWidget(this);
    m_header->setMouseTracking(true);
    m_header->setAutoFillBackground(true);
    QPalette palette = m_header->palette();
    palette.setColor(QPalette::Window, m_ports.skin.SkinColor(5));
    palette.setColor(QPalette::WindowText, m_ports.skin.SkinColor(3));
    m_header->setPalette(palette);
    m_animalIcon = new QLabel(m_header);
    m_animalIcon->setPixmap(QPixmap::fromImage(m_ports.skin.Piece(Skin::kAnimalIcon)));
    m_animalIcon->setGeometry(4, 4, 32, 32);
    m_intervalLabel = new QLabel(QStringLiteral("Интервал"), m_header);
    m_intervalLabel->setProperty("tag", QStringLiteral("1126"));
    m_intervalLabel->setGeometry(44, 12, 70, 18);
    m_interval = new QLineEdit(m_ports.table.settings.IntervalText, m_header);
    m_interval->setProperty("tag", QStringLiteral("Interval"));
    m_interval->setToolTip(
        QStringLiteral("Интервал времени между животными. Формат времени: чч:мм:сс или мм:сс"));
    m_interval->setGeometry(116, 9, 80, 24);
    // Editable only when NextAnimalTimer is 1. activated, LoadProfile and ShowOptions apply the
    // same rule again.
    m_interval->setEnabled(m_ports.table.settings.NextAnimalTimer == 1);
    m_interval->installEventFilter(this);
    // Each keystroke goes straight into the table settings, with no separate commit step.
    connect(m_interval, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_ports.table.settings.SetIntervalText(text); });
    m_urgent = new QLabel(m_header);
    m_urgent->setProperty("tag", QStringLiteral("t_urgentTimer"));
    m_urgent->setToolTip(QStringLiteral("Наиболее срочный таймер"));
    m_clock = new QLabel(m_header);
    m_clock->setProperty("tag", QStringLiteral("CurrentTime"));
    m_clock->setToolTip(QStringLiteral("Текущее время суток"));
    m_clock->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont clockFont = m_clock->font();
    clockFont.setBold(true);
    clockFont.setPixelSize(18);
    m_clock->setFont(clockFont);
}

// The stored placement, kept on the screen; a window stored minimised opens in the normal state. Left and
// top are the frame's corner and width and height the inside's, the same way FinishClose stores them, so
// the window opens where it closed however thick the window manager's frame is.
void TimerWindow::PlaceWindow() {
    // Falls back to a 1024 x 768 area when the window has no screen yet.
    const QRect screen = this->screen() ? this->screen()->availableGeometry() : QRect(0, 0, 1024, 768);
    const auto pixels = [](float twips) { return qRound(twips / kTwipsPerPixel); };
    QRect placed(pixels(m_settings.HoraplexWindowLeft), pixels(m_settings.HoraplexWindowTop),
                 pixels(m_settings.HoraplexWindowWidth), pixels(m_settings.HoraplexWindowHeight));
    // First capped at the screen, then raised to at least 320 x 240. A stored width of 3000 pixels
    // on a 1920-pixel screen becomes 1920.
    placed.setSize(placed.size().boundedTo(screen.size()).expandedTo(QSize(320, 240)));
    // The right and bottom edges are pulled onto the screen first, then the left and top. The size
    // already fits, so both steps together keep the whole window visible, and the top-left corner
    // wins if they conflict.
    placed.moveRight(std::min(placed.right(), screen.right()));
    placed.moveBottom(std::min(placed.bottom(), screen.bottom()));
    placed.moveLeft(std::max(placed.left(), screen.left()));
    placed.moveTop(std::max(placed.top(), screen.top()));
    resize(placed.size());
    move(placed.topLeft());
    // State 2 means maximised. FinishClose never stores a minimised state.
    if (m_settings.HoraplexWindowState == 2)
        setWindowState(Qt::WindowMaximized);
}

void TimerWindow::LayoutWindow() {
    const int w = width();
    const int h = height();
    m_header->setGeometry(kMargin, kMargin, w - 2 * kMargin, kHeaderHeight);
    m_toolbar->setGeometry(0, h - kToolbarHeight, w, kToolbarHeight);
    const int a = 32;
    // With a = 32, the first six buttons sit 32 to 352 pixels from the left and the last two hang
    // from the right edge. At w 640 these are at 528 and 576. Vertical centring gives (49 - 32) /
    // 2 = 8.
    const double lefts[] = {1.0 * a, 2.5 * a, 4.0 * a, 5.5 * a, 9.5 * a, 11.0 * a, w - 3.5 * a, w - 2.0 * a};
    for (size_t i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->move(static_cast<int>(lefts[i]), (kToolbarHeight - a) / 2);
    // The clock is 110 pixels wide and ends 16 pixels before the header's right edge. The urgent
    // box fills the space from x 210 to 8 pixels short of the clock, and is never narrower than 10
    // pixels.
    m_clock->setGeometry(m_header->width() - 110 - 16, 4, 110, kHeaderHeight - 8);
    m_urgent->setGeometry(210, 6, std::max(10, m_clock->x() - 210 - 8), kHeaderHeight - 12);

    // QRect::bottom is the last pixel row: 4 + 41 - 1 = 44.
    const int contTop = m_header->geometry().bottom();
    const int scrollSize = m_vertical->sizeHint().width();
    const int helpTop = m_toolbar->y() - kHelpHeight;
    m_help->setGeometry(kMargin, helpTop, w - 2 * kMargin, kHelpHeight);
    // The grid area ends 4 pixels above the help panel when it is shown, otherwise at the toolbar.
    // It is never shorter than 10 pixels.
    const int contHeight = std::max(10, (m_help->isVisible() ? helpTop - 4 : m_toolbar->y()) - contTop);
    const QRect cont(kMargin, contTop, w - 2 * kMargin, contHeight);
    // Room for both bars is always kept at the right and bottom, even while a bar is hidden.
    m_surface->setGeometry(cont.x(), cont.y(), cont.width() - scrollSize, cont.height() - scrollSize);
    m_vertical->setGeometry(cont.right() - scrollSize + 1, cont.y(), scrollSize, cont.height() - scrollSize);
    m_horizontal->setGeometry(cont.x(), cont.bottom() - scrollSize + 1, cont.width() - scrollSize,
                              scrollSize);
    m_sizeButton->move(cont.x() + 2, cont.y() + 2);
    // The grid gets the surface size first, and UpdateScrollBars and RedrawTable then work from
    // it.
    m_ports.grid.TableResize(m_surface->width(), m_surface->height());
    UpdateScrollBars();
    m_ports.grid.RedrawTable();
    RepositionEditors();
    // Keeps the size button above the surface it overlaps.
    m_sizeButton->raise();
    m_surface->update();
}

void TimerWindow::UpdateScrollBars() {
    TimerGrid& g = m_ports.grid;
    const auto setBar = [](QScrollBar* bar, int count, int visible, int first) {
        // The blocker stops these settings from firing valueChanged into Scrolled, which would
        // grow the table and redraw.
        const QSignalBlocker block(bar);
        // The bar's range is how many rows or columns can be scrolled past. The bar hides when
        // everything fits.
        const int range = count - visible;
        if (range <= 0) {
            bar->hide();
            return;
        }
        visible = std::max(1, visible);
        bar->setRange(0, range);
        bar->setSingleStep(1);
        // With 100 rows and 20 visible, the range is 80 and the page step 80 / 4 = 20. With 30
        // rows, the range is 10 and the page step 10 / max(1, 0) = 10.
        bar->setPageStep(range / std::max(1, range / visible));
        bar->setValue(first);
        bar->show();
    };
    setBar(m_vertical, m_ports.table.Numrows, g.VisibleRows, g.FirstRow);
    setBar(m_horizontal, m_ports.table.Numcols, g.VisibleCols, g.FirstCol);
}

void TimerWindow::ScrollAction(QScrollBar* bar, int action) {
    // The bar has not taken the arrow's step yet: at its end already, the step would change nothing.
    if (action != QAbstractSlider::SliderSingleStepAdd || bar->value() < bar->maximum() || !bar->isVisible())
        return;
    const bool rows = bar == m_vertical;
    // With 50 rows and 20 visible, the maximum is 30. A down-arrow click at 30 gives 51 rows and a
    // first row of 31.
    m_ports.table.GrowTable(rows ? 1 : 0, rows ? 0 : 1);
    const QSignalBlocker block(bar);
    bar->setMaximum(bar->maximum() + 1);
    bar->setValue(bar->maximum());
    // The slider is moved too, so it is drawn at the new end.
    bar->setSliderPosition(bar->maximum());
    Scrolled();
}

void TimerWindow::Scrolled() {
    TimerGrid& g = m_ports.grid;
    // Each bar's value is the number of rows or columns hidden before the view.
    g.FirstRow = m_vertical->value();
    g.FirstCol = m_horizontal->value();
    // The view may not reach past the table. At FirstRow 35 with 20 visible and 50 rows, the table
    // grows by 5 rows.
    if (g.FirstRow + g.VisibleRows > m_ports.table.Numrows)
        m_ports.table.GrowTable(g.FirstRow + g.VisibleRows - m_ports.table.Numrows, 0);
    if (g.FirstCol + g.VisibleCols > m_ports.table.Numcols)
        m_ports.table.GrowTable(0, g.FirstCol + g.VisibleCols - m_ports.table.Numcols);
    g.RedrawTable();
    // Open editors follow their row or column, and PositionTextInput closes one scrolled out of
    // view.
    RepositionEditors();
    m_surface->update();
}

void TimerWindow::Tick() {
    m_clock->setText(
        QLocale::system().toString(QTime::currentTime(), QLocale::LongFormat).section(u' ', 0, 0));
    m_ports.grid.TickTable();
    DrawUrgentBox();
    m_surface->update();
}

void TimerWindow::DrawUrgentBox() {
    // The image is reallocated only when LayoutWindow has changed the label's size; the grid
    // redraws into it on each tick.
    if (m_urgentImage.size() != m_urgent->size())
        m_urgentImage = QImage(m_urgent->size(), QImage::Format_RGB32);
    m_ports.grid.DrawUrgent(m_urgentImage, m_ports.table.UrgentTimer, m_ports.grid.UrgentColor);
    m_urgent->setPixmap(QPixmap::fromImage(m_urgentImage));
}

void TimerWindow::MoveSelection(int column, int row) {
    TimerGrid& g = m_ports.grid;
    TimerSettings& s = m_ports.table.settings;
    // Rows and columns are numbered from 1, and smaller values are clamped to 1. The table grows
    // one step at a time until the cell exists.
    s.CurCol = std::max(1, column);
    s.CurRow = std::max(1, row);
    while (s.CurRow > m_ports.table.Numrows)
        m_ports.table.GrowTable(1, 0);
    while (s.CurCol > m_ports.table.Numcols)
        m_ports.table.GrowTable(0, 1);
    bool scroll = false;
    // Row r is visible when FirstRow < r <= FirstRow + VisibleRows. Above the view, it becomes the
    // top row. Below, it becomes the bottom row: with FirstRow 10, 20 visible and row 35, FirstRow
    // becomes 15. A zero VisibleRows, before layout, does not scroll down.
    if (s.CurRow <= g.FirstRow) {
        g.FirstRow = s.CurRow - 1;
        scroll = true;
    } else if (g.VisibleRows > 0 && s.CurRow > g.FirstRow + g.VisibleRows) {
        g.FirstRow = s.CurRow - g.VisibleRows;
        scroll = true;
    }
    if (s.CurCol <= g.FirstCol) {
        g.FirstCol = s.CurCol - 1;
        scroll = true;
    } else if (g.VisibleCols > 0 && s.CurCol > g.FirstCol + g.VisibleCols) {
        g.FirstCol = s.CurCol - g.VisibleCols;
        scroll = true;
    }
    if (scroll) {
        UpdateScrollBars();
        g.moving = true;
        g.RedrawTable();
        g.moving = false;
        g.RedrawTable();
        RepositionEditors();
    } else {
        // Without scrolling, only the selection is redrawn.
        g.DrawSelection();
    }
    m_surface->update();
}

// Each time the window becomes active, also after its options dialog: the help panel unless switched off,
// the whole grid, and the interval box as the options now say.
void TimerWindow::activated() {
    // Brings back a help panel closed with its close button, but not one switched off with its
    // check box.
    if (m_settings.HoraplexNoHelp == 0 && !m_help->isVisible()) {
        m_help->show();
        LayoutWindow();
    }
    m_tick->stop();
    m_ports.grid.RedrawTable();
    m_interval->setEnabled(m_ports.table.settings.NextAnimalTimer == 1);
    MoveSelection(m_ports.table.settings.CurCol, m_ports.table.settings.CurRow);
    m_tick->start();
}

void TimerWindow::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // Resize events can come before the constructor has built the surface.
    if (m_surface)
        LayoutWindow();
}

void TimerWindow::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // Per the key-watch rule, minimising does not keep the window minimised: it only flags a
    // close. Activation after FinishClose is ignored.
    if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMinimized))
        m_closeRequested = true;
    else if (event->type() == QEvent::ActivationChange && isActiveWindow() && !m_closed)
        activated();
}

void TimerWindow::closeEvent(QCloseEvent* event) {
    // Settings and profile are written before the dialog finishes closing.
    FinishClose();
    QDialog::closeEvent(event);
}

void TimerWindow::FinishClose() {
    if (m_closed)
        return;
    m_closed = true;
    m_tick->stop();
    m_keyWatch->stop();
    // Text typed into an open editor is kept, as when the editor loses focus.
    for (int k = 1; k <= 3; ++k)
        if (m_editors[k - 1]->isVisible())
            CommitEditor(k);
    m_ports.table.WindowClosed();
    m_ports.grid.onColumnsGrown = nullptr;
    const Translator translate = [this](const QString& k, const QString& t) {
        return m_ports.language.Translate(k, t);
    };
    QString error;
    // The profile is written and the returned name becomes the one reopened next time. A non-empty
    // error is shown with that name.
    m_settings.ProfileFileName = SaveNoNameProfile(m_ports.table, m_settings.TimerPath,
                                                   m_ports.store.folders.programFolder, translate, &error);
    if (!error.isEmpty())
        ReportProfileNotSaved(m_settings.ProfileFileName, error);
    // Placement is saved only from a window that is not minimised. A maximised window stores state
    // 2 and keeps its earlier normal rectangle. At x 100 pixels, 1500 twips is stored.
    if (!(windowState() & Qt::WindowMinimized)) {
        m_settings.HoraplexWindowState = (windowState() & Qt::WindowMaximized) ? 2 : 0;
        if (m_settings.HoraplexWindowState == 0) {
            m_settings.HoraplexWindowLeft = static_cast<float>(x() * kTwipsPerPixel);
            m_settings.HoraplexWindowTop = static_cast<float>(y() * kTwipsPerPixel);
            m_settings.HoraplexWindowWidth = static_cast<float>(width() * kTwipsPerPixel);
            m_settings.HoraplexWindowHeight = static_cast<float>(height() * kTwipsPerPixel);
        }
    }
    m_settings.Scale = m_ports.grid.Scale;
    WriteHoraplexSettings(m_ports.store, m_settings);
}
