/*
 * Implements the timer window: a modal dialog that shows the timer table through a TimerGrid drawn
 * onto a surface image. The header holds the interval between animals, the most urgent timer and
 * the clock, and the window also has a toolbar of image buttons, a help panel and three line
 * editors for row names, column titles and column intervals. The constructor reads the window
 * settings, loads the no-name profile, builds the widgets, makes the grid the table's view and
 * starts a 100 ms tick. Keys, mouse and scroll bars move the selection through MoveSelection,
 * which grows the table and scrolls. Every close path runs finishClose once, which saves the
 * no-name profile and the window settings.
 */
#include "Horaplex.h"

#include "DialogsOnTop.h"
#include "ImageButton.h"
#include "Lang.h"
#include "ParseTimeText.h"
#include "PlanOptions.h"
#include "QuestionBox.h"
#include "SettingsStore.h"
#include "Skin.h"
#include "TimerExport.h"
#include "TimerGrid.h"
#include "TimerHelp.h"
#include "TimerProfile.h"
#include "TimerTable.h"
#include "WindowIcon.h"
#include "WindowLanguage.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QTime>
#include <QTimer>
#include <QToolTip>

#include <algorithm>

namespace {

constexpr int kMargin = 4;
constexpr int kHeaderHeight = 41;  // 615 twips
constexpr int kToolbarHeight = 49; // 735 twips
constexpr int kHelpHeight = 204;
// Window geometry is stored in twips: a saved width of 15000 becomes 1000 pixels.
constexpr double kTwipsPerPixel = 15;

// Shows the grid's surface: every drawing happens on the surface itself, the paint event only copies it.
class GridSurface final : public QWidget {
public:
    GridSurface(const TimerGrid& grid, QWidget* parent) : QWidget(parent), m_grid(grid) {
        // The paint event covers its whole rectangle with the surface image, so Qt need not clear
        // the background first.
        setAttribute(Qt::WA_OpaquePaintEvent);
        // The surface takes keyboard focus so its key events reach eventFilter.
        setFocusPolicy(Qt::StrongFocus);
        setMouseTracking(true);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter p(this);
        p.drawImage(event->rect(), m_grid.surface(), event->rect());
    }

private:
    const TimerGrid& m_grid;
};

// One toolbar button: the skin column passed to ImageButton, the tag used both as the tag property
// and as the object name, and the built-in tooltip.
struct ToolButton {
    int column;
    const char* tag;
    const char* tip;
};

} // namespace

