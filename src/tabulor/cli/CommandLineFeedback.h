#pragma once

#include "TabulorFeedback.h"

#include <QSet>
#include <QString>

class QIODevice;

// What the table functions report, written to stderr: messages as lines, each file that could not be
// read named once. Progress has no place on a command line.
class CommandLineFeedback final : public TabulorFeedback {
public:
    explicit CommandLineFeedback(QIODevice& err) : m_err(err) {}
    void ShowProgress(double) override {}
    void ClearProgress() override {}
    void ShowMessage(const QString& text) override;
    void ReportUnreadable(const QString& path) override;
    bool anyUnreadable() const { return !m_unreadable.isEmpty(); }

private:
    QIODevice& m_err;
    QSet<QString> m_unreadable;
};
