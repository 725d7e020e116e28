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
        const int durationColumn = table.durationColumn();
        std::vector<Press> presses;
        for (int row = 1; eventColumn != 0 && row <= table.rowCount(); ++row) {
            if (KindOfLine(table.RowLine(row)) == LineKind::Comm || table.Details().eventIds[row - 1] < 0)
                continue;
            const QByteArrayView raw = table.RawCell(row, eventColumn);
            if (IsBlankLine(raw))
                continue;
            RawCell& cell = CellOf(raw);
            const QByteArrayView duration = durationColumn == 0 ? QByteArrayView() : table.DurationCell(row);
            if (cell.angle || (KindOfDurationCell(duration) == EventKind::Toggle &&
                               !EqualsIgnoringCase(duration.trimmed(), RecordFormat::kToggleOn)))
                continue;
            // Numbered when first pressed, so that the name comes from the row that presses it first.
            if (cell.event == kNotNumbered)
                cell.event = Number(cell.label, raw);
            const int event = cell.event;
            if (event >= 0)
                presses.push_back({table.RowTime(row), event});
        }
        std::stable_sort(presses.begin(), presses.end(),
                         [](const Press& a, const Press& b) { return a.time < b.time; });
        std::vector<int> order;
        order.reserve(presses.size());
        for (const Press& press : presses)
            order.push_back(press.event);
        return order;
    }

private:
    static constexpr int kNotNumbered = -2;

    // What an event cell's bytes stand for; the same few fill nearly every row.
    struct RawCell {
        QString label; // the text rows are told apart by
        bool angle;
        int event; // its number, -1 when not kept, kNotNumbered before its first press
    };

    RawCell& CellOf(QByteArrayView raw) {
        const std::string_view bytes(raw.data(), size_t(raw.size()));
        const int known = m_cellIndex.find(bytes);
        if (known != ByteTextMap::kMissing)
            return m_cells[size_t(known)];
        const QString label = CellText(raw).trimmed();
        m_cells.push_back({label, label == m_angleLabel, kNotNumbered});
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
    ByteTextMap m_cellIndex; // event cell bytes → m_cells
    std::vector<RawCell> m_cells;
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
