/*
 * Qt-backed versions of the event pump, notifier and question box; each dialog call asks the
 * DialogOwner for its parent at the moment it is shown.
 */
#include "DialogServices.h"

#include "MessageBoxes.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QThread>

void QtEventPump::ProcessPendingEvents() {
    QCoreApplication::processEvents();
}

void QtEventPump::SleepMs(int milliseconds) {
    QThread::msleep(static_cast<unsigned long>(milliseconds));
}

MessageBoxNotifier::MessageBoxNotifier(const Skin& skin, DialogOwner owner)
    : m_skin(skin), m_owner(std::move(owner)) {}

void MessageBoxNotifier::ShowNotice(const QString& text, const QString& title) {
    ShowMessage(text, title, m_skin, m_owner());
}

void MessageBoxNotifier::ShowError(const QString& text, const QString& title) {
    // An empty title falls back to "Kestrelog".
    QMessageBox::warning(m_owner(), title.isEmpty() ? QStringLiteral("Kestrelog") : title, text);
}

SkinnedQuestionBox::SkinnedQuestionBox(LanguageFile& language, const Skin& skin, DialogOwner owner)
    : m_language(language), m_skin(skin), m_owner(std::move(owner)) {}

QuestionBox::Answer SkinnedQuestionBox::AskQuestion(const QString& text, Answer focus) {
    // The initial focus goes to button 2 for No and to button 1 otherwise; a return of 1 is Yes, 2
    // is No, and anything else is Escape.
    switch (::AskQuestion(text, focus == No ? 2 : 1, m_language, m_skin, m_owner())) {
    case 1:
        return Yes;
    case 2:
        return No;
    default:
        return Escape;
    }
}
