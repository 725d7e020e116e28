#pragma once

#include <QString>
#include <QStringList>

struct RecordingEntry;
struct RecordingRows;
struct TabulorSession;

// Reading side of the recordings list. Recording numbers here are list indexes, from 0.

// Appends the recordings of one record file; a file that does not exist adds nothing, one that cannot
// be read is reported.
void ScanRecordFile(TabulorSession& session, const QString& path);
// The same for many files, read on every core and added in the order given; progress goes to the
// session's feedback. Returns the files that could not be read whole (missing ones among them).
QStringList ScanRecordFiles(TabulorSession& session, const QStringList& paths);
// Loads the recording's file unless it is the loaded one and sets its row range and event count.
// False when the file cannot be loaded.
bool EnsureLoaded(TabulorSession& session, int recording);
// Removes every recording that has neither comments nor events.
void DropEmptyRecordings(TabulorSession& session);
void RemoveRecording(TabulorSession& session, int recording);
// Re-scans the files whose length changed since they were scanned; their recordings move to the end
// of the list. True when anything was re-scanned (the window then refreshes what it shows).
bool CheckFileList(TabulorSession& session);
// True while the file has the length remembered for the recording, or cannot be looked at.
bool CheckFileVersion(const RecordingEntry& recording);
// The recording's rows in the loaded table, which must be its file's.
RecordingRows RowsOf(TabulorSession& session, int recording);
