#pragma once

#include <QString>

// Messages for the user that the models raise and the windows show.
class Notifier {
public:
    virtual ~Notifier() = default;
    // A transient notice that closes itself ("Сохранено").
    virtual void ShowNotice(const QString& text, const QString& title) = 0;
    // A message box with an OK button that waits for the user.
    virtual void ShowError(const QString& text, const QString& title) = 0;
};
