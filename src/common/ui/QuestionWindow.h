#pragma once

#include "BoxWindow.h"

class LanguageFile;
class QLabel;
class QPushButton;
class Skin;

// A yes/no question. The answer is 1 for "Да", 2 for "Нет" and -1 for Esc (also when the window is
// closed any other way). Enter answers for the button that has the focus; "Да" is the default button.
class QuestionWindow : public BoxWindow {
    Q_OBJECT
public:
    enum Answer { Yes = 1, No = 2, Escape = -1 };

    QuestionWindow(LanguageFile& language, const Skin& skin, QWidget* parent = nullptr);

    void SetQuestion(const QString& text);
    // 1 puts the focus on "Да", 2 on "Нет"; any other value leaves it where the window puts it first.
    void MarkButton(int defaultButton);

    QPushButton* yesButton() const { return m_yes; }
    QPushButton* noButton() const { return m_no; }
    QString QuestionText() const;

    // Shows the box modally and returns the answer.
    int Ask();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    QWidget* m_band;
    QLabel* m_mark;
    QLabel* m_question;
    QPushButton* m_yes;
    QPushButton* m_no;
    QPushButton* m_marked = nullptr;
};
