/*
 * Runs the work on a QThread built around a lambda that hands the job itself to the work as its
 * feedback. Progress is emitted as a signal at once. Messages and unreadable paths are stored in
 * order and passed on by ReplayReports after Finished.
 */
#include "BackgroundJob.h"

#include <QThread>

BackgroundJob::BackgroundJob(Work work, QObject* parent)
    : QObject(parent), m_thread(QThread::create([this, work = std::move(work)] { work(*this); })) {
    // Finished comes through this object's thread, after the work's last report.
    connect(m_thread, &QThread::finished, this, &BackgroundJob::Finished);
}

// Waiting before deleting keeps a running thread from being destroyed, so destroying the job
// blocks until the work returns.
BackgroundJob::~BackgroundJob() {
    m_thread->wait();
    delete m_thread;
}

void BackgroundJob::Start() {
    m_thread->start();
}

void BackgroundJob::ReplayReports(TabulorFeedback& feedback) const {
    for (const Report& report : m_reports) {
        if (report.unreadable)
            feedback.ReportUnreadable(report.text);
        else
            feedback.ShowMessage(report.text);
    }
}

void BackgroundJob::ShowProgress(double fraction) {
    Q_EMIT Progress(fraction);
}

void BackgroundJob::ClearProgress() {
    Q_EMIT Progress(0);
}

void BackgroundJob::ShowMessage(const QString& text) {
    m_reports.append({false, text});
}

void BackgroundJob::ReportUnreadable(const QString& path) {
    m_reports.append({true, path});
}
