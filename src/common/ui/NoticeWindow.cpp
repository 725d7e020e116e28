/*
 * Builds the self-closing notice: two centred labels, a title and a message, on the skin's first
 * swatch colour, with a single-shot precise timer. Showing the window starts an elapsed-time count
 * and the timer; each timeout checks the count and either rearms the timer for the remainder or
 * accepts the dialog. Key presses are swallowed, so only the timer ends it.
 */
#include "NoticeWindow.h"

#include "Skin.h"

#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace {

QLabel* BoxLabel(const QString& text, const QColor& colour, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(BoxFont(11.4, true));
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
    return label;
}

} // namespace

NoticeWindow::NoticeWindow(const Skin& skin, QWidget* parent) : BoxWindow(5556, 948, parent) {
    setObjectName(QStringLiteral("Message"));
    SetBackground(skin.SkinColor(1));
    m_title = BoxLabel(QStringLiteral("Kestrelog"), QColor(0xD8, 0xD8, 0xD8), this);
    m_title->setObjectName(QStringLiteral("MessageTitle"));
    m_text = BoxLabel(QString(), Qt::white, this);
    m_text->setObjectName(QStringLiteral("MessageText"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 4);
    layout->setSpacing(0);
    layout->addWidget(m_title);
    layout->addWidget(m_text);

    m_closer.setSingleShot(true);
    m_closer.setTimerType(Qt::PreciseTimer);
    connect(&m_closer, &QTimer::timeout, this, &NoticeWindow::CloseWhenDue);
}

void NoticeWindow::SetTexts(const QString& text, const QString& title) {
    m_text->setText(text);
    // An empty title keeps the "Kestrelog" text the constructor set.
    if (!title.isEmpty())
        m_title->setText(title);
}

QString NoticeWindow::TitleText() const {
    return m_title->text();
}

QString NoticeWindow::messageText() const {
    return m_text->text();
}

void NoticeWindow::showEvent(QShowEvent* event) {
    BoxWindow::showEvent(event);
    // Counted from the moment it is shown, not from its activation: a window that never gets the focus
    // (no window manager) still closes.
    m_shown.start();
    m_closer.start(kDisplayMs + 1);
}

void NoticeWindow::CloseWhenDue() {
    // The timer may fire a little early: with 700 ms due and 695 elapsed, left is 5 and the timer
    // is rearmed for 6 ms, so accept runs only once more than 700 ms have passed.
    const qint64 left = kDisplayMs - m_shown.elapsed();
    if (left >= 0) {
        m_closer.start(int(left) + 1);
        return;
    }
    accept();
}

void NoticeWindow::keyPressEvent(QKeyEvent* event) {
    // Esc would close a dialog early; the notice stays its time.
    event->accept();
}
