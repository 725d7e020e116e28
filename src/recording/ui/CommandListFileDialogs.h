#pragma once

#include "CommandListFiles.h"

class QWidget;

// The system's file dialogs for command-list files.
class CommandListFileDialogs final : public CommandListFileChooser {
public:
    explicit CommandListFileDialogs(QWidget* owner);
    QString chooseCommandListToLoad(const QString& startFolder) override;
    QString chooseCommandListToSave(const QString& startFolder) override;

private:
    static QString filters();

    QWidget* m_owner;
};
