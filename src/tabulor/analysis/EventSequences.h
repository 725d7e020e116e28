#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class TabulorFeedback;

// One recording's events in the order they were pressed, as numbers into EventSequences::names.
struct RecordingSequence {
    QString file;
    int number = 0; // within its file, counted as the occurrence list counts them
    QString comment;
    qint64 startLine = 1; // the line of its "Reset" line, as the records list knows it
    std::vector<int> events;
};

struct EventSequences {
    QStringList names; // as first written in the files
    std::vector<RecordingSequence> recordings;
};

// The press order of each recording: point and held events by their rows, toggles by their "ON" rows;
// "OFF" rows, angles and comments are left out. Rows pressed at the same time keep their order in the
// file. events: lower-case names to keep, which become the names in that order (named as given when no
// file has them); all events in the order they first appear when empty. Only recordings with a kept
// event are listed. Files are read on every core, each once; unreadable ones are reported to feedback
// and add nothing.
EventSequences ReadEventSequences(const QStringList& paths, const QStringList& events,
                                  TabulorFeedback& feedback);

// The same reading for those who keep less than whole sequences, so that memory stays flat however many
// files there are. Each recording with a kept event goes to onRecording on its file's worker, its events
// numbered as that file alone first has them (one file's recordings in their order, on one thread); once
// a file is read, onFileRead runs on the calling thread, file after file, with the number across the
// files of each of that file's events. Only a few files are read ahead of the one taken. Returns the
// names of the events across the files, as ReadEventSequences names them.
QStringList
ReadEventsFileByFile(const QStringList& paths, const QStringList& events, TabulorFeedback& feedback,
                     const std::function<void(int file, RecordingSequence&& recording)>& onRecording,
                     const std::function<void(int file, const std::vector<int>& numbers)>& onFileRead);

// The recordings chosen, with only the events they have, in the same order.
EventSequences ChosenRecordings(const EventSequences& all,
                                const std::function<bool(const RecordingSequence&)>& chosen);
