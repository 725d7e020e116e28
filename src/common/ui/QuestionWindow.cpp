/*
 * Builds the yes/no box: a coloured band holding a large question mark and the word-wrapped
 * question, with two fixed-size buttons centred beneath it. Each button ends the modal loop with
 * its answer code, and Esc ends it on release. Tags on the buttons let the language file replace
 * their texts once the layout exists, and the skin colours are applied last. Callers set the
 * question and the focused button before Ask, which runs exec and turns every other result into
 * Escape.
 */
#include "QuestionWindow.h"

#include "Lang.h"
#include "Skin.h"
#include "WindowLanguage.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

void Paint(QWidget& widget, QPalette::ColorRole role, const QColor& colour) {
    QPalette p = widget.palette();
    p.setColor(role, colour);
    widget.setPalette(p);
}

QPushButton* AnswerButton(const QString& name, const QString& tag, const QString& text, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    SetTag(*button, tag);
    button->setAutoDefault(true);
    button->setFixedSize(96, 26);
    button->setFont(BoxFont(9, false));
    return button;
}

} // namespace

QuestionWindow::QuestionWindow(LanguageFile& language, const Skin& skin, QWidget* parent)
    : BoxWindow(6372, 1872, parent) {
    setObjectName(QStringLiteral("Question"));

    m_band = new QWidget(this);
    m_band->setObjectName(QStringLiteral("Shape2"));
    m_band->setAutoFillBackground(true);
    m_mark = new QLabel(QStringLiteral("?"), m_band);
    m_mark->setObjectName(QStringLiteral("Qlabel"));
    m_mark->setFont(BoxFont(36, true));
    m_mark->setAlignment(Qt::AlignCenter);
    m_question = new QLabel(QStringLiteral("Вопрос"), m_band);
    m_question->setObjectName(QStringLiteral("QuestionLabel"));
    m_question->setFont(BoxFont(10, true));
    m_question->setWordWrap(true);
    m_question->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    auto* bandLayout = new QHBoxLayout(m_band);
    bandLayout->setContentsMargins(8, 4, 12, 4);
    bandLayout->addWidget(m_mark);
    bandLayout->addWidget(m_question, 1);

    // The tags are the keys TranslateWindow looks up; a missing or empty entry leaves the Russian
    // text.
    m_yes = AnswerButton(QStringLiteral("cmdYes"), QStringLiteral("0003_Yes"), QStringLiteral("Да"), this);
    m_no = AnswerButton(QStringLiteral("cmdNo"), QStringLiteral("0004_No"), QStringLiteral("Нет"), this);
    m_yes->setDefault(true);
    // done(1) or done(2) ends exec with the answer code itself, so Ask returns it unchanged.
    connect(m_yes, &QPushButton::clicked, this, [this] { done(Yes); });
    connect(m_no, &QPushButton::clicked, this, [this] { done(No); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_yes);
    buttons->addSpacing(24);
    buttons->addWidget(m_no);
    buttons->addStretch();

    // The frame around the inner area is the window's own edge line.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 8);
    layout->setSpacing(8);
    layout->addWidget(m_band, 1);
    layout->addLayout(buttons);

    // This runs after every tagged child exists, because both calls find the controls with
    // findChildren at the moment they are called.
    ApplyCharset(*this, language);
    TranslateWindow(*this, language);

    SetBackground(skin.SkinColor(1));
    Paint(*m_band, QPalette::Window, skin.SkinColor(11));
    Paint(*m_question, QPalette::WindowText, skin.SkinColor(13));
    Paint(*m_mark, QPalette::WindowText, skin.SkinColor(13));
    for (QPushButton* button : {m_yes, m_no})
        Paint(*button, QPalette::Button, skin.SkinColor(2));
}

void QuestionWindow::SetQuestion(const QString& text) {
    m_question->setText(text);
}

QString QuestionWindow::QuestionText() const {
    return m_question->text();
}

void QuestionWindow::MarkButton(int defaultButton) {
    // Only 1 or 2 picks a button; any other value clears the mark, so showEvent falls back to
    // "Да".
    m_marked = defaultButton == Yes ? m_yes : defaultButton == No ? m_no : nullptr;
}

int QuestionWindow::Ask() {
    const int answer = exec();
    // exec returns 0 when the dialog is rejected or closed from the title bar, and that maps to
    // -1, the same as Esc.
    return answer == Yes || answer == No ? answer : Escape;
}

void QuestionWindow::showEvent(QShowEvent* event) {
    BoxWindow::showEvent(event);
    (m_marked ? m_marked : m_yes)->setFocus(Qt::ActiveWindowFocusReason);
}

void QuestionWindow::keyPressEvent(QKeyEvent* event) {
    // Esc answers when it is released, not when it goes down.
    if (event->key() == Qt::Key_Escape) {
        // Accepting keeps the press away from BoxWindow's key handling, so only the release
        // decides.
        event->accept();
        return;
    }
    BoxWindow::keyPressEvent(event);
}

void QuestionWindow::keyReleaseEvent(QKeyEvent* event) {
    // Auto-repeat releases are ignored, so holding Esc answers once, on the real release.
    if (event->key() == Qt::Key_Escape && !event->isAutoRepeat()) {
        done(Escape);
        return;
    }
    BoxWindow::keyReleaseEvent(event);
}
