#include "RecordScan.h"

#include "EventStats.h"
#include "FileSummary.h"
#include "Paths.h"
#include "RecordLines.h"
#include "RecordText.h"
#include "TabulorSession.h"
#include "TabulorTexts.h"

#include <QFile>
#include <QFileInfo>

namespace {

QString FieldText(QByteArrayView line, int n) {
    return FromDosCyrillicT(TabField(line, n));
}

QString DisplayNameOf(const QString& text) {
    return text.left(RecordingEntry::kDisplayNameLength);
}

// "[m:ss, text, text]" for a "comm" line.
QString CommentLineText(QByteArrayView line) {
    QString text = u'[' + FormatRecordTime(float(NumberValue(TabField(line, 3)))) + u',';
    for (int n = 4; n <= 6; ++n) {
        const QString field = TrimmedBlanks(FieldText(line, n));
        if (!field.isEmpty())
            text += u' ' + field;
    }
    return text + u']';
}

// Rows of the recording, its comment lines aside; rowCount is that of its file.
void SetEventCount(RecordingEntry& r, int rowCount) {
    const int last = r.lastRow == -1 ? rowCount : r.lastRow;
    const int first = r.firstRow == 0 ? 1 : r.firstRow;
    r.eventCount = last - first + 1 - r.commentLines;
}

} // namespace

void ScanRecordFile(TabulorSession& session, const QString& path) {
    if (!QFileInfo::exists(path))
        return;
    const auto reportFailure = [&] {
        session.feedback->showMessage(TabulorTexts::CantOpenFile.toString() + u'\n' + path);
    };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        reportFailure();
        return;
    }
    const qint64 fileLength = file.size();
    const FileStamp stampBefore = StampOf(file.handle());
    FileSummaryBuilder summary;
    RecordLineReader lines(&file);
    QString headerComments;
    QString openedFile;
    qsizetype current = -1; // index of the file's current recording
    QByteArrayView line;
    if (ReadToTable(lines, &headerComments) && lines.next(line)) {
        do {
            summary.addLine(line, lines.lineNumber());
            const LineKind kind = KindOfLine(line);
            if (kind == LineKind::Comm) {
                if (current >= 0) {
                    RecordingEntry& r = session.recordings[current];
                    ++r.commentLines;
                    // Trimmed and appended in place: a recording may have thousands of comment lines.
                    while (r.comments.endsWith(u' '))
                        r.comments.chop(1);
                    r.comments += u' ' + CommentLineText(line);
                }
            } else if (kind == LineKind::Open) {
                openedFile = FieldText(line, 5);
            } else if (kind == LineKind::Exit) {
                if (current >= 0)
                    session.recordings[current].totalTime = float(NumberValue(TabField(line, 3)));
            } else if (kind == LineKind::Reset) {
                if (current >= 0)
                    session.recordings[current].endLine = lines.lineNumber();
                RecordingEntry entry;
                entry.path = path;
                for (int n = 4; n <= 6; ++n)
                    entry.comments += TrimmedBlanks(FieldText(line, n));
                entry.startLine = lines.lineNumber();
                entry.fileLength = fileLength;
                entry.openedFile = openedFile;
                entry.displayName = DisplayNameOf(
                    QStringLiteral("- ") +
                    (IsBlank(entry.comments) ? TabulorTexts::NoComments.toString() : entry.comments));
                session.recordings.append(std::move(entry));
                current = session.recordings.size() - 1;
            }
        } while (lines.next(line));
        if (current < 0 && !lines.failed()) {
            RecordingEntry entry;
            entry.path = path;
            entry.firstRow = 1;
            entry.fileLength = fileLength;
            entry.displayName = DisplayNameOf(IsBlank(headerComments) ? FileNameOf(path) : headerComments);
            session.recordings.append(std::move(entry));
        }
        // Kept only when the whole file was read and it did not change meanwhile.
        const FileStamp stampAfter = StampOf(file.handle());
        if (!lines.failed() && stampAfter.size >= 0 && stampAfter == stampBefore)
            session.summaries.store(path, summary.take(stampAfter));
        else
            session.summaries.forget(path);
    }
    if (lines.failed())
        reportFailure();
}

bool EnsureLoaded(TabulorSession& session, int recording) {
    RecordingEntry& r = session.recordings[recording];
    if (session.table.path() != r.path &&
        !LoadTable(session.table, r.path, session.reportsPerRecording ? nullptr : session.feedback,
                   *session.feedback))
        return false;
    session.table.applyRowRange(r);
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
    const FileSummary* summary = session.summaries.current(r.path);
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
    session.table.forget();
    DropEmptyRecordings(session);
    return true;
}

RecordingRows RowsOf(TabulorSession& session, int recording) {
    RecordingEntry& r = session.recordings[recording];
    session.table.applyRowRange(r);
    RecordingRows rows;
    rows.first = std::max(r.firstRow, 1);
    rows.last = r.lastRow == -1 ? session.table.rowCount() : std::min(r.lastRow, session.table.rowCount());
    rows.totalTime = r.totalTime;
    return rows;
}
