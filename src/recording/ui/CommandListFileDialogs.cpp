#include "CommandListFileDialogs.h"

#include <QFileDialog>

CommandListFileDialogs::CommandListFileDialogs(QWidget* owner) : m_owner(owner) {}

QString CommandListFileDialogs::filters() {
    // "*.*" would hide the names without a dot on Linux.
    return QStringLiteral("Kestrelog key file (*.key);;Все файлы (*)");
}

QString CommandListFileDialogs::chooseCommandListToLoad(const QString& startFolder) {
    return QFileDialog::getOpenFileName(m_owner, QStringLiteral("Загрузить список клавиш"), startFolder,
                                        filters());
}

QString CommandListFileDialogs::chooseCommandListToSave(const QString& startFolder) {
    // The save path asks nothing about an existing file: lists are overwritten key by key.
    return QFileDialog::getSaveFileName(m_owner, QStringLiteral("Сохранить список клавиш"), startFolder,
                                        filters(), nullptr, QFileDialog::DontConfirmOverwrite);
}
