/*
 * Tallies transition counters over recordings. All recordings can go into one pooled block, or
 * each recording gets its own block scoped by file, number and comment. TransitionTally takes
 * recordings either as whole sequences or as counters already filled, together with their event
 * numbers. Finish is called once, on an rvalue, and hands over the blocks widened to the final
 * count of event names. ReadTransitionCounts counts each recording in the reading callback and
 * passes the counters to the tally only in the per-file callback.
 */
#include "TransitionCounts.h"

#include <utility>

namespace {

QStringList RecordingScope(const RecordingSequence& recording) {
    return {recording.file, QString::number(recording.number), recording.comment};
}

} // namespace

TransitionTally::TransitionTally(const TransitionOptions& options)
    : m_options(options), m_all(NewCounter()) {}

TransitionCounter TransitionTally::NewCounter() const {
    return TransitionCounter(0, m_options.lag, m_options.noRepeats);
}

void TransitionTally::Add(const RecordingSequence& recording) {
    // Recordings are counted in both modes, and the pooled block's scope shows this count.
    ++m_recordings;
    if (!m_options.perRecording)
        return m_all.Add(recording.events);
    m_each.push_back({RecordingScope(recording), NewCounter()});
    m_each.back().counter.Add(recording.events);
}

void TransitionTally::Add(QStringList scope, const TransitionCounter& counted,
                          const std::vector<int>& numbers) {
    ++m_recordings;
    if (!m_options.perRecording)
        return m_all.Add(counted, numbers);
    m_each.push_back({std::move(scope), NewCounter()});
    m_each.back().counter.Add(counted, numbers);
}

TransitionCounts TransitionTally::Finish(QStringList names) && {
    // k is taken before names move into counts, and every block is widened to it so all share one
    // size.
    const int k = int(names.size());
    TransitionCounts counts{std::move(names), {}};
    if (m_options.perRecording) {
        counts.blocks = std::move(m_each);
    } else {
        counts.blocks.push_back(
            {{QStringLiteral("all recordings"), QString::number(m_recordings)}, std::move(m_all)});
    }
    for (CountedBlock& block : counts.blocks)
        block.counter.Widen(k);
    return counts;
}

TransitionCounts CountTransitions(const EventSequences& sequences, const TransitionOptions& options) {
    TransitionTally tally(options);
    for (const RecordingSequence& recording : sequences.recordings)
        tally.Add(recording);
    return std::move(tally).Finish(sequences.names);
}

TransitionCounts ReadTransitionCounts(const QStringList& paths, const QStringList& events,
                                      const TransitionOptions& options, TabulorFeedback& feedback) {
    TransitionTally tally(options);
    // Each worker fills only its own file's place; the calling thread empties it in turn.
    std::vector<std::vector<CountedBlock>> files(size_t(paths.size()));
    QStringList names = ReadEventsFileByFile(
        paths, events, feedback,
        [&](int file, RecordingSequence&& recording) {
            CountedBlock counted{RecordingScope(recording),
                                 TransitionCounter(0, options.lag, options.noRepeats)};
            counted.counter.Add(recording.events);
            files[size_t(file)].push_back(std::move(counted));
        },
        [&](int file, const std::vector<int>& numbers) {
            for (CountedBlock& counted : files[size_t(file)])
                tally.Add(std::move(counted.scope), counted.counter, numbers);
            // The slot is emptied to free the counters once they are added.
            files[size_t(file)] = {};
        });
    return std::move(tally).Finish(std::move(names));
}
