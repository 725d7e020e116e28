#pragma once

#include <QString>

#include <functional>

class LoadedTable;
struct RecordingEntry;

// Reads a record file for the analyses: the recordings a list keeps (with comments or events), numbered
// from 1 within the file, each handed on with its rows. True when the file was read whole and has a time
// column.
bool ReadListedRecordings(const QString& path,
                          const std::function<void(int number, const RecordingEntry& recording,
                                                   const LoadedTable& rows)>& onRecording);
