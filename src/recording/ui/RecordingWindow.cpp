/*
 * Builds and drives the recording window. It holds an event table fed by EventTableModel over the
 * engine's log, and an info bar with the help button, key marker, player notice and clock. It also
 * holds the CommandStrip at the bottom, the press-Enter panel and the inline comment box. The
 * engine calls the Show, Hide and Select methods to mirror the run, and strip presses reach
 * ButtonDOWN and ButtonUP. Three timers run: the key poll every 50 ms, the check every 200 ms once
 * SetCheckTimerRunning starts it, and the screen tick every 200 ms. Sizes come from the settings
 * in twips, converted at the screen's dpi.
 */
#include "RecordingWindow.h"

#include "Angle.h"
#include "BackgroundWindow.h"
#include "CommandStrip.h"
#include "CommentBox.h"
#include "DialogsOnTop.h"
#include "EventTableModel.h"
#include "ImageButton.h"
#include "KeyEventCodes.h"
#include "KeyPoll.h"
#include "KeyboardHelpers.h"
#include "Lang.h"
#include "Player.h"
#include "PressEnterPanel.h"
#include "ProgramWindows.h"
#include "RecordingActions.h"
#include "RecordingEngine.h"
#include "RecordingFonts.h"
#include "RecordingTexts.h"
#include "RecordingView.h"
#include "RecordingWindowLayout.h"
#include "RunCompanions.h"
#include "SettingsStore.h"
#include "Skin.h"
#include "TimeLimit.h"
#include "TimeTexts.h"
#include "UrgentTimers.h"
#include "WindowIcon.h"
#include "WindowLanguage.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QShortcut>
#include <QTableView>

namespace {

// Height of the info bar between the table and the strip, in pixels.
constexpr int kInfoHeight = 56;
// The ImageButton number the help button is drawn with.
constexpr int kHelpColumn = 17;

void SetColour(QWidget& widget, QPalette::ColorRole role, const QColor& colour) {
    QPalette palette = widget.palette();
    palette.setColor(role, colour);
    widget.setPalette(palette);
}

} // namespace

RecordingWindow::RecordingWindow(RecordingWindowPorts ports) : QWidget(nullptr), m_ports(ports) {
    setObjectName(QStringLiteral("LittleWindow"));
    // Above the video player and out of the task bar; no close, minimise or maximise box.
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFont(RecordingFont(9));
    // When the limit is reached, the check calls ButtonUP(NewAnimal), the same path as releasing
    // that button; the window's address is passed as an integer.
    m_timeLimit = std::make_unique<TimeLimitCheck>(
        m_ports.engine, m_ports.sound, m_ports.timerTable, [this] { ButtonUP(RecordingButton::NewAnimal); },
        reinterpret_cast<std::uintptr_t>(this));
    // The controls come first because the translation, colours, layout and panels below all use
    // them.
    BuildControls();
    ApplyCharset(*this, m_ports.language);
    TranslateWindow(*this, m_ports.language);
    SetWindowIcon(*this, QStringLiteral("AAA"), false);
    SetVideoCaption(false);
    ApplyColours();
    // A VideoPanel setting of 1 shows the video buttons and any other value hides them; both calls
    // write 1 or 0 back to the setting.
    if (m_ports.store.settings.VideoPanel == 1)
        ShowVideoPanel();
    else
        HideVideoPanel();
    // Sizing comes after the video-panel choice, because the window's height depends on it.
    SizeByOption();
    SetTimeDisplay(true);
    if (m_ports.engine.state().angleMode)
        ShowAngleWindow();

    m_keyTimer.setInterval(50);
    m_checkTimer.setInterval(200);
    m_screenTimer.setInterval(200);
    connect(&m_keyTimer, &QTimer::timeout, this, &RecordingWindow::KeyTick);
    connect(&m_checkTimer, &QTimer::timeout, this, &RecordingWindow::CheckTick);
    connect(&m_screenTimer, &QTimer::timeout, this, &RecordingWindow::ScreenTick);
    // The check timer is not started here; only the key and screen timers run from the start.
    m_keyTimer.start();
    m_screenTimer.start();

    // The player is started from a menu the window does not show: its shortcut works all the same.
    auto* startPlayer = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_V), this);
    connect(startPlayer, &QShortcut::activated, this, [this] {
        // The check timer pauses while the player starts and is restarted only if it was running
        // before.
        const bool checking = m_checkTimer.isActive();
        m_checkTimer.stop();
        m_ports.companions.StartPlayer();
        if (checking)
            m_checkTimer.start();
    });
}

