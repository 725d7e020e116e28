/*
 * Writes feedback lines to the error device, naming each unreadable path only once however often
 * it is reported.
 */
#include "CommandLineFeedback.h"

#include <QIODevice>

void CommandLineFeedback::ShowMessage(const QString& text) {
    m_err.write((text + u'\n').toUtf8());
}

void CommandLineFeedback::ReportUnreadable(const QString& path) {
    if (m_unreadable.contains(path))
        return;
    m_unreadable.insert(path);
    m_err.write(QStringLiteral("tabulor: cannot read %1\n").arg(path).toUtf8());
}
