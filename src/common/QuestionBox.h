#pragma once

#include <QString>

// The question box with "Да" and "Нет" that models ask through. The program shows its own skinned box;
// tests answer from a script.
class QuestionBox {
public:
    enum Answer { Yes, No, Escape };

    virtual ~QuestionBox() = default;
    // focus is the button the box opens on: Yes or No.
    virtual Answer AskQuestion(const QString& text, Answer focus) = 0;
};