RecordingWindow::~RecordingWindow() = default;

QString RecordingWindow::tr(const char* key, const QString& text) const {
    return m_ports.language.Translate(QString::fromLatin1(key), text);
}

double RecordingWindow::Dpi() const {
    const QScreen* s = screen();
    return s ? s->logicalDotsPerInchX() : 96.0;
}

void RecordingWindow::BuildControls() {
    // Header titles in column order, each translated by key with a built-in fallback.
    const QStringList titles{tr("Key", QStringLiteral("Клавиша")), tr("Event", QStringLiteral("Событие")),
                             tr("Time_Sec", QStringLiteral("Время, с")),
                             tr("Dur_Sec", QStringLiteral("Длит., с")),
                             tr("Time_hms", QStringLiteral("Время, м:с"))};
    m_model = new EventTableModel(m_ports.engine.log(), titles, this);
    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("EventTable"));
    m_table->setModel(m_model);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setShowGrid(false);
    m_table->setWordWrap(false);
    m_table->setCornerButtonEnabled(false);
    // The keyboard stays with the button strip: clicks select rows, keys go to the run.
    m_table->setFocusPolicy(Qt::NoFocus);
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    QHeaderView* header = m_table->horizontalHeader();
    header->setObjectName(QStringLiteral("EventHeader"));
    header->setSectionsClickable(false);
    header->setHighlightSections(false);
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setStretchLastSection(true);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Events on the header viewport go to eventFilter.
    header->viewport()->installEventFilter(this);

    m_info = new QWidget(this);
    m_info->setObjectName(QStringLiteral("InfoWindow"));
    m_info->setAutoFillBackground(true);
    m_info->setMouseTracking(true);
    m_info->installEventFilter(this);
    m_helpButton = new ImageButton(m_ports.skin, kHelpColumn, m_info);
    m_helpButton->setObjectName(QStringLiteral("cmdHelpWindow"));
    SetTag(*m_helpButton, QStringLiteral("ShowHelpWindow"));
    m_helpButton->setToolTip(QStringLiteral("Подсказка (F1)"));
    m_helpButton->DrawState(0);
    // Centred vertically in the info bar.
    m_helpButton->move(8, (kInfoHeight - Skin::kCellSize) / 2);
    connect(m_helpButton, &ImageButton::released, this, [this] {
        ToggleHelpPanel();
        // Redrawn plain after each click, because the button toggles the panel but never stays
        // pressed.
        m_helpButton->DrawState(0);
    });
    m_keyMarker = new QWidget(m_info);
    m_keyMarker->setObjectName(QStringLiteral("KeyMarker"));
    m_keyMarker->setAutoFillBackground(true);
    // 33 by 28 px, centred in the 56 px bar: its top is (56-28)/2 = 14.
    m_keyMarker->setGeometry(48, (kInfoHeight - 28) / 2, 33, 28);
    m_keyMarker->hide();
    m_timeLabel = new QLabel(QStringLiteral("00:00"), m_info);
    m_timeLabel->setObjectName(QStringLiteral("TimeLabel"));
    SetTag(*m_timeLabel, QStringLiteral("ScreenTimer"));
    m_timeLabel->setToolTip(QStringLiteral("Чтобы включить или выключить отображение таймера, нужно щёлкнуть "
                                           "по нему левой кнопкой мыши"));
    m_timeLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Mouse events on the clock go to eventFilter.
    m_timeLabel->installEventFilter(this);
    m_playerNotice = new QLabel(m_info);
    m_playerNotice->setObjectName(QStringLiteral("PlayerNotice"));
    m_playerNotice->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_playerNotice->setWordWrap(true);
    m_playerNotice->hide();

    m_strip = new CommandStrip(m_ports.skin, this);
    // The strip's button number is cast straight to RecordingButton.
    connect(m_strip, &CommandStrip::ButtonDown, this, [this](int n) { ButtonDOWN(RecordingButton(n)); });
    connect(m_strip, &CommandStrip::ButtonUp, this, [this](int n) { ButtonUP(RecordingButton(n)); });

    m_pressEnter = new PressEnterPanel(this);
    m_pressEnter->hide();
    m_pressEnter->setEnabled(false);
    connect(m_pressEnter, &PressEnterPanel::clicked, this, [this] {
        // A click counts only while the engine waits for Enter.
        if (m_ports.engine.state().waitingForEnter)
            m_ports.engine.StopPressAnyKey();
    });

    m_commentBox = new CommentBox(this);
    m_commentBox->setFont(RecordingFont(12));
    connect(m_commentBox, &CommentBox::finished, this, &RecordingWindow::CloseCommentBox);
    // Called last, because only the children that exist at this point get the filter.
    FilterKeysOf(*this);
}

