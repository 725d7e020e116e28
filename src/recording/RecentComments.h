#pragma once

#include <QString>
#include <QStringList>

// The comments typed for earlier animals in this program run, oldest first, offered again by the
// comments dialog. Held in memory only.
class RecentComments {
public:
    const QStringList& entries() const { return m_entries; }
    // What the dialog's list shows: the entries that are not empty.
    QStringList ShownEntries() const;

    // Ok in the dialog: listEntries are what its list holds now (the user may have deleted some). A text
    // that is blank keeps the earlier entries as they were; any other text is added, even a repeat.
    void CommentAccepted(const QStringList& listEntries, const QString& text);

private:
    QStringList m_entries;
};
