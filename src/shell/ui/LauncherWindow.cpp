#include "LauncherWindow.h"

#include "BoxWindow.h"
#include "ImageButton.h"
#include "Lang.h"
#include "LauncherTools.h"
#include "Skin.h"
#include "TimeTexts.h"
#include "WindowIcon.h"
#include "WindowLanguage.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QScreen>

namespace {

constexpr double kWidthTwips = 4296;
constexpr double kShortHeightTwips = 3720;
constexpr double kFullHeightTwips = 6945;
constexpr int kPanelTop = 27;
constexpr int kPanelBottom = 236;
constexpr int kBarWidth = 268; // 4020 twips
constexpr int kBarHeight = 49; // 735 twips
constexpr int kFirstRowTop = 250;
constexpr int kRowStep = 56;
constexpr int kEdge = 6; // border tile edge
constexpr int kTileStep = 20;

const QColor kLabelText(205, 205, 205);
const QColor kPanel(30, 30, 30);

void SetTextColour(QLabel& label, const QColor& colour) {
    QPalette p = label.palette();
    p.setColor(QPalette::WindowText, colour);
    label.setPalette(p);
}

} // namespace

LauncherWindow::LauncherWindow(LanguageFile& language, const Skin& skin, LauncherTools& tools,
                               QString executablePath)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), m_language(language), m_skin(skin),
      m_tools(tools), m_executablePath(std::move(executablePath)) {
    setObjectName(QStringLiteral("StartForm"));
    SetCaption(QString::fromLatin1(kCaption));
    SetWindowIcon(*this, QStringLiteral("AAA"), true);
    setMouseTracking(true);
    setAutoFillBackground(true);
    setFont(BoxFont(10, false));
    BuildControls();

    const QScreen* s = screen();
    const double dpi = s ? s->logicalDotsPerInchY() : 96.0;
    const QRect area = s ? s->geometry() : QRect(0, 0, 1024, 768);
    const int width = qRound(PixelsFromTwips(kWidthTwips, dpi));
    setFixedSize(width, qRound(PixelsFromTwips(kShortHeightTwips, dpi)));
    // Placed so that the full-height window will be centred.
    move((area.width() - width) / 2, (area.height() - qRound(PixelsFromTwips(kFullHeightTwips, dpi))) / 2);

    m_versionInfo->setText(QStringLiteral("Версия ") + QCoreApplication::applicationVersion());
    QString build = QStringLiteral("Сборка от \r\n");
    const QFileInfo executable(m_executablePath);
    if (executable.exists())
        build += QLocale(QLocale::Russian, QLocale::Russia)
                     .toString(executable.lastModified().date(), QLocale::ShortFormat) +
                 QStringLiteral("\r\n");
    m_buildInfo->setText(build);
    connect(&m_timer, &QTimer::timeout, this, &LauncherWindow::UpdateIndicators);
}

void LauncherWindow::BuildControls() {
    m_title = new QLabel(QStringLiteral("Kestrelog"), this);
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setFont(BoxFont(24, true));
    SetTextColour(*m_title, m_skin.SkinColor(13));
    m_title->setGeometry(3, kPanelTop + 40, 280, 60);
    m_versionInfo = new QLabel(this);
    m_versionInfo->setAlignment(Qt::AlignCenter);
    m_versionInfo->setGeometry(3, kPanelTop + 100, 280, 20);
    m_buildInfo = new QLabel(this);
    m_buildInfo->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_buildInfo->setGeometry(3, kPanelTop + 122, 280, 36);
    m_messageText = new QLabel(this);
    m_messageText->setAlignment(Qt::AlignCenter);
    m_messageText->setGeometry(3, kPanelTop + 170, 280, 24);
    for (QLabel* l : {m_versionInfo, m_buildInfo, m_messageText})
        SetTextColour(*l, kLabelText);
    for (QLabel* l : {m_title, m_versionInfo})
        l->installEventFilter(this);

    AddRow(TimerRow, 14, "cmdHoraplex", QStringLiteral("Horaplex (F9)"), "1001",
           QStringLiteral("Процедурный таймер"), kFirstRowTop);
    AddRow(RecordingRow, 16, "cmdStartReal", QStringLiteral("Kestrelog (F5)"), "1011",
           QStringLiteral("Регистрация поведения"), kFirstRowTop + kRowStep);
    AddRow(TablesRow, 19, "cmdTables", QStringLiteral("Обработка данных"), "1012",
           QStringLiteral("Обработка записей"), kFirstRowTop + 2 * kRowStep);

    m_minimize = new ImageButton(m_skin, 18, this);
    m_minimize->setToolTip(QStringLiteral("Свернуть окно"));
    SetTag(*m_minimize, QStringLiteral("cmdMinimize"));
    m_exit = new ImageButton(m_skin, 9, this);
    m_exit->setToolTip(QStringLiteral("Выход из программы"));
    SetTag(*m_exit, QStringLiteral("cmdExitProgram"));
    const int bottomRow = kFirstRowTop + 3 * kRowStep + 6;
    m_minimize->setGeometry(286 - 9 - 2 * 32 - 6, bottomRow, 32, 32);
    m_exit->setGeometry(286 - 9 - 32, bottomRow, 32, 32);
    connect(m_minimize, &ImageButton::released, this, &LauncherWindow::MinimizeStartForm);
    connect(m_exit, &ImageButton::released, this, &LauncherWindow::ExitProgram);
}