void RecordingWindow::FilterKeysOf(QWidget& widget) {
    // The window sees every key before its controls do.
    widget.installEventFilter(this);
    // findChildren is recursive, so nested widgets such as the strip's buttons are covered too.
    for (QWidget* child : widget.findChildren<QWidget*>())
        child->installEventFilter(this);
}

void RecordingWindow::ApplyColours() {
    const Skin& skin = m_ports.skin;
    SetColour(*this, QPalette::Window, skin.SkinColor(1));
    SetColour(*m_info, QPalette::Window, skin.SkinColor(1));
    SetColour(*m_playerNotice, QPalette::WindowText, skin.SkinColor(4));
    SetColour(*m_strip, QPalette::Window, skin.SkinColor(1));
    QPalette table = m_table->palette();
    table.setColor(QPalette::Base, skin.SkinColor(5));
    table.setColor(QPalette::Text, skin.SkinColor(8));
    m_table->setPalette(table);
    QHeaderView* header = m_table->horizontalHeader();
    // The header sections are coloured by a style sheet built from two skin colours.
    header->setStyleSheet(QStringLiteral("QHeaderView::section { background: %1; color: %2; border: none; "
                                         "padding-left: 4px; }")
                              .arg(skin.SkinColor(1).name(), skin.SkinColor(7).name()));
    SetColour(*m_keyMarker, QPalette::Window, skin.SkinColor(4));
    m_pressEnter->SetColours(skin.SkinColor(1), skin.SkinColor(2), skin.SkinColor(9));
    QPalette comment = m_commentBox->palette();
    comment.setColor(QPalette::Base, skin.SkinColor(9));
    comment.setColor(QPalette::Text, skin.SkinColor(8));
    m_commentBox->setPalette(comment);
}

void RecordingWindow::SetTimeDisplay(bool on) {
    m_timeDisplayOn = on;
    // Only the clock's colour changes with this setting; the clock text stays.
    SetColour(*m_timeLabel, QPalette::WindowText, m_ports.skin.SkinColor(on ? 4 : 10));
}

void RecordingWindow::CountRestarted() {
    // A restarted count turns the clock display back on if it was off.
    if (!m_timeDisplayOn)
        SetTimeDisplay(true);
    m_timeLimit->CountRestarted();
}

void RecordingWindow::ShowPlayerNotice(const QString& notice) {
    // The notice is kept so it comes back when the keys-hidden text is lifted.
    m_playerNoticeText = notice;
    ShowKeysHidden(m_keysHidden);
}

