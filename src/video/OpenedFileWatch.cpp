/*
 * Reports each newly seen player path once through take. A repeat changes nothing, and Forget
 * makes the next path count as new.
 */
#include "OpenedFileWatch.h"

void OpenedFileWatch::Seen(const QString& path) {
    if (path == m_previous)
        return;
    m_previous = path;
    if (!path.isEmpty() && !path.startsWith(QLatin1String("Media Player Classic")))
        m_opened = path;
}

QString OpenedFileWatch::take() {
    return std::exchange(m_opened, QString());
}

void OpenedFileWatch::Forget() {
    m_previous.clear();
    m_opened.clear();
}