Horaplex::Horaplex(HoraplexPorts ports, QWidget* parent) : QDialog(parent), m_ports(std::move(ports)) {
    setObjectName(QStringLiteral("Horaplex"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);
    setModal(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, m_ports.skin.SkinColor(1));
    setPalette(palette);
    setAutoFillBackground(true);

    // The window settings come first: they give the timer folder the no-name profile is loaded
    // from.
    m_settings = ReadHoraplexSettings(m_ports.store, [this](const QString& key, const QString& text) {
        return m_ports.language.Translate(key, text);
    });
    // The profile is loaded before buildHeader, so the interval editor starts with the profile's
    // text and with its enabled state.
    LoadProfile(m_ports.table,
                NoNameProfilePath(m_settings.TimerPath, [this](const QString& k, const QString& t) {
                    return m_ports.language.Translate(k, t);
                }));
    // The scale must be set before the size button picks its image, 25 + Scale, and before
    // SetTableSize.
    m_ports.grid.Scale = m_settings.Scale;

    buildHeader();
    m_surface = new GridSurface(m_ports.grid, this);
    // The filter sends the surface's keys, mouse actions and tooltips to eventFilter.
    m_surface->installEventFilter(this);
    m_vertical = new QScrollBar(Qt::Vertical, this);
    m_horizontal = new QScrollBar(Qt::Horizontal, this);
    connect(m_vertical, &QScrollBar::valueChanged, this, &Horaplex::scrolled);
    connect(m_horizontal, &QScrollBar::valueChanged, this, &Horaplex::scrolled);
    // Editor k sits at index k - 1: 1 edits a row name (right-aligned), 2 a column title and 3 a
    // column interval. Each is hidden until openEditor places it.
    for (int k = 1; k <= 3; ++k) {
        auto* edit = new QLineEdit(m_surface);
        edit->setMaxLength(10);
        edit->setFrame(false);
        edit->setAlignment(k == 1 ? Qt::AlignRight : Qt::AlignHCenter);
        edit->hide();
        edit->installEventFilter(this);
        m_editors[k - 1] = edit;
    }
    m_sizeButton = new ImageButton(m_ports.skin, 25 + m_ports.grid.Scale, this);
    m_sizeButton->setProperty("tag", QStringLiteral("ResizeTable"));
    m_sizeButton->setObjectName(QStringLiteral("ResizeTable"));
    m_sizeButton->DrawState(0);
    m_sizeButton->setToolTip(QStringLiteral("Размер ячеек таблицы"));
    connect(m_sizeButton, &ImageButton::released, this, &Horaplex::switchCellSize);
    buildToolbar();
    m_help = new TimerHelp(m_ports.language, this);
    m_help->doNotShow().setChecked(m_settings.HoraplexNoHelp != 0);
    connect(&m_help->doNotShow(), &QCheckBox::toggled, this,
            [this](bool checked) { m_settings.HoraplexNoHelp = checked ? 1 : 0; });
    connect(m_help, &TimerHelp::closeRequested, this, [this] { setHelpShown(false); });
    // Help is shown unless the user ticked the box that keeps it hidden, whose state is stored as
    // HoraplexNoHelp.
    m_help->setVisible(m_settings.HoraplexNoHelp == 0);
    // The notice after an export: what happened in large letters, and how to use the table.
    m_msgClip = new QLabel(this);
    m_msgClip->setObjectName(QStringLiteral("MsgClip"));
    m_msgClip->setTextFormat(Qt::RichText);
    m_msgClip->setText(
        QStringLiteral("<p align=center style='font-size:14pt'><b>%1</b></p><p>%2</p>")
            .arg(tr("0309", QStringLiteral("Готовая таблица помещена в буфер обмена")).toHtmlEscaped(),
                 tr("0310_ClipLongDescription",
                    QStringLiteral(
                        "Для дальнейшей работы с таблицей вызовите любую программу, имеющую редактор "
                        "таблиц - например, Excel, Statistica, SPSS, Origin. Вставьте содержимое "
                        "таблицы из буфера обмена, кликнув мышью по соответствующей кнопке (Вставка, "
                        "Paste) на панели инструментов или нажмите на клавиатуре Ctrl+V."))
                     .toHtmlEscaped()));
    m_msgClip->setWordWrap(true);
    m_msgClip->setFixedSize(433, 129); // 6495 x 1935 twips
    m_msgClip->setAutoFillBackground(true);
    QPalette noticePalette = m_msgClip->palette();
    noticePalette.setColor(QPalette::Window, m_ports.skin.SkinColor(1));
    noticePalette.setColor(QPalette::WindowText, Qt::white);
    m_msgClip->setPalette(noticePalette);
    m_msgClip->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_msgClip->setMargin(8);
    // The notice takes focus so that the next click, key or focus loss hides it in eventFilter.
    m_msgClip->setFocusPolicy(Qt::StrongFocus);
    m_msgClip->installEventFilter(this);
    m_msgClip->hide();

    SetWindowIcon(*this, QStringLiteral("horaplex"), false);
    ApplyCharset(*this, m_ports.language);
    TranslateWindow(*this, m_ports.language);
    setWindowTitle(ProfileCaption(m_settings.ProfileFileName));

    // The fallback of 1024 x 768 is used when the dialog has no screen yet.
    const QRect screen = this->screen() ? this->screen()->availableGeometry() : QRect(0, 0, 1024, 768);
    QRect placed(static_cast<int>(m_settings.HoraplexWindowLeft / kTwipsPerPixel),
                 static_cast<int>(m_settings.HoraplexWindowTop / kTwipsPerPixel),
                 static_cast<int>(m_settings.HoraplexWindowWidth / kTwipsPerPixel),
                 static_cast<int>(m_settings.HoraplexWindowHeight / kTwipsPerPixel));
    // The size is held between 320 x 240 and the screen size, then the window is moved back
    // inside. Example: on a 1920-wide screen, a saved left of 2000 px with width 800 has its right
    // edge moved to 1919, so left becomes 1120.
    placed.setSize(placed.size().boundedTo(screen.size()).expandedTo(QSize(320, 240)));
    placed.moveRight(std::min(placed.right(), screen.right()));
    placed.moveBottom(std::min(placed.bottom(), screen.bottom()));
    placed.moveLeft(std::max(placed.left(), screen.left()));
    placed.moveTop(std::max(placed.top(), screen.top()));
    setGeometry(placed);
    if (m_settings.HoraplexWindowState == 2)
        setWindowState(Qt::WindowMaximized);

    // The grid is sized before it becomes the table's view, and before layoutWindow reads its
    // metrics.
    m_ports.grid.SetTableSize();
    m_ports.table.WindowOpened(m_ports.grid);
    // When a chain adds a column, the horizontal bar is extended and scrolled to its end.
    // finishClose clears this callback so it never reaches a closed window.
    m_ports.grid.onColumnsGrown = [this] {
        updateScrollBars();
        m_horizontal->setValue(m_horizontal->maximum());
    };
    m_tick = new QTimer(this);
    // 100 ms, so a Finishing timer blinks for six ticks.
    m_tick->setInterval(100);
    connect(m_tick, &QTimer::timeout, this, &Horaplex::tick);
    m_tick->start();
    layoutWindow();
    // Shows the selected cell saved in the profile, and scrolls it into view.
    MoveSelection(m_ports.table.settings.CurCol, m_ports.table.settings.CurRow);
    m_surface->setFocus();
}

Horaplex::~Horaplex() {
    // finishClose guards itself with m_closed, so destruction after a close does not save twice.
    finishClose();
}

QString Horaplex::tr(const char* key, const QString& builtIn) const {
    // Keys are Latin-1 literals; builtIn is the text used when the language has none.
    return m_ports.language.Translate(QString::fromLatin1(key), builtIn);
}

void Horaplex::buildHeader() {
    m_header = new QWidget(this);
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
    // The interval is editable only while the next-animal option is on.
    m_interval->setEnabled(m_ports.table.settings.NextAnimalTimer == 1);
    m_interval->installEventFilter(this);
    connect(m_interval, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_ports.table.settings.setIntervalText(text); });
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

void Horaplex::buildToolbar() {
    m_toolbar = new QWidget(this);
    // The order of these entries is fixed: the indexes in the connects below and the positions in
    // layoutWindow follow it.
    static const ToolButton kButtons[] = {
        {0, "LoadOptions", "Загрузить настройки таймеров (F3)"},
        {8, "SaveOptions", "Сохранить настройки таймеров (F2)"},
        {21, "ExportTable", "Скопировать показания всех таймеров (в секундах) в буфер обмена"},
        {7, "ClearTimers", "Удалить показания всех таймеров (Alt-Del)"},
        {15, "PlanOptions", "Настройки (F6)"},
        {17, "ShowHelpWindow", "Подсказка (F1)"},
        {18, "MinimizeHoraplex", "Свернуть окно Horaplex (Esc/F9) "},
        {9, "CloseHoraplex", "Закрыть Horaplex"},
    };
    for (const ToolButton& b : kButtons) {
        auto* button = new ImageButton(m_ports.skin, b.column, m_toolbar);
        button->setProperty("tag", QString::fromLatin1(b.tag));
        button->setToolTip(QString::fromUtf8(b.tip));
        button->setObjectName(QString::fromLatin1(b.tag));
        button->DrawState(0);
        m_buttons.push_back(button);
    }
    connect(m_buttons[0], &ImageButton::released, this, &Horaplex::loadProfile);
    connect(m_buttons[1], &ImageButton::released, this, &Horaplex::saveProfile);
    connect(m_buttons[2], &ImageButton::released, this, &Horaplex::exportTable);
    connect(m_buttons[3], &ImageButton::released, this, &Horaplex::clearAll);
    connect(m_buttons[4], &ImageButton::released, this, &Horaplex::showOptions);
    connect(m_buttons[5], &ImageButton::released, this, [this] { setHelpShown(!m_help->isVisible()); });
    // Minimizing only closes the window; the table and its timers go on.
    connect(m_buttons[6], &ImageButton::released, this, &Horaplex::close);
    // The close button ends the timer table, after confirmation when timers are in use.
    connect(m_buttons[7], &ImageButton::released, this, &Horaplex::endTimerTable);
}

void Horaplex::layoutWindow() {
    const int w = width();
    const int h = height();
    m_header->setGeometry(kMargin, kMargin, w - 2 * kMargin, kHeaderHeight);
    m_toolbar->setGeometry(0, h - kToolbarHeight, w, kToolbarHeight);
    const int a = 32;
    // Six buttons step 1.5 button widths from the left, with a gap before the fifth; the last two
    // keep to the right edge. Example: with w 800 they sit at x 688 and 736.
    const double lefts[] = {1.0 * a, 2.5 * a, 4.0 * a, 5.5 * a, 9.5 * a, 11.0 * a, w - 3.5 * a, w - 2.0 * a};
    for (size_t i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->move(static_cast<int>(lefts[i]), (kToolbarHeight - a) / 2);
    m_clock->setGeometry(m_header->width() - 110 - 16, 4, 110, kHeaderHeight - 8);
    m_urgent->setGeometry(210, 6, std::max(10, m_clock->x() - 210 - 8), kHeaderHeight - 12);

    const int contTop = m_header->geometry().bottom();
    const int scrollSize = m_vertical->sizeHint().width();
    const int helpTop = m_toolbar->y() - kHelpHeight;
    m_help->setGeometry(kMargin, helpTop, w - 2 * kMargin, kHelpHeight);
    // The content ends 4 px above the help panel when help is shown, otherwise at the toolbar. It
    // is never less than 10 px high.
    const int contHeight = std::max(10, (m_help->isVisible() ? helpTop - 4 : m_toolbar->y()) - contTop);
    const QRect cont(kMargin, contTop, w - 2 * kMargin, contHeight);
    // The surface leaves room for the vertical bar on the right and the horizontal bar below.
    m_surface->setGeometry(cont.x(), cont.y(), cont.width() - scrollSize, cont.height() - scrollSize);
    m_vertical->setGeometry(cont.right() - scrollSize + 1, cont.y(), scrollSize, cont.height() - scrollSize);
    m_horizontal->setGeometry(cont.x(), cont.bottom() - scrollSize + 1, cont.width() - scrollSize,
                              scrollSize);
    m_sizeButton->move(cont.x() + 2, cont.y() + 2);
    // The grid is resized before updateScrollBars reads its visible row and column counts.
    m_ports.grid.TableResize(m_surface->width(), m_surface->height());
    updateScrollBars();
    m_ports.grid.RedrawTable();
    repositionEditors();
    m_sizeButton->raise();
    m_surface->update();
}

void Horaplex::updateScrollBars() {
    TimerGrid& g = m_ports.grid;
    const auto setBar = [](QScrollBar* bar, int count, int visible, int first) {
        // Setting the range and value would emit valueChanged and run scrolled, with its growth
        // and redraw. The blocker keeps this an update of the bar only.
        const QSignalBlocker block(bar);
        const int range = count - visible;
        // A table that fits has no bar; its first row or column stays as it is.
        if (range <= 0) {
            bar->hide();
            return;
        }
        visible = std::max(1, visible);
        bar->setRange(0, range);
        bar->setSingleStep(1);
        // Example: 100 rows with 20 visible gives range 80, and 80 / (80 / 20) = 20 per page. With
        // range 10 and 20 visible, the divisor is held at 1, so a page is 10.
        bar->setPageStep(range / std::max(1, range / visible));
        bar->setValue(first);
        bar->show();
    };
    setBar(m_vertical, m_ports.table.Numrows, g.VisibleRows, g.FirstRow);
    setBar(m_horizontal, m_ports.table.Numcols, g.VisibleCols, g.FirstCol);
}

void Horaplex::scrolled() {
    TimerGrid& g = m_ports.grid;
    // A bar value is the count of rows or columns scrolled past, which is what FirstRow and
    // FirstCol hold.
    g.FirstRow = m_vertical->value();
    g.FirstCol = m_horizontal->value();
    // The table grows when the view would reach past its last row or column, so every shown cell
    // has its entries.
    if (g.FirstRow + g.VisibleRows > m_ports.table.Numrows)
        m_ports.table.GrowTable(g.FirstRow + g.VisibleRows - m_ports.table.Numrows, 0);
    if (g.FirstCol + g.VisibleCols > m_ports.table.Numcols)
        m_ports.table.GrowTable(0, g.FirstCol + g.VisibleCols - m_ports.table.Numcols);
    g.RedrawTable();
    repositionEditors();
    m_surface->update();
}

void Horaplex::tick() {
    m_clock->setText(
        QLocale::system().toString(QTime::currentTime(), QLocale::LongFormat).section(u' ', 0, 0));
    m_ports.grid.TickTable();
    drawUrgentBox();
    m_surface->update();
}

void Horaplex::drawUrgentBox() {
    // The image is recreated only when the label's size changes; otherwise it is redrawn in place.
    if (m_urgentImage.size() != m_urgent->size())
        m_urgentImage = QImage(m_urgent->size(), QImage::Format_RGB32);
    m_ports.grid.DrawUrgent(m_urgentImage, m_ports.table.UrgentTimer, m_ports.grid.UrgentColor);
    m_urgent->setPixmap(QPixmap::fromImage(m_urgentImage));
}

void Horaplex::MoveSelection(int column, int row) {
    TimerGrid& g = m_ports.grid;
    TimerSettings& s = m_ports.table.settings;
    // Numbers below 1 are raised to 1, so the selection is always a real cell.
    s.CurCol = std::max(1, column);
    s.CurRow = std::max(1, row);
    // The table grows one row or column per call until it reaches the selection. Example: row 105
    // with Numrows 100 takes five calls.
    while (s.CurRow > m_ports.table.Numrows)
        m_ports.table.GrowTable(1, 0);
    while (s.CurCol > m_ports.table.Numcols)
        m_ports.table.GrowTable(0, 1);
    bool scroll = false;
    // Row r is visible when FirstRow < r <= FirstRow + VisibleRows. Example: FirstRow 10,
    // VisibleRows 20, selecting row 35 sets FirstRow to 15, so row 35 is the last row shown.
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
        updateScrollBars();
        g.moving = true;
        g.RedrawTable();
        g.moving = false;
        g.RedrawTable();
        repositionEditors();
    } else {
        // Without a scroll only the selection frame is redrawn, not the whole grid.
        g.DrawSelection();
    }
    m_surface->update();
}

bool Horaplex::eventFilter(QObject* watched, QEvent* event) {
    for (int k = 1; k <= 3; ++k) {
        if (watched != m_editors[k - 1])
            continue;
        if (event->type() == QEvent::KeyPress)
            return editorKey(k, static_cast<QKeyEvent*>(event));
        // Leaving an open editor keeps what was typed. closeEditor resets the editor's number, so
        // an editor closed with Escape writes nothing here.
        if (event->type() == QEvent::FocusOut && m_editors[k - 1]->isVisible())
            commitEditor(k);
        return false;
    }
    if (watched == m_msgClip) {
        const QEvent::Type type = event->type();
        if (type == QEvent::MouseButtonPress || type == QEvent::KeyPress || type == QEvent::FocusOut) {
            hideNotice();
            // A click or key that hides the notice is used up; the focus loss is passed on.
            return type != QEvent::FocusOut;
        }
        return false;
    }
    if (watched == m_interval && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Enter returns to the grid; the interval is already stored by textChanged.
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
        gridKey(static_cast<QKeyEvent*>(event));
        // gridKey ignores the keys it does not handle, such as F2 or Escape. They pass through
        // unfiltered, reach the dialog's keyPressEvent and are not handled twice.
        return event->isAccepted();
    case QEvent::KeyRelease: {
        auto* key = static_cast<QKeyEvent*>(event);
        // Digit keys act on release, once per press: auto-repeat and the keypad digits are
        // ignored.
        if (key->isAutoRepeat() || key->modifiers() & Qt::KeypadModifier)
            return false;
        if (key->key() >= Qt::Key_1 && key->key() <= Qt::Key_9) {
            TimerTable& t = m_ports.table;
            // The digit is the row number. The column is that of the row's first active timer,
            // else the selected column. Example: pressing 3 while row 3 has column 2 running
            // pauses column 2, even with the selection in column 5.
            const int row = key->key() - Qt::Key_0;
            int column = t.settings.CurCol;
            for (int record : t.liveRecords())
                if (t.record(record).row == row && IsActive(t.record(record).state)) {
                    column = t.record(record).column;
                    break;
                }
            t.settings.CurRow = row;
            t.settings.CurCol = column;
            t.ToggleTimer(row, column);
            MoveSelection(column, row);
            return true;
        }
        return false;
    }
    case QEvent::MouseButtonPress:
        gridPress(static_cast<QMouseEvent*>(event)->position().toPoint());
        return true;
    case QEvent::MouseButtonRelease:
        // A release acts only after a press on the surface, so a release left over from a closed
        // dialog opens no editor.
        if (m_mouseDownOnGrid)
            gridRelease(static_cast<QMouseEvent*>(event)->position().toPoint());
        m_mouseDownOnGrid = false;
        return true;
    case QEvent::MouseButtonDblClick:
        // The press before a double-click has already moved the selection to the clicked cell.
        m_ports.table.ToggleTimer(m_ports.table.settings.CurRow, m_ports.table.settings.CurCol);
        return true;
    case QEvent::ToolTip: {
        const GridMetrics& m = m_ports.grid.metrics();
        const QPoint at = static_cast<QHelpEvent*>(event)->pos();
        QString tip;
        // The row header below the header band gets the animal tip. The header's upper part, above
        // its last cell height less 4 px, gets the title tip, and the rest of the header gets the
        // interval tip.
        if (at.x() < m.RowHeaderWidth && at.y() > m.HeaderHeight)
            tip = tr("t_AnimalNumber", QStringLiteral("Номер животного"));
        else if (at.x() >= m.RowHeaderWidth && at.y() < m.HeaderHeight - m.CellHeight + 4)
            tip = tr("t_Header0", QStringLiteral("Название вводимого вещества или процедуры"));
        else if (at.x() >= m.RowHeaderWidth && at.y() < m.HeaderHeight)
            tip = tr("t_Timertext0",
                     QStringLiteral("Длительность процедуры или интервал времени до следующей процедуры"));
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), tip, m_surface);
        return true;
    }
    default:
        return QDialog::eventFilter(watched, event);
    }
}