void RecordingWindow::ShowKeysHidden(bool hidden) {
    m_keysHidden = hidden;
    // The keys-hidden text wins over the player notice, and an empty text hides the label.
    const QString notice =
        hidden ? tr(RecordingView::kKeysHiddenKey, QString::fromUtf8(RecordingView::kKeysHiddenText))
               : m_playerNoticeText;
    m_playerNotice->setText(notice);
    m_playerNotice->setVisible(!notice.isEmpty());
}

void RecordingWindow::SetVideoCaption(bool videoMode) {
    QString caption =
        m_ports.language.Translate(RecordingTexts::WindowCaption) + QStringLiteral("  -  Kestrelog");
    // Video mode adds a suffix to the caption.
    if (videoMode)
        caption += QStringLiteral("  VIDEO");
    setWindowTitle(caption);
}

// --- Sizes and layout -------------------------------------------------------------------------------

void RecordingWindow::SizeByOption() {
    const Settings& options = m_ports.store.settings;
    const double d = Dpi();
    const QRect screenRect = screen() ? screen()->geometry() : QRect(0, 0, 1024, 768);
    // Width and height in twips, from the size option, the video panel and the screen width.
    const QSizeF twips = RecordingWindowTwips(options.WindowSize, m_strip->videoPanel(),
                                              TwipsFromPixels(screenRect.width(), d));
    m_showsTable = ShowsEventTable(options.WindowSize);
    m_table->setVisible(m_showsTable);
    m_table->setEnabled(m_showsTable);
    // Loading puts the window where the settings say; a later change of size (the options dialog) keeps
    // it where the user dragged it.
    const double left = m_placed ? TwipsFromPixels(x(), d) : options.WindowLeft;
    const double top = m_placed ? TwipsFromPixels(y(), d) : options.WindowTop;
    // From here on, later calls keep the window at its present place.
    m_placed = true;
    TwipsRect place{left, top, twips.width(), twips.height()};
    place =
        KeepOnScreen(place, TwipsFromPixels(screenRect.width(), d), TwipsFromPixels(screenRect.height(), d));
    resize(qRound(PixelsFromTwips(place.width, d)), qRound(PixelsFromTwips(place.height, d)));
    move(qRound(PixelsFromTwips(place.left, d)), qRound(PixelsFromTwips(place.top, d)));
    // The strip gets the new width before it is asked for the height its layout needs.
    m_strip->resize(width(), m_stripHeight);
    m_stripHeight = m_strip->ResizeCmdPanel();
    LayOut();
}

void RecordingWindow::SetStripHeight(int stripHeight) {
    // Returns at once for the same height, which also ends the LayOut, SetStripHeight, LayOut
    // round trip.
    if (stripHeight == m_stripHeight)
        return;
    // The window grows or shrinks with the strip, so the strip still ends at its bottom.
    const int change = stripHeight - m_stripHeight;
    m_stripHeight = stripHeight;
    // For example, a strip that grows from 40 to 80 px makes a 300 px window 340 px tall.
    resize(width(), height() + change);
    LayOut();
}

void RecordingWindow::resizeEvent(QResizeEvent*) {
    LayOut();
}

