#pragma once

#include "EventPump.h"
#include "Notifier.h"
#include "QuestionBox.h"

#include <functional>

class LanguageFile;
class QWidget;
class Skin;

// The window that dialogs shown now belong to; null when none.
using DialogOwner = std::function<QWidget*()>;

// Pending events run through the Qt event loop.
class QtEventPump final : public EventPump {
public:
    void ProcessPendingEvents() override;
    void SleepMs(int milliseconds) override;
};

// Notices as the program's transient box ("Сохранено"), errors as a warning box with OK.
class MessageBoxNotifier final : public Notifier {
public:
    MessageBoxNotifier(const Skin& skin, DialogOwner owner);
    void ShowNotice(const QString& text, const QString& title) override;
    void ShowError(const QString& text, const QString& title) override;

private:
    const Skin& m_skin;
    DialogOwner m_owner;
};

// Questions in the program's skinned question box, its button texts from the language file.
class SkinnedQuestionBox final : public QuestionBox {
public:
    SkinnedQuestionBox(LanguageFile& language, const Skin& skin, DialogOwner owner);
    Answer AskQuestion(const QString& text, Answer focus) override;

private:
    LanguageFile& m_language;
    const Skin& m_skin;
    DialogOwner m_owner;
};
