#pragma once

#include <QString>

// The program's question box as the timer table asks it.
class QuestionBox {
public:
    enum Answer { Yes = 1, No = 2, Escape = -1 };
    virtual ~QuestionBox() = default;
    // defaultButton 1 puts the focus on "Да", 2 on "Нет"; returns an Answer.
    virtual int AskQuestion(const QString& text, int defaultButton) = 0;
};