void RecordingWindow::LayOut() {
    const int w = width();
    const int h = height();
    m_strip->setGeometry(0, h - m_stripHeight, w, m_stripHeight);
    // If the strip needs another height at this width, SetStripHeight resizes the window and lays
    // out again, and this pass stops.
    const int stripHeight = m_strip->ResizeCmdPanel();
    if (stripHeight != m_stripHeight)
        return SetStripHeight(stripHeight);
    // The info bar sits right above the strip, and the table takes what is left above it.
    const int infoTop = h - m_stripHeight - kInfoHeight;
    m_info->setGeometry(0, infoTop, w, kInfoHeight);

    double clockPoints = 18;
    if (m_showsTable) {
        // The table font follows the window width and never drops below 6 pt: a 420 px window
        // gives 12 pt, with the clock at 1.8 times that, 21.6 pt.
        const double tablePoints = std::max(6.0, w / 35.0);
        m_table->setFont(RecordingFont(tablePoints));
        m_table->horizontalHeader()->setFont(RecordingFont(tablePoints));
        // The row height is one line of the table font plus 2 px; the header is 2 px taller.
        const int rowHeight = QFontMetrics(m_table->font()).height() + 2;
        m_table->verticalHeader()->setDefaultSectionSize(rowHeight);
        m_table->horizontalHeader()->setFixedHeight(rowHeight + 2);
        m_table->setGeometry(0, 0, w, std::max(0, infoTop - 1));
        // Key, event, time, duration; the clock column (and a comment's text) takes the rest.
        const double shares[4] = {0.17, 0.2, 0.18, 0.17};
        // The four shares add up to 0.72, so the stretched last column gets about 28% of the
        // width.
        for (int column = 0; column < 4; ++column)
            m_table->setColumnWidth(column, int(w * shares[column]));
        clockPoints = 1.8 * tablePoints;
    }
    QFont clock = RecordingFont(clockPoints);
    clock.setBold(true);
    m_timeLabel->setFont(clock);
    // At least wide enough for 00:00:00, even while the text is shorter.
    const QSize label = m_timeLabel->sizeHint().expandedTo(
        QSize(QFontMetrics(clock).horizontalAdvance(QStringLiteral("00:00:00")), 0));
    // Right-aligned 12 px from the edge, 2 px above the bar's centre.
    m_timeLabel->setGeometry(w - label.width() - 12, (kInfoHeight - label.height()) / 2 - 2, label.width(),
                             label.height());
    // Between the key marker and the clock.
    const int noticeLeft = 88;
    m_playerNotice->setFont(RecordingFont(8));
    // The width runs up to 8 px before the clock and is never negative.
    m_playerNotice->setGeometry(noticeLeft, 0, std::max(0, m_timeLabel->x() - 8 - noticeLeft), kInfoHeight);
    m_commentBox->setGeometry(48, infoTop + 16, 190, 31);
    // Covers the table when it shows; otherwise it covers the whole area above the info bar.
    m_pressEnter->setGeometry(0, 0, w, m_showsTable ? std::max(0, infoTop - 1) : infoTop);
}

void RecordingWindow::ShowVideoPanel() {
    // The choice is written to the settings.
    m_ports.store.settings.VideoPanel = 1;
    m_strip->SetVideoPanel(true);
    LayOut();
}

void RecordingWindow::HideVideoPanel() {
    m_ports.store.settings.VideoPanel = 0;
    m_strip->SetVideoPanel(false);
    LayOut();
}

void RecordingWindow::ShowAngleWindow() {
    // Angle mode is set in three places: the engine, the background window's picture and the latch
    // on button 22, the cmdAngle entry.
    m_ports.engine.SetAngleMode(true);
    // The background window may be absent; the engine and the strip are updated anyway.
    if (m_backgroundWindow)
        m_backgroundWindow->SetAnglePictureShown(true);
    m_strip->SetLatched(22, true);
}

void RecordingWindow::HideAngleWindow() {
    m_ports.engine.SetAngleMode(false);
    if (m_backgroundWindow)
        m_backgroundWindow->SetAnglePictureShown(false);
    m_strip->SetLatched(22, false);
}

void RecordingWindow::ToggleHelpPanel() {
    if (m_backgroundWindow)
        m_backgroundWindow->ToggleHelpPanel();
}

