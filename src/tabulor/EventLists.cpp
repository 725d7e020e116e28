/*
 * Builds the event list either from the event columns of the recordings' record files or from the
 * sections of a command-list file. For record files EventLabels gathers each distinct label in the
 * order first found, from a stored file summary when the file is unchanged, otherwise by reading
 * the file past its table start and column line; each label then becomes an entry whose code and
 * display name are cut from it.
 */
#include "EventLists.h"

#include "CommandListFormat.h"
#include "EventEntry.h"
#include "IniFile.h"
#include "Paths.h"
#include "ReadSetting.h"
#include "RecordFormat.h"
#include "RecordLines.h"
#include "RecordText.h"
#include "TabulorSession.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

QString EventEntry::MatchText() const {
    return TrimmedRight(CutAtNul(code)).toLower();
}

QString EventEntry::ShownText() const {
    return IsBlank(displayName) ? code : displayName;
}

void EventLabels::AddCell(std::string_view rawCell) {
    // A cell whose bytes were met before is dropped with one lookup and no decoding.
    if (m_seenCells.find(rawCell) != ByteTextMap::kMissing)
        return;
    m_seenCells.insert(rawCell, 0);
    const QString label = FromDosCyrillicT(QByteArrayView(rawCell.data(), qsizetype(rawCell.size())));
    if (IsBlank(label) || m_seenLabels.contains(label))
        return;
    m_seenLabels.insert(label);
    m_labels.append(label);
}

bool IsBlankBeforeNul(QByteArrayView line) {
    // Only spaces before the first NUL count as blank: an empty line, or two spaces then a NUL, is
    // blank, while a tab makes a line not blank.
    for (char c : line) {
        if (c == '\0')
            return true;
        if (c != ' ')
            return false;
    }
    return true;
}

int EventColumnOfHeader(QByteArrayView line) {
    // The first match wins: event in fields 2 and 4 gives 2.
    for (int n = 1; n <= 5; ++n) {
        if (EqualsIgnoringCase(TabField(line, n), RecordFormat::kEventColumn))
            return n;
    }
    return 0;
}

EventEntry EventOfLabel(const QString& label) {
    EventEntry entry;
    entry.displayName = label.left(EventEntry::kDisplayNameLength);
    // Both are cut from the same label: a 12-character label keeps all 12 as display name and its
    // first 8 as code.
    entry.code = label.left(EventEntry::kCodeLength);
    return entry;
}

void EventsOfFile(const QString& path, EventLabels& labels) {
    QFile file(path);
    if (!QFileInfo::exists(path) || !file.open(QIODevice::ReadOnly))
        return;
    RecordLineReader lines(&file);
    if (!ReadToTable(lines, nullptr))
        return;
    QByteArrayView line;
    do {
        if (!lines.Next(line))
            return;
    } while (IsBlankBeforeNul(line));
    const int eventColumn = EventColumnOfHeader(line);
    if (eventColumn == 0)
        return;
    while (lines.Next(line)) {
        const QByteArrayView cell = TabField(line, eventColumn);
        labels.AddCell(std::string_view(cell.data(), size_t(cell.size())));
    }
}

void EventsFromRecordings(TabulorSession& session) {
    EventLabels labels;
    const qsizetype count = session.recordings.size();
    // Progress every 50 ms: drawing it for each of many recordings would cost more than the work.
    QElapsedTimer sinceProgress;
    sinceProgress.start();
    for (qsizetype i = 0; i < count; ++i) {
        const QString& path = session.recordings[i].path;
        // The recordings of one file lie together; reading the file again would add nothing new.
        if (i == 0 || path != session.recordings[i - 1].path) {
            if (const FileSummary* summary = session.summaries.Current(path)) {
                for (const QByteArray& cell : summary->eventCells)
                    labels.AddCell(std::string_view(cell.constData(), size_t(cell.size())));
            } else {
                EventsOfFile(path, labels);
            }
        }
        // The last recording always reports, so progress reaches the full amount before it is
        // cleared.
        if (sinceProgress.elapsed() >= 50 || i + 1 == count) {
            session.feedback->ShowProgress(double(i + 1) / count);
            sinceProgress.restart();
        }
    }
    // The list is replaced only after all files are read; each new entry keeps the default
    // selected flag.
    session.events.clear();
    for (const QString& label : labels.labels())
        session.events.append(EventOfLabel(label));
    session.feedback->ClearProgress();
}

void EventsFromKeyFile(TabulorSession& session, const QString& path) {
    session.events.clear();
    IniFile file(path);
    for (int n = 1; n <= CommandListFormat::kMaxSections; ++n) {
        const QString section = CommandListFormat::SectionOf(n);
        // Sections whose code is empty once cut at a NUL are skipped; the entry's code itself
        // comes from the name key.
        if (CutAtNul(file.value(section, CommandListFormat::kCode)).isEmpty())
            continue;
        EventEntry entry;
        entry.code =
            ReadSetting(file, section, CommandListFormat::kName, QString()).left(EventEntry::kCodeLength);
        entry.displayName = ReadSetting(file, section, CommandListFormat::kComment, QString())
                                .left(EventEntry::kDisplayNameLength);
        session.events.append(entry);
    }
}
