/*
 * Keeps a copy of the event log on disk while it holds unsaved events, and reads back a copy that
 * an earlier run left behind. Lines go to a JournalWriter. The first unsaved line, or any removal,
 * rewrites the whole file behind a header that names clock or video mode; later lines are appended
 * one at a time, with time notes between them. MarkSaved writes a closing mark and Discard removes
 * the file, and both reset the state so the next unsaved line starts the file afresh. read replays
 * the file through CountEnd to get the lines and the end of a count left open.
 */
#include "RecoveryJournal.h"

#include "JournalWriter.h"
#include "Numbers.h"
#include "RecordFormat.h"
#include "TimeTexts.h"

#include <QFile>

#include <algorithm>

namespace {

const QByteArray kHeader = QByteArrayLiteral("Kestrelog unsaved run");
const QByteArray kTimeNote = QByteArrayLiteral("time ");
const QByteArray kSavedMark = QByteArrayLiteral("saved");

QByteArray HeaderLine(bool videoMode) {
    return kHeader + (videoMode ? " video\n" : " clock\n");
}

QByteArray JournalLine(const QString& line) {
    QString flat = line;
    // read splits the file on '\n', so a log line must stay one journal line; any line breaks
    // inside it become spaces.
    flat.replace(u'\n', u' ').replace(u'\r', u' ');
    return flat.toUtf8() + '\n';
}

// Follows the counts of the log as the journal replays it, to find where an unfinished one ended.
class CountEnd {
public:
    void LogLine(const QString& line) {
        const QString kind = LineField(line, 1);
        // A Reset opens a new count and forgets the end reached in the one before it.
        if (kind == QLatin1String(RecordFormat::kResetRow)) {
            m_open = true;
            m_hasEvents = false;
            m_endKnown = false;
        } else if (kind == QLatin1String(RecordFormat::kExitRow)) {
            // A save in the middle of a count writes an "Exit" and the count goes on: its events so far
            // are closed, but the next ones need an end of their own.
            Reached(LeadingNumber(LineField(line, 3)));
            m_hasEvents = false;
        } else if (kind == QLatin1String(RecordFormat::kCommentRow) ||
                   kind == QLatin1String(RecordFormat::kAngleRow)) {
            Reached(LeadingNumber(LineField(line, 3)));
        } else if (kind != QLatin1String(RecordFormat::kOpenRow) &&
                   kind != QLatin1String(RecordFormat::kCloseRow)) {
            // A command event: its press time and, for a duration, how long the key was held.
            m_hasEvents = true;
            // For example, a press at 12.30 held for 1.50 moves the count's end to 13.80.
            Reached(LeadingNumber(LineField(line, 3)) + LeadingNumber(LineField(line, 4)));
        }
    }
    void Noted(double seconds) { Reached(seconds); }
    // The end of a count left open with events in it, as its "Exit" line would have said.
    std::optional<double> OpenCountEnd() const {
        if (!m_open || !m_hasEvents || !m_endKnown)
            return std::nullopt;
        return RoundHundredths(m_end);
    }

private:
    // Times before the first Reset are ignored. After that the end only grows, so a note earlier
    // than the last event leaves it unchanged.
    void Reached(double seconds) {
        if (!m_open)
            return;
        m_end = m_endKnown ? std::max(m_end, seconds) : seconds;
        m_endKnown = true;
    }

    bool m_open = false;
    bool m_hasEvents = false;
    double m_end = 0;
    bool m_endKnown = false;
};

} // namespace

RecoveryJournal::RecoveryJournal(QString path) : m_path(std::move(path)) {
    if (!m_path.isEmpty())
        m_writer = std::make_unique<JournalWriter>(m_path);
}

RecoveryJournal::~RecoveryJournal() = default;

void RecoveryJournal::LineAppended(const QList<QString>& lines, bool unsaved, bool videoMode) {
    // A log with no unsaved events writes nothing, so a saved run leaves no lines to offer.
    if (!unsaved || !m_writer || lines.isEmpty())
        return;
    // The first line after a start, save or discard rewrites the whole log, so the file holds its
    // header and every earlier line.
    if (m_begun)
        m_writer->append(JournalLine(lines.last()));
    else
        Rewrite(lines, videoMode);
}

void RecoveryJournal::LogChanged(const QList<QString>& lines, bool unsaved, bool videoMode) {
    if (!unsaved || !m_writer)
        return;
    Rewrite(lines, videoMode);
}

void RecoveryJournal::NoteCountTime(double seconds) {
    if (!m_writer || !m_begun)
        return;
    const QString text = EventTimeText(seconds);
    // Notes are compared as text, so calls that give the same time text write nothing new.
    if (text == m_lastNotedTime)
        return;
    m_lastNotedTime = text;
    m_writer->append(kTimeNote + text.toLatin1() + '\n', false);
}

void RecoveryJournal::MarkSaved() {
    if (!m_writer)
        return;
    m_writer->Finish(kSavedMark + '\n');
    m_writer->WaitUntilDone();
    // With m_begun cleared, the next unsaved line rewrites the file from its header instead of
    // appending after the saved mark.
    m_begun = false;
    m_lastNotedTime.clear();
}

void RecoveryJournal::Discard() {
    if (!m_writer)
        return;
    m_writer->remove();
    m_begun = false;
    m_lastNotedTime.clear();
}

void RecoveryJournal::WaitUntilWritten() {
    if (m_writer)
        m_writer->WaitUntilDone();
}

void RecoveryJournal::Rewrite(const QList<QString>& lines, bool videoMode) {
    QByteArray whole = HeaderLine(videoMode);
    for (const QString& line : lines)
        whole += JournalLine(line);
    m_writer->replace(std::move(whole));
    m_begun = true;
    m_lastNotedTime.clear();
}

std::optional<RecoveryJournal::Contents> RecoveryJournal::read() const {
    if (!m_writer)
        return std::nullopt;
    // Lines this process's writer still has queued must reach the file before it is read.
    m_writer->WaitUntilDone();
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray header = file.readLine();
    if (!header.startsWith(kHeader))
        return std::nullopt;
    Contents contents;
    contents.videoMode = header.contains(" video");
    CountEnd count;
    while (!file.atEnd()) {
        QByteArray line = file.readLine();
        // An unfinished last line is dropped together with anything after it.
        if (!line.endsWith('\n'))
            break; // a line cut off by the crash
        line.chop(1);
        // Only the log's lines contain a TAB; this is how they are told apart from the journal's
        // own notes.
        if (line.contains('\t')) {
            contents.lines.append(QString::fromUtf8(line));
            count.LogLine(contents.lines.last());
        } else if (line.startsWith(kTimeNote)) {
            count.Noted(LeadingNumber(QString::fromLatin1(line.mid(kTimeNote.size()))));
        } else if (line == kSavedMark) {
            // A saved mark anywhere means the run reached a record file, so nothing is offered
            // even if lines come before the mark.
            return std::nullopt;
        }
    }
    // A journal holding only its header and time notes has nothing to recover.
    if (contents.lines.isEmpty())
        return std::nullopt;
    contents.openCountEnd = count.OpenCountEnd();
    return contents;
}
