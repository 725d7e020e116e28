/*
 * Builds the run's full-screen backdrop and its child panels, and wires their signals to the
 * recording engine and the settings. Whether the window is full or the thin strip is read from
 * ShowBigWindow on each call. While that option is off, the Show methods leave the command panel,
 * timer panel and keys-hidden notice alone. The owner chooses between ShowFull and ShowStrip and
 * passes the recording window's frame, which decides where the timer panel goes.
 */
#include "BackgroundWindow.h"

#include "AnglePicture.h"
#include "CommandPanel.h"
#include "HelpPanel.h"
#include "ImageButton.h"
#include "Lang.h"
#include "RecordingEngine.h"
#include "RecordingFonts.h"
#include "RecordingView.h"
#include "SettingsStore.h"
#include "Skin.h"
#include "TimeTexts.h"
#include "UrgentTimers.h"
#include "WindowLanguage.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

namespace {

const QColor kBackground(64, 64, 64);

// The area the timer table draws its most urgent timers into.
class UrgentTimersArea final : public QWidget {
public:
    UrgentTimersArea(UrgentTimers& timers, QColor background, QWidget* parent)
        : QWidget(parent), m_timers(timers), m_background(background) {
        setObjectName(QStringLiteral("HoraplexPic"));
    }

protected:
    // The 5-pixel shift gives the urgent timers a margin inside the filled area.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), m_background);
        painter.setBackground(m_background);
        painter.translate(5, 5);
        m_timers.DrawUrgentOverlay(painter);
    }

private:
    UrgentTimers& m_timers;
    QColor m_background;
};

} // namespace

BackgroundWindow::BackgroundWindow(RecordingEngine& engine, SettingsStore& store, LanguageFile& language,
                                   const Skin& skin, UrgentTimers& urgentTimers)
    : QWidget(nullptr), m_engine(engine), m_store(store), m_language(language), m_skin(skin),
      m_urgentTimers(urgentTimers), m_commands(new CommandPanel(this)),
      m_help(new HelpPanel(skin, language, this)), m_angle(new AnglePicture(this)),
      m_keysHidden(new QLabel(this)) {
    setObjectName(QStringLiteral("BigWindow"));
    setWindowTitle(QStringLiteral("Kestrelog"));
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setFont(RecordingFont(10));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kBackground);
    setPalette(palette);
    QPalette panel = m_commands->palette();
    panel.setColor(QPalette::Window, skin.SkinColor(10));
    m_commands->setPalette(panel);
    BuildTimerPanel();
    ApplyCharset(*this, language);
    TranslateWindow(*this, language);

    // The check box and the panel start from the saved option, and each change of the box is
    // written straight back to the settings.
    const bool noHelp = store.settings.KestrelogNoHelp == 1;
    m_help->noHelpBox().setChecked(noHelp);
    m_help->setVisible(!noHelp);
    m_angle->setVisible(false);
    m_angle->setEnabled(false);
    m_keysHidden->setObjectName(QStringLiteral("KeysHidden"));
    m_keysHidden->setFont(RecordingFont(14));
    m_keysHidden->setWordWrap(true);
    m_keysHidden->setText(language.Translate(QString::fromLatin1(RecordingView::kKeysHiddenKey),
                                             QString::fromUtf8(RecordingView::kKeysHiddenText)));
    QPalette warning = m_keysHidden->palette();
    warning.setColor(QPalette::WindowText, skin.SkinColor(4));
    m_keysHidden->setPalette(warning);
    m_keysHidden->hide();
    DrawArrow();

    connect(m_help, &HelpPanel::CloseClicked, m_help, &QWidget::hide);
    connect(m_help, &HelpPanel::NoHelpChanged, this,
            [this](bool noHelp) { m_store.settings.KestrelogNoHelp = noHelp ? 1 : 0; });
    connect(m_help, &HelpPanel::ButtonClicked, this, &BackgroundWindow::RecordingButtonClicked);
    // A mouse press on a row stands for the key going down, so its press time is taken from the
    // engine's clock.
    connect(m_commands, &CommandPanel::RowPressed, this,
            [this](int k) { m_engine.commands().command(k).pressTime = m_engine.Now(); });
    connect(m_commands, &CommandPanel::RowReleased, this, [this](int k) {
        // Recorded as if the key had been held for as long as the mouse button was.
        m_engine.commands().command(k).pressed = 1;
        m_engine.CommandReleased(k);
    });
    connect(m_angle, &AnglePicture::AngleClicked, this, [this](int degrees) {
        m_engine.SetAngle(degrees);
        const RunState& state = m_engine.state();
        // The angle always changes, but an angle event is recorded only while keys are live and
        // the run is not waiting for Enter.
        if (state.keysActive && !state.waitingForEnter)
            m_engine.AddAngleEvent();
        // Redrawn from the engine's state, so the dial shows the angle the engine holds.
        DrawArrow();
    });
}