void Horaplex::gridKey(QKeyEvent* event) {
    TimerTable& t = m_ports.table;
    TimerSettings& s = t.settings;
    const TimerGrid& g = m_ports.grid;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        t.ToggleTimer(s.CurRow, s.CurCol);
        break;
    case Qt::Key_PageUp:
        // PageUp stops at row 1; PageDown stops at Numrows and never grows the table.
        if (s.CurRow > 1)
            s.CurRow = std::max(1, s.CurRow - g.VisibleRows);
        break;
    case Qt::Key_PageDown:
        if (s.CurRow < t.Numrows)
            s.CurRow = std::min(t.Numrows, s.CurRow + g.VisibleRows);
        break;
    case Qt::Key_Left:
        // Left from the first column edits the row's name instead of moving. The return skips
        // MoveSelection, so the editor keeps the focus.
        if (s.CurCol == 1) {
            openEditor(1, s.CurRow);
            return;
        }
        --s.CurCol;
        break;
    case Qt::Key_Up:
        if (s.CurRow == 1) {
            // Up from the first row edits the column's interval.
            openEditor(3, s.CurCol);
            return;
        }
        --s.CurRow;
        break;
    case Qt::Key_Right:
        // Right and Down have no limit: MoveSelection grows the table to the new cell.
        ++s.CurCol;
        break;
    case Qt::Key_Down:
        ++s.CurRow;
        break;
    case Qt::Key_Delete:
        if (event->modifiers() & Qt::AltModifier)
            clearAll();
        else
            t.DeleteCellTimer(s.CurRow, s.CurCol);
        break;
    default:
        event->ignore();
        return;
    }
    // Accepting marks the key as handled, so eventFilter consumes it.
    event->accept();
    MoveSelection(s.CurCol, s.CurRow);
}

