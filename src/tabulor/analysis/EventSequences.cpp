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

// What one reading of a file found, its events numbered as in the file alone.
struct FileSequences {
    bool read = false; // whole, with a time column
    FileEvents events;
    std::vector<RecordingSequence> recordings;
};

FileSequences ReadFileSequences(const QString& path, const QStringList& events) {
    FileSequences found;
    SequenceReader reader(events);
    found.read =
        ReadListedRecordings(path, [&](int number, const RecordingEntry& r, const LoadedTable& rows) {
            RecordingSequence recording{path, number, r.resetComment, r.startLine, reader.PressOrder(rows)};
            if (!recording.events.empty())
                found.recordings.push_back(std::move(recording));
        });
    found.events = reader.events();
    return found;
}

// Adds a file's recordings with its events numbered as the files so far number them: taken in the
// order of the files, the events keep the order in which the rows of all files first have them, and
// the name the first of those rows writes.
class SequenceMerge {
public:
    explicit SequenceMerge(EventSequences& sequences) : m_sequences(sequences) {}

    void Add(FileSequences& file) {
        std::vector<int> number(size_t(file.events.labels.size()));
        for (qsizetype local = 0; local < file.events.labels.size(); ++local) {
            const QString& label = file.events.labels[local];
            auto found = m_numbers.constFind(label);
            if (found == m_numbers.cend()) {
                found = m_numbers.insert(label, int(m_named.size()));
                m_sequences.names.append(file.events.names[local]);
                m_named.append(file.events.named[local]);
            } else if (!m_named[*found] && file.events.named[local]) {
                m_sequences.names[*found] = file.events.names[local];
                m_named[*found] = true;
            }
            number[size_t(local)] = *found;
        }
        for (RecordingSequence& recording : file.recordings) {
            for (int& event : recording.events)
                event = number[size_t(event)];
            m_sequences.recordings.push_back(std::move(recording));
        }
    }

private:
    EventSequences& m_sequences;
    QHash<QString, int> m_numbers;
    QList<bool> m_named;
};

} // namespace

EventSequences ReadEventSequences(const QStringList& paths, const QStringList& events,
                                  TabulorFeedback& feedback) {
    std::vector<FileSequences> files(size_t(paths.size()));
    RunOrderedJobs(
        int(paths.size()),
        [&](int job, JobOutput&) { files[size_t(job)] = ReadFileSequences(paths[job], events); },
        [](QString&&) {}, [] {});
    EventSequences sequences;
    SequenceMerge merge(sequences);
    // With events to keep, every file numbers them alike: merged first, they keep the order given.
    FileSequences named;
    named.events = SequenceReader(events).events();
    merge.Add(named);
    for (qsizetype f = 0; f < paths.size(); ++f) {
        merge.Add(files[size_t(f)]);
        if (!files[size_t(f)].read)
            feedback.ReportUnreadable(paths[f]);
    }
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
