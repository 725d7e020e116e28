#pragma once

#include "QuestionBox.h"

#include <QString>

// The modal dialogs a recording run asks, with their answers. The windows implement them with
// QDialog::exec(); tests answer from a script. The question box is the program's QuestionBox.
class RunDialogs : public QuestionBox {
public:
    enum ChooserResult { Chosen, ChooserCancelled };
    enum CommentsResult { CommentsOk, CommentsCancel, SaveAndEnd };

    // The command-list chooser; on Chosen the chosen list has been loaded into the current list.
    virtual ChooserResult ChooseCommandList() = 0;
    // The comments dialog for the next animal; the save-and-end button is offered only while unsaved.
    // On CommentsOk, comment holds the text typed.
    virtual CommentsResult AskComments(bool unsaved, QString& comment) = 0;
    // The save dialog for a record file ("Сохранить результаты"); empty when cancelled.
    virtual QString ChooseRecordFile(const QString& defaultName, const QString& startFolder) = 0;
};