void LauncherWindow::AddRow(Row row, int column, const char* buttonTag, const QString& tooltip,
                            const char* labelTag, const QString& text, int y) {
    auto* bar = new QLabel(this);
    bar->setGeometry(9, y, kBarWidth, kBarHeight);
    bar->setAutoFillBackground(true);
    bar->hide();
    auto* button = new ImageButton(m_skin, column, this);
    button->setToolTip(tooltip);
    SetTag(*button, QString::fromLatin1(buttonTag));
    button->setGeometry(19, y + (kBarHeight - 32) / 2, 32, 32);
    auto* label = new QLabel(text, this);
    SetTag(*label, QString::fromLatin1(labelTag));
    label->setGeometry(60, y, 150, kBarHeight);
    label->setWordWrap(true);
    SetTextColour(*label, kLabelText);
    auto* running = new QLabel(QStringLiteral("Работает"), this);
    SetTag(*running, QStringLiteral("1020"));
    running->setGeometry(205, y, 68, kBarHeight);
    running->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    SetTextColour(*running, Qt::white);
    running->hide();
    for (QLabel* l : {bar, label, running})
        l->installEventFilter(this);
    connect(button, &ImageButton::released, this, [this, row] { RowAction(row); });
    m_bars[row] = bar;
    m_rowButtons[row] = button;
    m_rowLabels[row] = label;
    m_running[row] = running;
}

void LauncherWindow::SetCaption(const QString& caption) {
    setWindowTitle(caption);
}

void LauncherWindow::SetTopmost(bool on) {
    if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) == on)
        return;
    const bool wasVisible = isVisible();
    const bool wasMinimized = isMinimized();
    setWindowFlag(Qt::WindowStaysOnTopHint, on);
    if (wasVisible) {
        if (wasMinimized)
            showMinimized();
        else
            show();
    }
}

void LauncherWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A window manager activates the window; without one it never would, so the first show counts.
    if (m_firstActivation)
        QTimer::singleShot(0, this, &LauncherWindow::FirstActivation);
}

void LauncherWindow::FirstActivation() {
    if (!m_firstActivation)
        return;
    m_firstActivation = false;
    SetTopmost(true);
    m_messageText->setText(QStringLiteral("Инициализация..."));
    repaint();
    m_tools.Initialise();
    ApplyCharset(*this, m_language);
    TranslateWindow(*this, m_language);
    QPalette p = palette();
    p.setColor(QPalette::Window, m_skin.SkinColor(11));
    setPalette(p);
    DrawButtonsNormal();
    m_messageText->clear();
    const double dpi = screen() ? screen()->logicalDotsPerInchY() : 96.0;
    setFixedHeight(qRound(PixelsFromTwips(kFullHeightTwips, dpi)));
    LoadLogo();
    // The bars take the border's colour.
    const QColor border = m_skin.Piece(Skin::kBorderTile).pixelColor(1, 1);
    for (QLabel* bar : m_bars) {
        QPalette barPalette = bar->palette();
        barPalette.setColor(QPalette::Window, border);
        bar->setPalette(barPalette);
    }
    m_ready = true;
    update();
    UpdateIndicators();
    m_timer.start(300);
}

void LauncherWindow::LoadLogo() {
    // A site may put its own picture into the dark panel.
    const QString logo = QStringLiteral("KL_LOGO.GIF");
    m_logo = QFileInfo::exists(logo) ? QImage(logo) : QImage();
}

void LauncherWindow::DrawButtonsNormal() {
    for (ImageButton* button : m_rowButtons)
        button->DrawState(0);
    m_minimize->DrawState(0);
    m_exit->DrawState(0);
}

void LauncherWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int w = width();
    const int h = height();
    painter.fillRect(QRect(QPoint(3, kPanelTop), QPoint(w - 3, kPanelBottom)), kPanel);
    if (!m_ready)
        return;
    const QImage tile = m_skin.Piece(Skin::kBorderTile);
    for (int y = 0; y < h; y += kTileStep) {
        painter.drawImage(QPoint(0, y), tile, QRect(0, kEdge, kEdge, kTileStep));
        painter.drawImage(QPoint(w - kEdge, y), tile, QRect(26, kEdge, kEdge, kTileStep));
    }
    for (int x = 0; x < w; x += kTileStep) {
        painter.drawImage(QPoint(x, 0), tile, QRect(kEdge, 0, kTileStep, kEdge));
        painter.drawImage(QPoint(x, h - kEdge), tile, QRect(kEdge, 26, kTileStep, kEdge));
    }
    painter.drawImage(QPoint(0, 0), tile, QRect(0, 0, kEdge, kEdge));
    painter.drawImage(QPoint(w - kEdge, 0), tile, QRect(26, 0, kEdge, kEdge));
    painter.drawImage(QPoint(w - kEdge, h - kEdge), tile, QRect(26, 26, kEdge, kEdge));
    painter.drawImage(QPoint(0, h - kEdge), tile, QRect(0, 26, kEdge, kEdge));
    if (!m_logo.isNull())
        painter.drawImage(QPoint(3, kPanelTop), m_logo);
}

void LauncherWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && started() && !m_closing &&
        m_tools.RecordingWindowVisible())
        QTimer::singleShot(0, this, &LauncherWindow::MinimizeStartForm);
}

void LauncherWindow::keyReleaseEvent(QKeyEvent* event) {
    if (event->isAutoRepeat() || !started())
        return;
    if (event->key() == Qt::Key_F5)
        StartReal();
    else if (event->key() == Qt::Key_F9)
        TimerWindow();
}

void LauncherWindow::mouseMoveEvent(QMouseEvent* event) {
    DrawButtonsNormal();
    QWidget::mouseMoveEvent(event);
}

bool LauncherWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_title || watched == m_versionInfo) {
        // Only the mouse cases below may read the event as a mouse event.
        const auto mouse = [event] { return static_cast<QMouseEvent*>(event); };
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            if (mouse()->button() == Qt::LeftButton && !(watched == m_title && isMinimized())) {
                m_dragging = true;
                m_grab = mouse()->globalPosition().toPoint();
            }
            break;
        case QEvent::MouseMove:
            if (m_dragging) {
                const QPoint now = mouse()->globalPosition().toPoint();
                move(pos() + now - m_grab);
                m_grab = now;
                QCoreApplication::processEvents();
            }
            break;
        case QEvent::MouseButtonRelease:
            m_dragging = false;
            break;
        default:
            break;
        }
        return false;
    }
    if (event->type() == QEvent::MouseButtonRelease)
        for (int row = 0; row < RowCount; ++row)
            if (watched == m_bars[row] || watched == m_rowLabels[row] || watched == m_running[row]) {
                RowAction(row);
                return true;
            }
    return QWidget::eventFilter(watched, event);
}

void LauncherWindow::RowAction(int row) {
    switch (row) {
    case TimerRow:
        TimerWindow();
        break;
    case RecordingRow:
        StartReal();
        break;
    case TablesRow:
        Tables();
        break;
    }
}

void LauncherWindow::MinimizeStartForm() {
    SetTopmost(false);
    showMinimized();
}

void LauncherWindow::RestoreStartForm() {
    SetTopmost(true);
    showNormal();
    raise();
    activateWindow();
}

void LauncherWindow::TimerWindow() {
    RestoreStartForm();
    SetTopmost(false);
    m_tools.ShowTimerTable();
    RestoreStartForm();
}

void LauncherWindow::StartReal() {
    MinimizeStartForm();
    m_tools.StartOrResumeRecording();
}

void LauncherWindow::Tables() {
    MinimizeStartForm();
    m_tools.StartOrShowTabulor();
}

void LauncherWindow::UpdateIndicators() {
    const bool shown[RowCount] = {m_tools.TimerTableActive(), m_tools.RecordingLoaded(),
                                  m_tools.TabulorRunning()};
    for (int row = 0; row < RowCount; ++row) {
        m_running[row]->setVisible(shown[row]);
        m_bars[row]->setVisible(shown[row]);
        if (shown[row])
            m_bars[row]->lower();
    }
}

void LauncherWindow::ExitProgram() {
    m_closing = true;
    SetCaption(QString::fromLatin1(kClosingCaption));
    const bool cancelled = [this] {
        if (m_tools.RecordingLoaded()) {
            m_tools.ExitRecording();
            // Esc at the offer to save keeps the run, and the program with it.
            if (m_tools.RecordingLoaded())
                return true;
        }
        return !m_tools.ConfirmCloseTimerTable();
    }();
    if (cancelled) {
        // Back to normal work: the caption that Tabulor looks for, and keys for the recording if one is
        // still open. Without one, live keys would let the Enter that answered the question start a count.
        m_closing = false;
        SetCaption(QString::fromLatin1(kCaption));
        if (m_tools.RecordingLoaded())
            m_tools.SetKeysActive(true);
        return;
    }
    m_timer.stop();
    m_tools.ShutDown();
    m_shutDown = true;
    close();
    QCoreApplication::quit();
}

void LauncherWindow::closeEvent(QCloseEvent* event) {
    if (m_shutDown) {
        QWidget::closeEvent(event);
        return;
    }
    // Closed by the desktop: the same way out as the exit button.
    event->ignore();
    if (!m_closing)
        ExitProgram();
}
