#pragma once

#include "ByteTextMap.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <string_view>

struct EventEntry;
struct TabulorSession;

// Labels found in event columns, in the order found, each once (letter case counts).
class EventLabels {
public:
    const QStringList& labels() const { return m_labels; }
    // Adds the label of these event-cell bytes unless it is blank or already there.
    void AddCell(std::string_view rawCell);

private:
    QStringList m_labels;
    ByteTextMap m_seenCells; // bytes as read
    QSet<QString> m_seenLabels;
};

// Blank once cut at its first NUL and stripped of trailing blanks.
bool IsBlankBeforeNul(QByteArrayView line);
// The first of the line's first five fields that reads "event" (letter case aside); 0 when none does.
int EventColumnOfHeader(QByteArrayView line);

// The event list's entry of a label of the files: display name and code cut from it.
EventEntry EventOfLabel(const QString& label);
// Adds the new labels of one record file's event column; files that are not record files, or whose
// first five columns have no "event", add nothing.
void EventsOfFile(const QString& path, EventLabels& labels);
// Rebuilds the event list from the files of the listed recordings; every entry is selected. Files still
// as they were scanned are not read again.
void EventsFromRecordings(TabulorSession& session);
// Rebuilds the event list from a command-list file: code from `name`, display name from `comment`.
void EventsFromKeyFile(TabulorSession& session, const QString& path);