void Horaplex::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_F9:
        // Escape closes here and is not left to QDialog's own Escape handling. An auto-repeated
        // Escape or F9 does nothing, so holding the key closes the window once.
        if (!event->isAutoRepeat())
            close();
        return;
    case Qt::Key_F2:
        saveProfile();
        return;
    case Qt::Key_F3:
        loadProfile();
        return;
    case Qt::Key_F6:
        showOptions();
        return;
    case Qt::Key_F1:
        setHelpShown(!m_help->isVisible());
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void Horaplex::openEditor(int k, int number) {
    QLineEdit* edit = m_editors[k - 1];
    TimerTable& t = m_ports.table;
    // The number is the row for k 1, and the column for k 2 and 3; commitEditor writes back to it.
    m_editorNumbers[k - 1] = number;
    const QStringList& source = k == 1 ? t.RowName : k == 2 ? t.TimerName : t.TimerIntervalText;
    // QStringList::value gives an empty text for an index past the end.
    edit->setText(source.value(number));
    PositionTextInput(k);
}

void Horaplex::PositionTextInput(int k) {
    QLineEdit* edit = m_editors[k - 1];
    const TimerGrid& g = m_ports.grid;
    const GridMetrics& m = g.metrics();
    const int number = m_editorNumbers[k - 1];
    QFont font = edit->font();
    // Example: a table font size of 10 gives a 13-pixel editor font.
    font.setPixelSize(std::max(1, m.TableFontSize * 4 / 3));
    edit->setFont(font);
    const int height = static_cast<int>(0.6 * m.CellHeight) + 4;
    QRect place;
    if (k == 1) {
        // r is the row's place on screen, 1 to VisibleRows. Scrolled out of view, the editor
        // closes without writing its text.
        const int r = number - g.FirstRow;
        if (r > g.VisibleRows || r <= 0) {
            closeEditor(k);
            return;
        }
        place = QRect(m.RowHeaderWidth - m.CellWidth,
                      static_cast<int>((r - 0.8) * m.CellHeight + m.HeaderHeight), m.CellWidth - 3, height);
    } else {
        const int c = number - g.FirstCol;
        if (c > g.VisibleCols || c <= 0) {
            closeEditor(k);
            return;
        }
        // Header lines are placed up from HeaderHeight. Example: with CellHeight 30 and
        // HeaderHeight 90, the title editor (k 2) is at y 34 and the interval editor (k 3) at y
        // 64.
        place = QRect((c - 1) * m.CellWidth + m.RowHeaderWidth + 2,
                      m.HeaderHeight - (4 - k) * m.CellHeight + 4, m.CellWidth - 3, height);
    }
    edit->setGeometry(place);
    edit->setEnabled(true);
    edit->show();
    edit->setCursorPosition(edit->text().size());
    if (!edit->hasFocus())
        edit->setFocus();
    // The selection frame is hidden while an editor is open; closeEditor shows it again.
    m_ports.grid.frameShown = false;
    m_ports.grid.DrawSelection();
    m_surface->update();
}

