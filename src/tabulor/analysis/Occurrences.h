#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class TabulorFeedback;
struct RecordingEntry;

// The occurrence list: every event of the recordings as one row, for statistics programs. One header
// row, then per recording, in the order of the files, one row per occurrence in the order they began
// and one per comment line. Cells are TAB-separated, lines end with CR LF, numbers always have a decimal
// point. Columns: file, recording (its number within the file), comment (its "Reset" comment), kind
// ("point", "held", "toggle", "angle" or "comment"), event, key, start, end, duration, angle.
// A held event ends at its press plus its duration as written; a toggle runs from an "ON" to the next
// "OFF" (to the recording's end without one, from 0 for an "OFF" before any "ON"); a comment's text is
// its event cell. The recordings are those a list keeps: with comments or events.
QString OccurrencesHeader();
// The columns that hold text however they look (a comment "5", a key "1"): file, comment, kind, event, key.
QList<int> OccurrencesTextColumns();

// What the list takes of its files.
struct OccurrenceChoice {
    // Lower-case event names to list; every event when unset. Comments are listed always.
    std::optional<QStringList> events;
    // The recordings to list, all when unset; a recording keeps its number within its file either way.
    std::function<bool(const QString& path, const RecordingEntry& recording)> recordings;
};

// Each file is read once, files on every core, the list in the order of the files, as UTF-8 in pieces
// that end at a line end; unreadable files are reported to feedback afterwards and add nothing.
void WriteOccurrences(const QStringList& paths, const OccurrenceChoice& choice,
                      const std::function<void(QByteArray&&)>& sink, TabulorFeedback& feedback);
