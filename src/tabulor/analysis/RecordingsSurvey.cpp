/*
 * Surveys record files on several threads for the event kind each recording's rows show and the
 * longest recording, and lists the distinct files of a recording list. Each worker claims files
 * through one shared atomic index and fills only its own survey, and the calling thread works as a
 * worker too. The parts are merged only after every thread is joined.
 */
#include "RecordingsSurvey.h"

#include "EventStats.h"
#include "RecordFilePass.h"
#include "RecordingSets.h"
#include "Scoring.h"

#include <QThread>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

RecordingsSurvey SurveyFiles(const QStringList& paths) {
    // At least one worker and never more than one per file: 8 cores with 3 paths give 3 workers,
    // and an empty list gives 1.
    const int workers = std::clamp(QThread::idealThreadCount(), 1, std::max<int>(1, int(paths.size())));
    std::vector<RecordingsSurvey> found(size_t(workers), RecordingsSurvey{});
    std::atomic<qsizetype> next = 0;
    const auto work = [&](RecordingsSurvey& survey) {
        // next++ hands each file index to exactly one worker, and a worker stops once its claimed
        // index passes the last path.
        for (qsizetype f = next++; f < paths.size(); f = next++) {
            RecordFilePass pass(paths[f]);
            pass.KeepRows();
            pass.Run([&survey](RecordingEntry& r, const LoadedTable* rows) {
                // Recordings without rows, or with neither comments nor events, add nothing.
                if (rows && (!r.comments.isEmpty() || r.eventCount != 0)) {
                    const RecordingRows range{1, rows->rowCount(), r.totalTime};
                    survey.kinds.NoteRows(*rows, range);
                    // Only a recording without an "exit" line needs its rows looked at for its length.
                    const qint64 length =
                        r.totalTime > 0 ? Hundredths(r.totalTime) : SetsOf(*rows, range).length;
                    survey.longest = std::max(survey.longest, length);
                }
                return true;
            });
        }
    };
    std::vector<std::thread> threads;
    for (int w = 1; w < workers; ++w)
        threads.emplace_back(work, std::ref(found[size_t(w)]));
    // The calling thread takes the first share rather than waiting idle.
    work(found[0]);
    for (std::thread& thread : threads)
        thread.join();
    RecordingsSurvey survey;
    for (const RecordingsSurvey& part : found) {
        survey.kinds.Merge(part.kinds);
        survey.longest = std::max(survey.longest, part.longest);
    }
    return survey;
}

QStringList FilesOf(const RecordingList& recordings) {
    QStringList paths;
    for (const RecordingEntry& r : recordings) {
        // The linear contains keeps only the first sighting of each path, so list order is kept.
        if (!paths.contains(r.path))
            paths.append(r.path);
    }
    return paths;
}
