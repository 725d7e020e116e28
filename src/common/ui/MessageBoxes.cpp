#include "MessageBoxes.h"

#include "Message.h"
#include "Question.h"

void ShowMessage(const QString& text, const QString& title, const Skin& skin, QWidget* parent) {
    Message box(skin, parent);
    box.setTexts(text, title);
    box.exec();
}

int AskQuestion(const QString& text, int defaultButton, LanguageFile& language, const Skin& skin,
                QWidget* parent) {
    Question box(language, skin, parent);
    box.setQuestion(text);
    box.markButton(defaultButton);
    return box.ask();
}
