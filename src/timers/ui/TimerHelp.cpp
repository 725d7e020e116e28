/*
 * Builds the help panel of the timer window. TimerHelpText joins the language file's help texts,
 * looked up by PlanHelpKey, into one string, or falls back to a built-in text. The constructor
 * puts that string in a word-wrapped label inside a frameless scroll area on a white palette, with
 * the checkbox and close button in a row below. Wheel events on the scroll area's viewport are
 * caught by eventFilter and passed to ScrollBy, so the text moves five single steps per wheel
 * notch instead of the scroll area's own amount.
 */
#include "TimerHelp.h"

#include "Lang.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

// For example, n = 3 gives "c_3PlanHelp".
QString PlanHelpKey(int n) {
    return QStringLiteral("c_%1PlanHelp").arg(n);
}

QString TimerHelpText(LanguageFile& language) {
    // An empty default, so a key the language file lacks comes back as an empty string.
    const auto text = [&](int n) { return language.Translate(PlanHelpKey(n), QString()); };
    // Only text 1 decides the fallback; once it exists, texts 2 to 10 are joined even if some of
    // them are empty.
    if (text(1).isEmpty())
        return QStringLiteral(
            "Строки таблицы - животные, столбцы - процедуры. Щёлкните по номеру животного, названию или "
            "интервалу столбца, чтобы изменить их (стрелка влево в первом столбце, стрелка вверх в первой "
            "строке).\r\n\r\nEnter или двойной щелчок запускает таймер выбранной ячейки, повторное нажатие "
            "ставит его на паузу. Цифры 1-9 делают то же для животных 1-9.\r\n\r\nDelete удаляет таймер "
            "ячейки, Alt+Delete - все таймеры. Esc или F9 сворачивает окно: таймеры продолжают работать.");
    QString help = text(1);
    // A single space goes before texts 6 and 9, so 5 and 6 and 8 and 9 read as one paragraph each;
    // every other text gets a blank line (CR LF twice) in front.
    for (int n = 2; n <= kPlanHelpTexts; ++n)
        help += (n == 6 || n == 9 ? QStringLiteral(" ") : QStringLiteral("\r\n\r\n")) + text(n);
    return help;
}

TimerHelp::TimerHelp(LanguageFile& language, QWidget* parent)
    : QWidget(parent), m_scroll(new QScrollArea(this)), m_text(new QLabel(this)),
      m_doNotShow(new QCheckBox(QStringLiteral("Не показывать это окно при старте"), this)) {
    setObjectName(QStringLiteral("HelpCont"));
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    setPalette(white);
    m_text->setObjectName(QStringLiteral("Label6"));
    m_text->setWordWrap(true);
    m_text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_text->setMargin(6);
    m_text->setText(TimerHelpText(language));
    m_scroll->setWidget(m_text);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // Wheel events reach the viewport, not the scroll area, so the filter sits there.
    m_scroll->viewport()->installEventFilter(this);
    m_doNotShow->setProperty("tag", QStringLiteral("1118"));
    auto* close = new QPushButton(QStringLiteral("Закрыть подсказку"), this);
    close->setObjectName(QStringLiteral("cmdCloseHelp"));
    close->setProperty("tag", QStringLiteral("1116"));
    // The button only emits the signal; hiding the panel is left to whoever receives it.
    connect(close, &QPushButton::clicked, this, &TimerHelp::CloseRequested);
    auto* controls = new QHBoxLayout;
    controls->addWidget(m_doNotShow);
    controls->addStretch(1);
    controls->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(m_scroll, 1);
    layout->addLayout(controls);
}

void TimerHelp::ScrollBy(int steps) {
    QScrollBar* bar = m_scroll->verticalScrollBar();
    // Positive steps scroll up. For example, one notch up with a single step of 20 lowers the
    // value by 5 × 1 × 20 = 100; setValue clamps the result to the bar's range.
    bar->setValue(bar->value() - 5 * steps * bar->singleStep());
}

QString TimerHelp::text() const {
    return m_text->text();
}

int TimerHelp::ScrollPosition() const {
    return m_scroll->verticalScrollBar()->value();
}

bool TimerHelp::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Wheel)
        return QWidget::eventFilter(watched, event);
    // Integer division by one notch of 120: a delta of 60 gives 0 steps.
    ScrollBy(static_cast<QWheelEvent*>(event)->angleDelta().y() / 120);
    // Consuming the event keeps the scroll area from scrolling a second time by its own amount.
    return true;
}
