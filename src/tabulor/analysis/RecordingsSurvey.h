#pragma once

#include "EventKinds.h"
#include "RecordingEntry.h"

#include <QStringList>

// What the exact time sets need to know of all recordings before the first is computed: each event's
// kind, and the longest recording (for time bins over whole recordings).
struct RecordingsSurvey {
    EventKinds kinds;
    qint64 longest = 0; // the largest T, hundredths of a second
};

// The recordings of the files that a list would keep (those with comments or events), each file read
// once, files on every core. Files that cannot be read add nothing; the table reports them.
RecordingsSurvey SurveyFiles(const QStringList& paths);

// The files the recordings come from, each once, in list order.
QStringList FilesOf(const RecordingList& recordings);
