/*
 * Runs one pass over a record file with rows kept and hands each kept recording on, numbered from
 * 1.
 */
#include "ListedRecordings.h"

#include "RecordFilePass.h"

bool ReadListedRecordings(const QString& path,
                          const std::function<void(int number, const RecordingEntry& recording,
                                                   const LoadedTable& rows)>& onRecording) {
    RecordFilePass pass(path);
    pass.KeepRows();
    pass.SetNoCommentsText(QString());
    int number = 0;
    const RecordFilePass::Outcome outcome = pass.Run([&](RecordingEntry& recording, const LoadedTable* rows) {
        // Recordings with neither comments nor events are skipped without taking a number.
        if (recording.comments.isEmpty() && recording.eventCount == 0)
            return true;
        ++number;
        // A recording without rows still uses up its number.
        if (rows)
            onRecording(number, recording, *rows);
        return true;
    });
    return outcome == RecordFilePass::Outcome::Read && pass.hasTimeColumn();
}
