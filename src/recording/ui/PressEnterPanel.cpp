/*
 * Builds the between-animals panel from three centred labels and turns left-button releases on the
 * panel into clicked. resizeEvent stacks the comment just above the message in the middle and puts
 * the time limit near the bottom. The filter on each label decides what a release over that label
 * means and consumes it.
 */
#include "PressEnterPanel.h"

#include "RecordingFonts.h"
#include "WindowLanguage.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

PressEnterPanel::PressEnterPanel(QWidget* parent)
    : QWidget(parent), m_expInfo(new QLabel(this)), m_message(new QLabel(this)),
      m_timeLimit(new QLabel(this)) {
    setObjectName(QStringLiteral("frmPressAnyKey"));
    setAutoFillBackground(true);
    m_expInfo->setObjectName(QStringLiteral("ExpInfo"));
    m_message->setObjectName(QStringLiteral("PressAnyKeyLabel"));
    m_timeLimit->setObjectName(QStringLiteral("TimeLimitLabel"));
    SetTag(*m_message, QStringLiteral("0010"));
    m_message->setText(QStringLiteral("Чтобы начать эксперимент, нажмите клавишу Enter"));
    m_message->setWordWrap(true);
    // Read from a distance, with the eyes on the animal.
    QFont message = RecordingFont(15);
    message.setBold(true);
    m_message->setFont(message);
    m_expInfo->setFont(RecordingFont(13));
    m_timeLimit->setFont(RecordingFont(11));
    for (QLabel* label : {m_expInfo, m_message, m_timeLimit}) {
        label->setAlignment(Qt::AlignCenter);
        // Releases over any label go to eventFilter.
        label->installEventFilter(this);
    }
}

void PressEnterPanel::SetComment(const QString& comment) {
    m_expInfo->setText(comment);
}

void PressEnterPanel::SetTimeLimitText(const QString& text) {
    m_timeLimit->setText(text);
}

void PressEnterPanel::SetColours(const QColor& background, const QColor& message, const QColor& info) {
    // The background colour goes on the panel, and the two info labels share one text colour.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, background);
    setPalette(palette);
    auto colour = [](QLabel* label, const QColor& text) {
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, text);
        label->setPalette(p);
    };
    colour(m_message, message);
    colour(m_expInfo, info);
    colour(m_timeLimit, info);
}

void PressEnterPanel::resizeEvent(QResizeEvent*) {
    const int w = width();
    const int h = height();
    // Each height is a line plus 4 px; the message's height follows its wrapping at the width less
    // 8 px on each side.
    const int infoHeight = m_expInfo->fontMetrics().height() + 4;
    const int messageHeight = m_message->heightForWidth(w - 16) + 4;
    // The comment's bottom meets the message's top. For h 300, message 50 and info 24, the message
    // starts at 125 and the comment runs from 101 to 125.
    m_expInfo->setGeometry(0, (h - messageHeight - 2 * infoHeight) / 2, w, infoHeight);
    m_message->setGeometry(8, (h - messageHeight) / 2, w - 16, messageHeight);
    const int limitHeight = m_timeLimit->fontMetrics().height() + 4;
    // The limit line's bottom sits half its height above the panel's bottom.
    m_timeLimit->setGeometry(0, h - limitHeight * 3 / 2, w, limitHeight);
}

bool PressEnterPanel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // The time-limit line only informs; the comment and the request start the count as the panel does.
        if (watched != m_timeLimit)
            Q_EMIT clicked();
        // Every left release on a label is consumed, even on the time limit, so it never also
        // reaches mouseReleaseEvent and clicked fires at most once.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void PressEnterPanel::mouseReleaseEvent(QMouseEvent* event) {
    // Releases of other buttons are ignored.
    if (event->button() == Qt::LeftButton)
        Q_EMIT clicked();
}