void Horaplex::repositionEditors() {
    for (int k = 1; k <= 3; ++k)
        if (m_editors[k - 1]->isVisible())
            PositionTextInput(k);
}

void Horaplex::closeEditor(int k) {
    QLineEdit* edit = m_editors[k - 1];
    m_editorNumbers[k - 1] = 0;
    edit->hide();
    edit->setEnabled(false);
    m_ports.grid.frameShown = true;
}

void Horaplex::commitEditor(int k) {
    const int number = m_editorNumbers[k - 1];
    // A closed editor has number 0, so a late commit writes nothing.
    if (number <= 0)
        return;
    TimerTable& t = m_ports.table;
    const QString text = m_editors[k - 1]->text();
    if (k == 1)
        t.RowName[number] = text;
    else if (k == 2)
        t.TimerName[number] = text;
    else
        t.setTimerInterval(number, text);
    closeEditor(k);
    m_ports.grid.RedrawTable();
    m_surface->update();
}

// Returning false lets the line edit handle the key itself.
bool Horaplex::editorKey(int k, QKeyEvent* event) {
    QLineEdit* edit = m_editors[k - 1];
    const int number = m_editorNumbers[k - 1];
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        commitEditor(k);
        m_surface->setFocus();
        return true;
    case Qt::Key_Escape:
        closeEditor(k);
        m_ports.grid.DrawSelection();
        m_surface->setFocus();
        m_surface->update();
        return true;
    case Qt::Key_Up:
        // Up goes from a column's interval to its title; Down goes from title to interval, then
        // back to the grid.
        if (k != 3)
            return false;
        commitEditor(3);
        openEditor(2, number);
        return true;
    case Qt::Key_Down:
        if (k == 2) {
            commitEditor(2);
            openEditor(3, number);
            return true;
        }
        if (k == 3) {
            commitEditor(3);
            m_surface->setFocus();
            return true;
        }
        return false;
    case Qt::Key_Right:
        // Right leaves the row-name editor only with the cursor at the end of the text.
        if (k == 1 && edit->cursorPosition() == edit->text().size()) {
            commitEditor(1);
            m_surface->setFocus();
            return true;
        }
        return false;
    default:
        return false;
    }
}

