#include "RecordScan.h"

#include "EventStats.h"
#include "FileSummary.h"
#include "OrderedFileJobs.h"
#include "RecordFilePass.h"
#include "RecordText.h"
#include "TabulorSession.h"

#include <QFileInfo>

#include <atomic>
#include <optional>

namespace {

// Rows of the recording, its comment lines aside; rowCount is that of its file.
void SetEventCount(RecordingEntry& r, int rowCount) {
    const int last = r.lastRow == -1 ? rowCount : r.lastRow;
    const int first = r.firstRow == 0 ? 1 : r.firstRow;
    r.eventCount = last - first + 1 - r.commentLines;
}

// What scanning one file found, to be added to the session in the order the files were named.
struct FileScan {
    RecordFilePass::Outcome outcome = RecordFilePass::Outcome::Missing;
    RecordingList recordings;
    std::optional<FileSummary> summary;
};

FileScan ScanFile(const QString& path, const QString& noCommentsText) {
    FileScan scan;
    RecordFilePass pass(path);
    pass.GatherSummary();
    pass.SetNoCommentsText(noCommentsText);
    scan.outcome = pass.Run([&scan](RecordingEntry& entry, const LoadedTable*) {
        scan.recordings.append(std::move(entry));
        return true;
    });
    // Kept only when the whole file was read and it did not change meanwhile.
    if (scan.outcome == RecordFilePass::Outcome::Read && pass.tableFound())
        scan.summary = pass.takeSummary();
    return scan;
}

void AddScan(TabulorSession& session, const QString& path, FileScan& scan) {
    session.recordings.append(std::move(scan.recordings));
    if (scan.summary)
        session.summaries.store(path, std::move(*scan.summary));
    else
        session.summaries.Forget(path);
}

} // namespace

void ScanRecordFile(TabulorSession& session, const QString& path) {
    FileScan scan = ScanFile(path, session.noCommentsText);
    AddScan(session, path, scan);
    // A file that does not exist is passed over without a word, as one that changed while it was
    // read: the watch reads it again.
    if (scan.outcome == RecordFilePass::Outcome::Unreadable)
        session.feedback->ReportUnreadable(path);
}

QList<FileNotRead> ScanRecordFiles(TabulorSession& session, const QStringList& paths) {
    std::vector<FileScan> scans(size_t(paths.size()));
    std::atomic<int> filesDone = 0;
    RunOrderedJobs(
        int(paths.size()),
        [&](int job, JobOutput&) {
            scans[size_t(job)] = ScanFile(paths[job], session.noCommentsText);
            ++filesDone;
        },
        [](QString&&) {}, [&] { session.feedback->ShowProgress(double(filesDone) / paths.size()); });
    QList<FileNotRead> notRead;
    for (qsizetype i = 0; i < paths.size(); ++i) {
        if (scans[size_t(i)].outcome != RecordFilePass::Outcome::Read)
            notRead.append({paths[i], scans[size_t(i)].outcome});
        AddScan(session, paths[i], scans[size_t(i)]);
    }
    session.feedback->ClearProgress();
    return notRead;
}

bool EnsureLoaded(TabulorSession& session, int recording) {
    RecordingEntry& r = session.recordings[recording];
    if (session.table.path() != r.path &&
        !LoadTable(session.table, r.path, session.feedback, *session.feedback))
        return false;
    session.table.ApplyRowRange(r);
    SetEventCount(r, session.table.rowCount());
    return true;
}

namespace {

// What EnsureLoaded does to the recording, worked out from its file's summary instead of loading the
// file. False when the summary cannot stand in for loading: the file changed since it was scanned,
// loading it would fail (with its message), or another state of it is the loaded table.
bool CountEventsFromSummary(TabulorSession& session, int recording) {
    RecordingEntry& r = session.recordings[recording];
    if (session.table.path() == r.path)
        return false;
    const FileSummary* summary = session.summaries.Current(r.path);
    if (!summary || !summary->hasTimeColumn)
        return false;
    ApplyRowRange(summary->resets, r);
    SetEventCount(r, summary->rowCount);
    return true;
}

} // namespace

void DropEmptyRecordings(TabulorSession& session) {
    // One pass that closes the gaps as it goes: removing entries one at a time would move the rest of
    // a 30,000-recording list for every empty recording.
    RecordingList& list = session.recordings;
    qsizetype kept = 0;
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (!CountEventsFromSummary(session, int(i)))
            EnsureLoaded(session, int(i));
        if (list[i].comments.isEmpty() && list[i].eventCount == 0)
            continue;
        if (kept != i)
            list[kept] = std::move(list[i]);
        ++kept;
    }
    list.resize(kept);
}

void RemoveRecording(TabulorSession& session, int recording) {
    session.recordings.removeAt(recording);
}

bool CheckFileVersion(const RecordingEntry& recording) {
    const QFileInfo info(recording.path);
    return !info.exists() || info.size() == recording.fileLength;
}

bool CheckFileList(TabulorSession& session) {
    RecordingList& list = session.recordings;
    bool rescanned = false;
    const qsizetype present = list.size();
    for (qsizetype i = 0; i < present; ++i) {
        if (IsBlank(list[i].displayName) || CheckFileVersion(list[i]))
            continue;
        const QString path = list[i].path;
        for (qsizetype j = i; j < list.size(); ++j) {
            if (list[j].path == path)
                list[j].displayName.clear();
        }
        ScanRecordFile(session, path);
        rescanned = true;
    }
    if (!rescanned)
        return false;
    list.removeIf([](const RecordingEntry& r) { return IsBlank(r.displayName); });
    session.table.Forget();
    DropEmptyRecordings(session);
    return true;
}

RecordingRows RowsOf(TabulorSession& session, int recording) {
    RecordingEntry& r = session.recordings[recording];
    session.table.ApplyRowRange(r);
    RecordingRows rows;
    rows.first = std::max(r.firstRow, 1);
    rows.last = r.lastRow == -1 ? session.table.rowCount() : std::min(r.lastRow, session.table.rowCount());
    rows.totalTime = r.totalTime;
    return rows;
}