void BackgroundWindow::BuildTimerPanel() {
    m_timerPanel = new QWidget(this);
    m_timerPanel->setObjectName(QStringLiteral("InfoPic0"));
    m_timerPanel->setAutoFillBackground(true);
    QPalette grey = m_timerPanel->palette();
    grey.setColor(QPalette::Window, QColor(128, 128, 128));
    grey.setColor(QPalette::WindowText, Qt::white);
    m_timerPanel->setPalette(grey);
    // 300 wide: resizeEvent places the keys-hidden notice from this width.
    m_timerPanel->setGeometry(8, 8, 300, 130);
    auto* title = new QLabel(QStringLiteral("Horaplex"), m_timerPanel);
    QFont bold = RecordingFont(11);
    bold.setBold(true);
    title->setFont(bold);
    title->setGeometry(48, 6, 150, 24);
    auto* key = new QLabel(QStringLiteral("F9"), m_timerPanel);
    key->setGeometry(250, 6, 40, 24);
    m_horaplex = new ImageButton(m_skin, 14, m_timerPanel);
    m_horaplex->setObjectName(QStringLiteral("Horaplex"));
    m_horaplex->setToolTip(QStringLiteral("Перейти в Horaplex"));
    m_horaplex->DrawState(0);
    m_horaplex->move(6, 2);
    connect(m_horaplex, &ImageButton::released, this, &BackgroundWindow::TimerTableClicked);
    m_timerDrawing = new UrgentTimersArea(m_urgentTimers, m_skin.SkinColor(5), m_timerPanel);
    m_timerDrawing->setGeometry(6, 38, 288, 86);
    // Hidden until ShowUrgentTimers reports an urgent timer in full mode.
    m_timerPanel->hide();
}

bool BackgroundWindow::Full() const {
    return m_store.settings.ShowBigWindow == 1;
}

void BackgroundWindow::ShowFull() {
    const QScreen* s = screen();
    // Without a screen, a 1024×768 area is used.
    setGeometry(s ? s->geometry() : QRect(0, 0, 1024, 768));
    showMaximized();
    // Shows the command panel again after ShowStrip hid it.
    ShowCommandsInfo();
}

void BackgroundWindow::ShowStrip() {
    const QScreen* s = screen();
    const QRect area = s ? s->geometry() : QRect(0, 0, 1024, 768);
    const double dpi = s ? s->logicalDotsPerInchY() : 96.0;
    m_commands->hide();
    m_help->hide();
    m_timerPanel->hide();
    // The strip is 10 twips high at the screen's vertical dpi. At 96 dpi that is under one pixel,
    // and the max keeps one.
    setGeometry(area.left(), area.top(), area.width(), std::max(1, qRound(PixelsFromTwips(10, dpi))));
    showNormal();
}

void BackgroundWindow::ShowCommandsInfo() {
    if (!Full())
        return;
    m_commands->show();
    m_commands->ShowCommandsInfo(m_engine.commands());
}

void BackgroundWindow::ShowKeyPress(int k, bool down) {
    // In strip mode the panel is not updated; ShowCommandsInfo reloads every row's state from the
    // commands once the window is full again.
    if (Full())
        m_commands->ShowKeyPress(k, down);
}

void BackgroundWindow::ShowKeyState(int k, bool on) {
    if (Full())
        m_commands->ShowKeyState(k, on);
}

void BackgroundWindow::DrawArrow() {
    m_angle->DrawArrow(m_engine.state().angle);
}