void Horaplex::gridPress(QPoint point) {
    m_mouseDownOnGrid = true;
    m_surface->setFocus();
    const QPoint cell = m_ports.grid.cellAt(point);
    // Header clicks do not move the selection; gridRelease opens the matching editor.
    if (cell.x() <= 0 || cell.y() <= 0)
        return;
    TimerGrid& g = m_ports.grid;
    int row = cell.y() + g.FirstRow;
    // A click below the last row adds one row and scrolls by one, so the new row is selected.
    if (row > m_ports.table.Numrows) {
        m_ports.table.GrowTable(1, 0);
        ++g.FirstRow;
        updateScrollBars();
        g.RedrawTable();
        row = m_ports.table.Numrows;
    }
    MoveSelection(cell.x() + g.FirstCol, row);
}

void Horaplex::gridRelease(QPoint point) {
    const QPoint cell = m_ports.grid.cellAt(point);
    const TimerGrid& g = m_ports.grid;
    // cellAt gives non-positive numbers outside the cells. A non-positive column with a positive
    // row opens the row-name editor. In the header, row -1 opens the title editor and any other
    // non-positive row opens the interval editor; rows below -1 also close an open title editor.
    if (cell.x() <= 0 && cell.y() > 0)
        openEditor(1, g.FirstRow + cell.y());
    else if (cell.y() <= 0 && cell.x() > 0)
        openEditor(cell.y() == -1 ? 2 : 3, g.FirstCol + cell.x());
    if (cell.y() < -1 && cell.x() > 0)
        closeEditor(2);
}

