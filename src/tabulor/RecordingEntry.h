#pragma once

#include <QList>
#include <QString>

// One recording (one animal) of a record file.
struct RecordingEntry {
    static constexpr int kDisplayNameLength = 120;

    int firstRow = 0;     // first row in the loaded table of its file; 0 until loaded once, read as 1
    int lastRow = -1;     // last row; -1 means up to the last row of the file
    int eventCount = 0;   // rows minus comment lines, set by EnsureLoaded
    float totalTime = 0;  // time of the recording's "exit" line, 0 without one
    int commentLines = 0; // "comm" lines of the recording
    qint64 startLine = 1; // line of the "reset" line that begins it (1 without "reset" lines)
    qint64 endLine = 0;   // line of the "reset" line that ends it; 0 for the last one of a file
    QString path;         // full path of the record file
    QString comments;
    QString resetComment;  // the comment of its "reset" line alone, without the comment lines
    QString openedFile;    // video file of the last "open" line before the recording began
    QString displayName;   // at most kDisplayNameLength characters; blank marks an entry to drop
    qint64 fileLength = 0; // bytes when scanned
};

using RecordingList = QList<RecordingEntry>;
