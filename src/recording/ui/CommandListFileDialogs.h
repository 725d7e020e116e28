#pragma once

#include "CommandListFiles.h"

class QWidget;

// The system's file dialogs for command-list files.
class CommandListFileDialogs final : public CommandListFileChooser {
public:
    // owner: the window the dialogs belong to when no modal window is open.
    explicit CommandListFileDialogs(QWidget* owner);
    QString ChooseCommandListToLoad(const QString& startFolder) override;
    QString ChooseCommandListToSave(const QString& startFolder) override;

private:
    static QString Filters();
    QWidget* Owner() const;

    QWidget* m_owner;
};
