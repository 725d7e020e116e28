/*
 * Thin wrappers that build a notice or question window on the stack, fill in its texts, and block
 * in its modal loop until it closes.
 */
#include "MessageBoxes.h"

#include "NoticeWindow.h"
#include "QuestionWindow.h"

void ShowMessage(const QString& text, const QString& title, const Skin& skin, QWidget* parent) {
    NoticeWindow box(skin, parent);
    box.SetTexts(text, title);
    box.exec();
}

int AskQuestion(const QString& text, int defaultButton, LanguageFile& language, const Skin& skin,
                QWidget* parent) {
    QuestionWindow box(language, skin, parent);
    box.SetQuestion(text);
    box.MarkButton(defaultButton);
    return box.Ask();
}