void RecordingWindow::SetTimeLimitLabel() {
    const Settings& options = m_ports.store.settings;
    // Only a Limit setting of 1 shows the limit, as a clock text; any other value shows the
    // no-limit text.
    if (options.Limit == 1)
        m_pressEnter->SetTimeLimitText(m_ports.language.Translate(RecordingTexts::TimeLimit) +
                                       QStringLiteral(": ") + ClockText(options.LimitTime));
    else
        m_pressEnter->SetTimeLimitText(m_ports.language.Translate(RecordingTexts::NoTimeLimit));
}

// --- What the engine shows ---------------------------------------------------------------------------

void RecordingWindow::SelectRow(int n) {
    // n is 1-based like the log lines; a value out of range does nothing.
    if (n < 1 || n > m_model->rowCount())
        return;
    m_table->selectRow(n - 1);
    m_table->scrollTo(m_model->index(n - 1, 0));
}

void RecordingWindow::ShowEventLine() {
    m_model->LineAppended();
    // Selects and scrolls to the newest line.
    SelectRow(m_model->rowCount());
}

void RecordingWindow::RemoveEventRow(int n) {
    m_model->LineRemoved(n);
    // Selects the row that took the removed line's place, or nothing if the last line was removed.
    SelectRow(n);
}

void RecordingWindow::ClearEventRows() {
    m_model->LogCleared();
}

void RecordingWindow::ShowKeyMarker(bool visible) {
    // Shown only when the KeysOnScreen setting is 1.
    m_keyMarker->setVisible(visible && m_ports.store.settings.KeysOnScreen == 1);
}

void RecordingWindow::ShowPressEnterPanel(const QString& nextComment) {
    // The label is rebuilt on each show, so changed options appear.
    SetTimeLimitLabel();
    m_pressEnter->SetComment(nextComment);
    m_pressEnter->setEnabled(true);
    m_pressEnter->show();
    // Raised so it covers the table.
    m_pressEnter->raise();
}

void RecordingWindow::HidePressEnterPanel() {
    m_pressEnter->hide();
    m_pressEnter->setEnabled(false);
}

void RecordingWindow::SetKeyPollRunning(bool running) {
    if (running)
        m_keyTimer.start();
    else
        m_keyTimer.stop();
}

void RecordingWindow::SetCheckTimerRunning(bool running) {
    if (running)
        m_checkTimer.start();
    else
        m_checkTimer.stop();
}

void RecordingWindow::ExitReg() {
    Settings& options = m_ports.store.settings;
    const double d = Dpi();
    // The place is saved in twips before the window hides.
    options.WindowLeft = static_cast<float>(TwipsFromPixels(x(), d));
    options.WindowTop = static_cast<float>(TwipsFromPixels(y(), d));
    m_checkTimer.stop();
    // The frame step is reset for the next run.
    m_frameStep = 0;
    m_timeLabel->setText(QStringLiteral("00:00"));
    hide();
    m_ports.dialogsOnTop.Set(false);
}

// --- Inline comment ----------------------------------------------------------------------------------

void RecordingWindow::OpenCommentBox() {
    m_commentBox->setEnabled(true);
    m_commentBox->show();
    m_commentBox->raise();
    // The time is taken when the box opens, so the comment line carries that time rather than the
    // time of the Enter.
    m_commentTime = static_cast<float>(m_ports.engine.Now());
    // The engine is told a comment is being typed until CloseCommentBox resets it.
    m_ports.engine.SetCommentEntry(true);
    m_commentBox->setFocus();
}

void RecordingWindow::CloseCommentBox(bool accepted) {
    const QString text = m_commentBox->text();
    // A dropped or empty text writes no line.
    if (accepted && !text.isEmpty())
        m_ports.engine.AddCommentLine(m_commentTime, text);
    m_commentBox->clear();
    m_commentBox->hide();
    m_commentBox->setEnabled(false);
    // The keyboard focus goes back to the strip.
    m_strip->setFocus();
    // Keys still pending from typing are dropped before the engine leaves comment entry.
    ClearPendingKeys(m_ports.keyboard);
    m_ports.engine.SetCommentEntry(false);
}
