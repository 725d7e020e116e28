#include "RecordFilePass.h"

#include "Paths.h"
#include "RecordLines.h"
#include "RecordText.h"
#include "TabulorTexts.h"

#include <QFile>
#include <QFileInfo>

#include <optional>

namespace {

QString FieldText(QByteArrayView line, int n) {
    return FromDosCyrillicT(TabField(line, n));
}

QString DisplayNameOf(const QString& text) {
    return text.left(RecordingEntry::kDisplayNameLength);
}

// Appends " [m:ss, text, text]" for a "comm" line. Written straight into the recording's comments, which
// grow by doubling, rather than through a text of its own that grows with every field.
void AppendCommentLineText(QString& comments, QByteArrayView line) {
    comments += u" [";
    comments += FormatRecordTime(float(NumberValue(TabField(line, 3))));
    comments += u',';
    for (int n = 4; n <= 6; ++n) {
        const QString field = TrimmedBlanks(FieldText(line, n));
        if (!field.isEmpty()) {
            comments += u' ';
            comments += field;
        }
    }
    comments += u']';
}

} // namespace

RecordFilePass::RecordFilePass(const QString& path)
    : m_path(path), m_noComments(TabulorTexts::NoComments.toString()) {}

RecordFilePass::Outcome RecordFilePass::Run(const RecordingHandler& onRecording) {
    if (!QFileInfo::exists(m_path))
        return Outcome::Missing;
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return Outcome::Unreadable;
    const qint64 fileLength = file.size();
    const FileStamp stampBefore = StampOf(file.handle());
    RecordLineReader lines(&file);
    QString openedFile;
    std::optional<RecordingEntry> current; // the recording the file has begun, not yet handed over
    int rowsOfCurrent = 0;
    bool resetSeen = false;
    bool stopped = false;
    bool rowsKept = false;

    const auto handOver = [&] {
        RecordingEntry& r = *current;
        if (rowsKept)
            m_rows.HoldRowsIn(lines.held()); // the last lines read may have moved the rows
        if (m_rows.hasTimeColumn())
            r.eventCount = rowsOfCurrent - r.commentLines;
        const LoadedTable* rows = m_keepRows && m_rows.hasTimeColumn() ? &m_rows : nullptr;
        if (m_gatherEventCells)
            m_eventCells.TakeRows();
        stopped = !onRecording(r, rows);
        current.reset();
        m_rows.ClearRows();
        rowsOfCurrent = 0;
    };

    QByteArrayView line;
    m_tableFound = ReadToTable(lines, &m_headerComments);
    if (m_tableFound && lines.Next(line)) {
        m_rows.StartRows(line);
        rowsKept = m_keepRows && m_rows.hasTimeColumn();
        if (rowsKept) {
            m_eventCells.TakeKeptRowsFrom(m_rows);
            // The rows stay in the reader's block, not copied line by line.
            lines.HoldFrom(line);
        }
        bool columnLine = true;
        do {
            if (m_gatherSummary)
                m_summary.AddLine(line, lines.lineNumber());
            const LineKind kind = KindOfLine(line);
            // The rows as the loader tells them: every line after the column names but the "reset",
            // "open" and "exit" lines and blank ones.
            const bool row = !columnLine && kind != LineKind::Reset && kind != LineKind::Open &&
                             kind != LineKind::Exit && !IsBlankLine(line);
            if (m_gatherEventCells)
                m_eventCells.AddLine(line, row && rowsKept);
            if (row) {
                ++rowsOfCurrent;
                if (rowsKept) {
                    m_rows.HoldRowsIn(lines.held());
                    m_rows.AddRow(line);
                }
            }
            columnLine = false;
            if (kind == LineKind::Comm) {
                if (current) {
                    ++current->commentLines;
                    // Trimmed and appended in place: a recording may have thousands of comment lines.
                    while (current->comments.endsWith(u' '))
                        current->comments.chop(1);
                    AppendCommentLineText(current->comments, line);
                }
            } else if (kind == LineKind::Open) {
                openedFile = FieldText(line, 5);
            } else if (kind == LineKind::Exit) {
                if (current)
                    current->totalTime = float(NumberValue(TabField(line, 3)));
            } else if (kind == LineKind::Reset) {
                if (current) {
                    current->endLine = lines.lineNumber();
                    handOver();
                    if (stopped)
                        return Outcome::Read;
                } else {
                    // Rows before the first "reset" line belong to no recording.
                    if (m_gatherEventCells)
                        m_eventCells.TakeRows();
                    m_rows.ClearRows();
                    rowsOfCurrent = 0;
                }
                if (rowsKept)
                    lines.HoldFrom(line); // the rows before it are handed over
                resetSeen = true;
                RecordingEntry entry;
                entry.path = m_path;
                for (int n = 4; n <= 6; ++n)
                    entry.comments += TrimmedBlanks(FieldText(line, n));
                entry.resetComment = entry.comments;
                entry.startLine = lines.lineNumber();
                entry.fileLength = fileLength;
                entry.openedFile = openedFile;
                entry.displayName = DisplayNameOf(QStringLiteral("- ") +
                                                  (IsBlank(entry.comments) ? m_noComments : entry.comments));
                current = std::move(entry);
            }
        } while (lines.Next(line));
        if (current) {
            handOver();
        } else if (!resetSeen && !lines.failed()) {
            RecordingEntry entry;
            entry.path = m_path;
            entry.firstRow = 1;
            entry.fileLength = fileLength;
            entry.displayName =
                DisplayNameOf(IsBlank(m_headerComments) ? FileNameOf(m_path) : m_headerComments);
            current = std::move(entry);
            handOver();
        }
    }
    if (stopped)
        return Outcome::Read;
    m_stamp = StampOf(file.handle());
    if (lines.failed())
        return Outcome::Unreadable;
    if (m_stamp.size < 0 || !(m_stamp == stampBefore))
        return Outcome::Changed;
    return Outcome::Read;
}

FileSummary RecordFilePass::takeSummary() {
    FileSummary summary = m_summary.take(m_stamp);
    summary.eventCells = m_eventCells.TakeCells();
    return summary;
}