void BackgroundWindow::SetAnglePictureShown(bool shown) {
    // Enabled only while shown.
    m_angle->setVisible(shown);
    m_angle->setEnabled(shown);
    DrawArrow();
}

void BackgroundWindow::ShowHelpPanel() {
    m_help->show();
}

void BackgroundWindow::ToggleHelpPanel() {
    m_help->setVisible(!m_help->isVisible());
}

void BackgroundWindow::ShowUrgentTimers(bool urgent, const QRect& recordingFrame) {
    m_timerPanel->setVisible(urgent && Full());
    if (!m_timerPanel->isVisible())
        return;
    // The frame is in screen coordinates; mapping its top left makes it comparable with this
    // window's rectangle.
    PlaceTimerPanel(QRect(mapFromGlobal(recordingFrame.topLeft()), recordingFrame.size()));
    m_timerDrawing->update();
}

// Top left as usual; where the recording window covers that place (its first-start place does), right
// of the recording window, or else below it.
void BackgroundWindow::PlaceTimerPanel(const QRect& covered) {
    // A place must lie inside the window less an 8-pixel margin and miss the covered frame.
    // QRect::right() is the last pixel, so +9 leaves an 8-pixel gap. With covered at (100,100)
    // sized 400×300, (8,8) overlaps it and (508,100) is taken.
    const QRect area = rect().adjusted(8, 8, -8, -8);
    const QPoint places[] = {{8, 8},
                             {covered.right() + 9, std::max(8, covered.top())},
                             {std::max(8, covered.left()), covered.bottom() + 9}};
    for (const QPoint& corner : places) {
        const QRect place(corner, m_timerPanel->size());
        if (area.contains(place) && !place.intersects(covered)) {
            m_timerPanel->move(corner);
            return;
        }
    }
    // When no place fits, the panel sits at the usual corner even over the recording window.
    m_timerPanel->move(8, 8);
}

void BackgroundWindow::ShowKeysHidden(bool hidden) {
    m_keysHidden->setVisible(hidden && Full());
    // Raised so the notice is drawn above the other children.
    m_keysHidden->raise();
}

void BackgroundWindow::resizeEvent(QResizeEvent*) {
    // Skips the layout while minimised and in the strip, which at 96 dpi is one pixel high.
    if (isMinimized() || height() < 8)
        return;
    const int w = width();
    const int h = height();
    // The command panel keeps to the right edge at its fixed width, over the whole height less
    // 8-pixel margins.
    m_commands->setGeometry(w - 8 - CommandPanel::kWidth, 8, CommandPanel::kWidth, std::max(0, h - 16));
    // Right of the timer panel, above everything else the observer watches.
    const int noticeLeft = 8 + 300 + 16;
    m_keysHidden->setGeometry(noticeLeft, 8, std::max(0, m_commands->x() - 16 - noticeLeft), 64);
    // Sized to its contents first, so that its bottom lands 8 pixels above the window's bottom.
    m_help->adjustSize();
    m_help->move(8, h - 8 - m_help->height());
    // Left of the command panel, a third of the way down.
    m_angle->move(m_commands->x() - 20 - m_angle->width(), (h - m_angle->height()) / 3);
}

void BackgroundWindow::mouseReleaseEvent(QMouseEvent* event) {
    // Only the left button brings the recording window forward; every release still reaches
    // QWidget.
    if (event->button() == Qt::LeftButton)
        Q_EMIT BackgroundClicked();
    QWidget::mouseReleaseEvent(event);
}

// The run owns this window: a close from the window manager (Alt+F4 on it) would leave the run without its
// command panel and timer panel, so it only brings the recording window forward, as a click does.
void BackgroundWindow::closeEvent(QCloseEvent* event) {
    // A close called by the program is not spontaneous and closes as usual.
    if (!event->spontaneous()) {
        QWidget::closeEvent(event);
        return;
    }
    event->ignore();
    Q_EMIT BackgroundClicked();
}

void BackgroundWindow::changeEvent(QEvent* event) {
    // Emits only when the window becomes active, not when it loses activation.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Q_EMIT activated();
    QWidget::changeEvent(event);
}
