#pragma once

#include <QString>

// The modal dialogs a recording run asks, with their numeric answers. The windows implement them with
// QDialog::exec(); tests answer from a script.
class RunDialogs {
public:
    enum ChooserResult { Chosen = 1, ChooserCancelled = -1 };
    enum CommentsResult { CommentsOk = 11, CommentsCancel = 0, SaveAndEnd = -1 };
    enum Answer { Yes = 1, No = 2, Escape = -1 };

    virtual ~RunDialogs() = default;
    // The command-list chooser; on Chosen the chosen list has been loaded into the current list.
    virtual int chooseCommandList() = 0;
    // The comments dialog for the next animal; the save-and-end button is offered only while unsaved.
    // On CommentsOk, comment holds the text typed.
    virtual int askComments(bool unsaved, QString& comment) = 0;
    // The question box; defaultButton 1 puts the focus on "Да", 2 on "Нет".
    virtual int askQuestion(const QString& text, int defaultButton) = 0;
    // The save dialog for a record file ("Сохранить результаты"); empty when cancelled.
    virtual QString chooseRecordFile(const QString& defaultName, const QString& startFolder) = 0;
};
