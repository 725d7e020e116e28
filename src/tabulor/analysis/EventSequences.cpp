#include "EventSequences.h"

#include "ByteTextMap.h"
#include "EventKinds.h"
#include "ListedRecordings.h"
#include "LoadedTable.h"
#include "OrderedFileJobs.h"
#include "RecordFormat.h"
#include "RecordText.h"
#include "TabulorFeedback.h"

#include <QHash>

#include <algorithm>
#include <deque>
#include <string_view>
#include <vector>

namespace {

struct Press {
    float time;
    int event;
};

// The events of one file, numbered in the order its rows first have them; with events to keep, those
// in that order.
struct FileEvents {
    QStringList labels; // by number: the text rows are told apart by
    QStringList names;  // by number: as the first row that has it writes it
    QList<bool> named;
};

class SequenceReader {
public:
    explicit SequenceReader(const QStringList& events) {
        m_fixedEvents = !events.isEmpty();
        for (const QString& name : events) {
            if (!m_numbers.contains(name))
                Add(name, name);
        }
    }

    const FileEvents& events() const { return m_events; }

    std::vector<int> PressOrder(const LoadedTable& table) {
        const int eventColumn = table.eventColumn();
        m_presses.clear();
        if (eventColumn == 0)
            return {};
        const LoadedTable::RowDetails& details = table.Details();
        // What the table's event cells stand for, found at the first row that shows each: rows with equal
        // cells are pressed alike, so no other row's cell is read.
        m_cellOfId.assign(size_t(table.EventLabelCount()), nullptr);
        const int rows = table.rowCount();
        for (int row = 1; row <= rows; ++row) {
            const int id = details.eventIds[size_t(row - 1)];
            if (id < 0 || KindOfLine(table.RowLine(row)) == LineKind::Comm)
                continue;
            RawCell*& cell = m_cellOfId[size_t(id)];
            if (!cell)
                cell = &CellOf(table.RawCell(row, eventColumn));
            // Only an "OFF" cell ends in a blank or an F; the last byte spares nearly every row the full
            // look.
            const QByteArrayView duration = table.DurationCell(row);
            if (cell->skipped || (!duration.isEmpty() &&
                                  (uchar(duration.back()) <= ' ' || AsciiLower(duration.back()) == 'f') &&
                                  DurationMarkOf(duration) == DurationMark::Off))
                continue;
            // Numbered when first pressed, so that the name comes from the row that presses it first.
            if (cell->event == kNotNumbered)
                cell->event = Number(cell->label, table.RawCell(row, eventColumn));
            if (cell->event >= 0)
                m_presses.push_back({details.times[size_t(row - 1)], cell->event});
        }
        // Rows are nearly always written in the order of their times: then there is nothing to sort.
        const auto earlier = [](const Press& a, const Press& b) { return a.time < b.time; };
        if (!std::is_sorted(m_presses.begin(), m_presses.end(), earlier))
            std::stable_sort(m_presses.begin(), m_presses.end(), earlier);
        std::vector<int> order(m_presses.size());
        for (size_t n = 0; n < m_presses.size(); ++n)
            order[n] = m_presses[n].event;
        return order;
    }

private:
    static constexpr int kNotNumbered = -2;

    // What an event cell's bytes stand for; the same few fill nearly every row.
    struct RawCell {
        QString label; // the text rows are told apart by
        bool skipped;  // blank, or the turning angle's
        int event;     // its number, -1 when not kept, kNotNumbered before its first press
    };

    RawCell& CellOf(QByteArrayView raw) {
        const std::string_view bytes(raw.data(), size_t(raw.size()));
        const int known = m_cellIndex.find(bytes);
        if (known != ByteTextMap::kMissing)
            return m_cells[size_t(known)];
        const QString label = CellText(raw).trimmed();
        m_cells.push_back({label, IsBlankLine(raw) || label == m_angleLabel, kNotNumbered});
        return m_cells[size_t(m_cellIndex.insert(bytes, int(m_cells.size() - 1)))];
    }

    int Add(const QString& label, const QString& name) {
        const int number = int(m_events.labels.size());
        m_numbers.insert(label, number);
        m_events.labels.append(label);
        m_events.names.append(name);
        m_events.named.append(false);
        return number;
    }

    // The event's number, or -1 for one not kept.
    int Number(const QString& label, QByteArrayView raw) {
        const auto found = m_numbers.constFind(label);
        if (found == m_numbers.cend() && m_fixedEvents)
            return -1;
        const int number = found == m_numbers.cend() ? Add(label, QString()) : *found;
        if (!m_events.named[number]) {
            m_events.names[number] = FromDosCyrillicT(raw).trimmed();
            m_events.named[number] = true;
        }
        return number;
    }

