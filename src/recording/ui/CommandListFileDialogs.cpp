#include "CommandListFileDialogs.h"

#include <QApplication>
#include <QFileDialog>

CommandListFileDialogs::CommandListFileDialogs(QWidget* owner) : m_owner(owner) {}

QWidget* CommandListFileDialogs::Owner() const {
    // The dialogs are opened from the editor, a modal window over a minimised launcher: owned by the
    // launcher they would open beneath the editor.
    QWidget* modal = QApplication::activeModalWidget();
    return modal ? modal : m_owner;
}

QString CommandListFileDialogs::Filters() {
    // "*.*" would hide the names without a dot on Linux.
    return QStringLiteral("Kestrelog key file (*.key);;Все файлы (*)");
}

QString CommandListFileDialogs::ChooseCommandListToLoad(const QString& startFolder) {
    return QFileDialog::getOpenFileName(Owner(), QStringLiteral("Загрузить список клавиш"), startFolder,
                                        Filters());
}

QString CommandListFileDialogs::ChooseCommandListToSave(const QString& startFolder) {
    // The save path asks nothing about an existing file: lists are overwritten key by key.
    return QFileDialog::getSaveFileName(Owner(), QStringLiteral("Сохранить список клавиш"), startFolder,
                                        Filters(), nullptr, QFileDialog::DontConfirmOverwrite);
}
