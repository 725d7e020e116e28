#pragma once

#include <QString>

// What the Tabulor models tell the user while they work. The main window draws the progress strip,
// shows message boxes and lets pending window events run; the command line writes messages to stderr.
class TabulorFeedback {
public:
    virtual ~TabulorFeedback() = default;
    // A fraction from 0 to 1 of the running operation.
    virtual void ShowProgress(double fraction) = 0;
    virtual void ClearProgress() = 0;
    // A message box with an OK button.
    virtual void ShowMessage(const QString& text) = 0;
    // A record file that could not be read (it does not exist, cannot be opened or read, or changed
    // while it was read): "Не удалось открыть файл" and the path.
    virtual void ReportUnreadable(const QString& path) = 0;
};

// Feedback that goes nowhere.
class SilentFeedback final : public TabulorFeedback {
public:
    void ShowProgress(double) override {}
    void ClearProgress() override {}
    void ShowMessage(const QString&) override {}
    void ReportUnreadable(const QString&) override {}
};