    bool m_fixedEvents = false;
    QHash<QString, int> m_numbers;
    FileEvents m_events;
    const QString m_angleLabel = CellText(RecordFormat::kAngleRow);
    ByteTextMap m_cellIndex;          // event cell bytes → m_cells
    std::deque<RawCell> m_cells;      // a deque keeps them in place as it grows: m_cellOfId points to them
    std::vector<RawCell*> m_cellOfId; // by the recording's event id: its cell, once a row has shown it
    std::vector<Press> m_presses;     // kept from recording to recording for its memory
};

// Numbers the events of files taken in the order of the files: the events keep the order in which the
// rows of all files first have them, and the name the first of those rows writes.
class EventNumbering {
public:
    // With events to keep, every file numbers them alike: numbered first, they keep the order given.
    explicit EventNumbering(const QStringList& events) { Add(SequenceReader(events).events()); }

    const QStringList& names() const { return m_names; }

    // The number across the files of each of a file's events.
    std::vector<int> Add(const FileEvents& file) {
        std::vector<int> number(size_t(file.labels.size()));
        for (qsizetype local = 0; local < file.labels.size(); ++local) {
            const QString& label = file.labels[local];
            auto found = m_numbers.constFind(label);
            if (found == m_numbers.cend()) {
                found = m_numbers.insert(label, int(m_named.size()));
                m_names.append(file.names[local]);
                m_named.append(file.named[local]);
            } else if (!m_named[*found] && file.named[local]) {
                m_names[*found] = file.names[local];
                m_named[*found] = true;
            }
            number[size_t(local)] = *found;
        }
        return number;
    }

private:
    QStringList m_names;
    QHash<QString, int> m_numbers;
    QList<bool> m_named;
};

} // namespace

QStringList
ReadEventsFileByFile(const QStringList& paths, const QStringList& events, TabulorFeedback& feedback,
                     const std::function<void(int file, RecordingSequence&& recording)>& onRecording,
                     const std::function<void(int file, const std::vector<int>& numbers)>& onFileRead) {
    // Each worker fills only its own file's places; the calling thread empties them in turn.
    std::vector<FileEvents> fileEvents(size_t(paths.size()));
    std::vector<char> read(size_t(paths.size()), false);
    EventNumbering numbering(events);
    int taken = 0;
    RunOrderedJobs(
        int(paths.size()),
        [&](int file, JobOutput& out) {
            SequenceReader reader(events);
            read[size_t(file)] = ReadListedRecordings(
                paths[file], [&](int number, const RecordingEntry& r, const LoadedTable& rows) {
                    RecordingSequence recording{paths[file], number, r.resetComment, r.startLine,
                                                reader.PressOrder(rows)};
                    if (!recording.events.empty())
                        onRecording(file, std::move(recording));
                });
            fileEvents[size_t(file)] = reader.events();
            // One piece per file and nothing else: the pieces, handed on in file order, tell which is done.
            out.write(QString());
        },
        [&](QString&&) {
            const int file = taken++;
            const FileEvents found = std::move(fileEvents[size_t(file)]);
            const std::vector<int> numbers = numbering.Add(found);
            if (!read[size_t(file)])
                feedback.ReportUnreadable(paths[file]);
            onFileRead(file, numbers);
        },
        [] {});
    return numbering.names();
}

EventSequences ReadEventSequences(const QStringList& paths, const QStringList& events,
                                  TabulorFeedback& feedback) {
    EventSequences sequences;
    std::vector<std::vector<RecordingSequence>> files(size_t(paths.size()));
    sequences.names = ReadEventsFileByFile(
        paths, events, feedback,
        [&files](int file, RecordingSequence&& recording) {
            files[size_t(file)].push_back(std::move(recording));
        },
        [&](int file, const std::vector<int>& numbers) {
            for (RecordingSequence& recording : files[size_t(file)]) {
                for (int& event : recording.events)
                    event = numbers[size_t(event)];
                sequences.recordings.push_back(std::move(recording));
            }
            files[size_t(file)] = {};
        });
    return sequences;
}

EventSequences ChosenRecordings(const EventSequences& all,
                                const std::function<bool(const RecordingSequence&)>& chosen) {
    EventSequences kept;
    std::vector<int> number(size_t(all.names.size()), -1);
    for (const RecordingSequence& recording : all.recordings) {
        if (chosen(recording)) {
            kept.recordings.push_back(recording);
            for (int event : recording.events)
                number[size_t(event)] = 0;
        }
    }
    for (size_t event = 0; event < number.size(); ++event) {
        if (number[event] == 0) {
            number[event] = int(kept.names.size());
            kept.names.append(all.names[qsizetype(event)]);
        }
    }
    for (RecordingSequence& recording : kept.recordings) {
        for (int& event : recording.events)
            event = number[size_t(event)];
    }
    return kept;
}
