#pragma once

#include "EventSequences.h"
#include "TransitionTable.h"

#include <QStringList>

#include <vector>

class TabulorFeedback;

// How the transitions are counted and shown.
struct TransitionOptions {
    int lag = 1;
    bool noRepeats = false;
    bool perRecording = false; // one block per recording instead of one for all
};

// One block of the table as counted, before the model is fitted: all the recordings, or one of them.
struct CountedBlock {
    // The heading's cells after "transitions": "all recordings" and their number, or the file, number
    // and comment of the one recording.
    QStringList scope;
    TransitionCounter counter;
};

// What the table needs of the recordings: their events and the blocks, each over all those events.
struct TransitionCounts {
    QStringList names;
    std::vector<CountedBlock> blocks;
};

// Adds recordings up one at a time, keeping only what the blocks need: the summed counts, or one table
// per recording.
class TransitionTally {
public:
    explicit TransitionTally(const TransitionOptions& options);
    // A recording's sequence, numbered as the tally numbers its events.
    void Add(const RecordingSequence& recording);
    // A recording counted on its own, its event e being event numbers[e] of the tally.
    void Add(QStringList scope, const TransitionCounter& counted, const std::vector<int>& numbers);
    // The blocks, all as wide as names.
    TransitionCounts Finish(QStringList names) &&;

private:
    TransitionCounter NewCounter() const;

    TransitionOptions m_options;
    qsizetype m_recordings = 0;
    TransitionCounter m_all;
    std::vector<CountedBlock> m_each;
};

// The counts of sequences already read, as the window holds them.
TransitionCounts CountTransitions(const EventSequences& sequences, const TransitionOptions& options);

// Reads the files as ReadEventSequences does, counting each recording on its file's worker, so that only
// the counts are kept.
TransitionCounts ReadTransitionCounts(const QStringList& paths, const QStringList& events,
                                      const TransitionOptions& options, TabulorFeedback& feedback);
