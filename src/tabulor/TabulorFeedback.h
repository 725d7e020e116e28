#pragma once

#include <QString>

// What the Tabulor models tell the user while they work. The main window draws the progress strip,
// shows message boxes and lets pending window events run; the command line writes messages to stderr.
class TabulorFeedback {
public:
    virtual ~TabulorFeedback() = default;
    // A fraction from 0 to 1 of the running operation.
    virtual void showProgress(double fraction) = 0;
    virtual void clearProgress() = 0;
    // A message box with an OK button.
    virtual void showMessage(const QString& text) = 0;
    // A record file that could not be read (it does not exist, cannot be opened or read, or changed
    // while it was read): "Не удалось открыть файл" and the path.
    virtual void reportUnreadable(const QString& path) = 0;
};

// Feedback that goes nowhere.
class SilentFeedback final : public TabulorFeedback {
public:
    void showProgress(double) override {}
    void clearProgress() override {}
    void showMessage(const QString&) override {}
    void reportUnreadable(const QString&) override {}
};
