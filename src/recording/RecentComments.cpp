/*
 * Keeps this run's comments in memory: an accepted non-blank comment replaces them with the
 * dialog's list plus the new text, and empty entries are left out when shown.
 */
#include "RecentComments.h"

#include "Paths.h"

QStringList RecentComments::ShownEntries() const {
    QStringList shown;
    for (const QString& entry : m_entries)
        if (!entry.isEmpty())
            shown << entry;
    return shown;
}

void RecentComments::CommentAccepted(const QStringList& listEntries, const QString& text) {
    if (TrimmedRight(text).isEmpty())
        return;
    m_entries = listEntries;
    m_entries << text;
}
