#include "EventSequences.h"

#include "EventKinds.h"
#include "LoadedTable.h"
#include "RecordFilePass.h"
#include "RecordFormat.h"
#include "RecordText.h"
#include "TabulorFeedback.h"

#include <QHash>

#include <algorithm>

namespace {

struct Press {
    float time;
    int event;
};

class SequenceReader {
public:
    SequenceReader(EventSequences& sequences, const QStringList& events) : m_sequences(sequences) {
        m_fixedEvents = !events.isEmpty();
        for (const QString& name : events) {
            if (!m_numbers.contains(name)) {
                m_numbers.insert(name, int(m_numbers.size()));
                m_sequences.names.append(name);
                m_named.append(false);
            }
        }
    }

    std::vector<int> PressOrder(const LoadedTable& table) {
        const int eventColumn = table.eventColumn();
        const int durationColumn = table.durationColumn();
        const QString angleLabel = CellText(RecordFormat::kAngleRow);
        std::vector<Press> presses;
        for (int row = 1; eventColumn != 0 && row <= table.rowCount(); ++row) {
            if (KindOfLine(table.RowLine(row)) == LineKind::Comm || table.Details().eventIds[row - 1] < 0)
                continue;
            const QByteArrayView raw = table.RawCell(row, eventColumn);
            if (IsBlankLine(raw))
                continue;
            const QString label = CellText(raw).trimmed();
            const QByteArrayView cell = durationColumn == 0 ? QByteArrayView() : table.DurationCell(row);
            if (label == angleLabel || (KindOfDurationCell(cell) == EventKind::Toggle &&
                                        !EqualsIgnoringCase(cell.trimmed(), RecordFormat::kToggleOn)))
                continue;
            const int event = Number(label, raw);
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
    // The event's number, or -1 for one not kept. An event is named as the first row that has it writes it.
    int Number(const QString& label, QByteArrayView raw) {
        auto found = m_numbers.constFind(label);
        if (found == m_numbers.cend()) {
            if (m_fixedEvents)
                return -1;
            found = m_numbers.insert(label, int(m_numbers.size()));
            m_sequences.names.append(QString());
            m_named.append(false);
        }
        if (!m_named[*found]) {
            m_sequences.names[*found] = FromDosCyrillicT(raw).trimmed();
            m_named[*found] = true;
        }
        return *found;
    }

    EventSequences& m_sequences;
    bool m_fixedEvents = false;
    QHash<QString, int> m_numbers;
    QList<bool> m_named;
};

} // namespace

EventSequences ReadEventSequences(const QStringList& paths, const QStringList& events,
                                  TabulorFeedback& feedback) {
    EventSequences sequences;
    SequenceReader reader(sequences, events);
    for (const QString& path : paths) {
        RecordFilePass pass(path);
        pass.KeepRows();
        pass.SetNoCommentsText(QString());
        int number = 0;
        const RecordFilePass::Outcome outcome = pass.Run([&](RecordingEntry& r, const LoadedTable* rows) {
            if (r.comments.isEmpty() && r.eventCount == 0)
                return true;
            ++number;
            if (!rows)
                return true;
            RecordingSequence recording{path, number, r.resetComment, r.startLine, reader.PressOrder(*rows)};
            if (!recording.events.empty())
                sequences.recordings.push_back(std::move(recording));
            return true;
        });
        if (outcome != RecordFilePass::Outcome::Read || !pass.hasTimeColumn())
            feedback.ReportUnreadable(path);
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
