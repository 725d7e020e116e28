#pragma once

#include "TabulorFeedback.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class QThread;

// Work of the main window done on a thread of its own, so that the window keeps answering clicks and
// keys while it runs. Progress comes to the window as a signal; what the work reports (files that
// could not be read, messages) waits until it is over, as a message box belongs to the window's thread.
class BackgroundJob final : public QObject, private TabulorFeedback {
    Q_OBJECT
public:
    // The work gets the feedback to report through; it must touch nothing the window changes meanwhile.
    using Work = std::function<void(TabulorFeedback& feedback)>;
    BackgroundJob(Work work, QObject* parent);
    // Waits for the work to end.
    ~BackgroundJob() override;

    void Start();
    // After Finished: reports the work made, in the order it made them.
    void ReplayReports(TabulorFeedback& feedback) const;

Q_SIGNALS:
    void Progress(double fraction);
    void Finished();

private:
    void ShowProgress(double fraction) override;
    void ClearProgress() override;
    void ShowMessage(const QString& text) override;
    void ReportUnreadable(const QString& path) override;

    struct Report {
        bool unreadable;
        QString text;
    };
    QList<Report> m_reports;
    QThread* m_thread;
};