void Horaplex::wheelEvent(QWheelEvent* event) {
    // A notch is 120 units; smaller deltas, as some touchpads send, give 0 steps.
    const int steps = event->angleDelta().y() / 120;
    const QPoint at = event->position().toPoint();
    if (m_surface->geometry().contains(at))
        m_vertical->setValue(m_vertical->value() - steps);
    else if (m_help->isVisible() && m_help->geometry().contains(at))
        m_help->scrollBy(steps);
    event->accept();
}

void Horaplex::clearAll() {
    TimerTable& t = m_ports.table;
    // Asks whenever the record list is not empty, even if every record is free. The answer
    // defaults to No.
    if (t.HasTimers()) {
        const QString question =
            tr("c_AreYouSure_DelTimers", QStringLiteral("Удалить показания всех таймеров?"));
        if (m_ports.questions.askQuestion(question, QuestionBox::No) != QuestionBox::Yes)
            return;
        t.ClearAllTimers();
        m_ports.grid.DrawGrid();
    }
    // The selection goes back to the first cell even when there was nothing to clear.
    MoveSelection(1, 1);
    m_surface->setFocus();
}

void Horaplex::endTimerTable() {
    if (!m_ports.table.ConfirmCloseTimerTable())
        return;
    m_ports.table.EndTimerTable();
    m_ports.table.settings.CurRow = 1;
    m_ports.table.settings.CurCol = 1;
    close();
}

namespace {

const QString kProfileFilter = QStringLiteral("Настройки Horaplex (*.tmr);;Все файлы (*)");

} // namespace

void Horaplex::loadProfile() {
    // An empty path means the dialog was cancelled. Loading keeps the started timers and only
    // replaces texts and options.
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Загрузить настройки Horaplex"),
                                                      m_settings.TimerPath, kProfileFilter);
    if (path.isEmpty())
        return;
    LoadProfile(m_ports.table, path);
    m_settings.ProfileFileName = path;
    setWindowTitle(ProfileCaption(path));
    // Setting the text also runs textChanged, which stores the same interval again.
    m_interval->setText(m_ports.table.settings.IntervalText);
    m_interval->setEnabled(m_ports.table.settings.NextAnimalTimer == 1);
    m_ports.grid.RedrawTable();
    MoveSelection(m_ports.table.settings.CurCol, m_ports.table.settings.CurRow);
    m_surface->setFocus();
}

void Horaplex::saveProfile() {
    // The proposal is the current profile's name without extension; SaveProfile adds ".tmr" back.
    const QString proposed =
        QDir(m_settings.TimerPath).filePath(QFileInfo(m_settings.ProfileFileName).completeBaseName());
    QString path =
        QFileDialog::getSaveFileName(this, QStringLiteral("Сохранить настройки Horaplex"), proposed,
                                     kProfileFilter, nullptr, QFileDialog::DontConfirmOverwrite);
    if (path.isEmpty())
        return;
    // A failed save keeps the title and the current profile name; no message is shown here.
    if (SaveProfile(m_ports.table, path)) {
        m_settings.ProfileFileName = path;
        setWindowTitle(ProfileCaption(path));
    }
    m_surface->setFocus();
}

void Horaplex::exportTable() {
    ExportTimers(m_ports.table, m_ports.clipboard,
                 [this](const QString& k, const QString& t) { return m_ports.language.Translate(k, t); });
    // The notice is centred in the window, and it takes focus so the next input hides it.
    m_msgClip->move((width() - m_msgClip->width()) / 2, (height() - m_msgClip->height()) / 2);
    m_msgClip->show();
    m_msgClip->raise();
    m_msgClip->setFocus();
}

void Horaplex::hideNotice() {
    if (!m_msgClip->isVisible())
        return;
    m_msgClip->hide();
    m_surface->setFocus();
}

void Horaplex::setHelpShown(bool shown) {
    m_help->setVisible(shown);
    // The grid's height depends on whether help is shown, so the window is laid out again.
    layoutWindow();
    m_surface->setFocus();
}

void Horaplex::showOptions() {
    PlanOptions options(m_ports.table.settings, m_ports.sound, m_ports.language, m_ports.skin,
                        m_ports.store.folders.programFolder, m_ports.dialogsOnTop.on(), this);
    // The options dialog may change NextAnimalTimer, so the interval editor's state is set again
    // afterwards.
    options.exec();
    m_interval->setEnabled(m_ports.table.settings.NextAnimalTimer == 1);
    m_ports.grid.RedrawTable();
    m_surface->setFocus();
    m_surface->update();
}

void Horaplex::switchCellSize() {
    TimerGrid& g = m_ports.grid;
    // Scale switches between 0 and 1, and the button shows image 25 or 26 to match.
    g.Scale = g.Scale == 1 ? 0 : 1;
    m_sizeButton->setColumn(25 + g.Scale);
    g.SetTableSize();
    // The editors are hidden without a commit. The FocusOut commit needs a visible editor, so
    // their typed text is not stored.
    for (QLineEdit* edit : m_editors)
        edit->hide();
    layoutWindow();
    MoveSelection(m_ports.table.settings.CurCol, m_ports.table.settings.CurRow);
}

void Horaplex::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // Resizes before the surface exists are skipped, since layoutWindow needs every widget.
    if (m_surface)
        layoutWindow();
}

void Horaplex::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // Minimizing closes the window. The single shot runs after the state change has been handled,
    // and the timers go on in the table.
    if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMinimized))
        QTimer::singleShot(0, this, &Horaplex::close);
}

void Horaplex::closeEvent(QCloseEvent* event) {
    finishClose();
    QDialog::closeEvent(event);
}

void Horaplex::finishClose() {
    // closeEvent and the destructor both call this; the flag lets the saves run only once.
    if (m_closed)
        return;
    m_closed = true;
    m_tick->stop();
    // Open editors are committed before the save, so what was typed reaches the no-name profile.
    for (int k = 1; k <= 3; ++k)
        if (m_editors[k - 1]->isVisible())
            commitEditor(k);
    m_ports.table.WindowClosed();
    // The grid outlives the window, so its callback must not keep a pointer to this window.
    m_ports.grid.onColumnsGrown = nullptr;
    const Translator translate = [this](const QString& k, const QString& t) {
        return m_ports.language.Translate(k, t);
    };
    // The current profile becomes the no-name file, which the next opening of the window loads.
    m_settings.ProfileFileName = SaveNoNameProfile(m_ports.table, m_settings.TimerPath,
                                                   m_ports.store.folders.programFolder, translate);
    // A minimized window keeps the stored geometry. A maximized one stores only state 2, so the
    // last normal size and place stay for the next restore.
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
