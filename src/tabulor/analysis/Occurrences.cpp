#include "Occurrences.h"

#include "ByteTextMap.h"
#include "EventStats.h"
#include "ListedRecordings.h"
#include "LoadedTable.h"
#include "OrderedFileJobs.h"
#include "RecordFormat.h"
#include "RecordText.h"
#include "RecordingSets.h"
#include "Scoring.h"
#include "TabulorFeedback.h"

#include <QHash>

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// A file's lines go out in blocks of about this many bytes, so a huge file is not held whole.
constexpr qsizetype kBlockBytes = 1 << 20;

std::string_view ViewOf(QByteArrayView bytes) {
    return std::string_view(bytes.data(), size_t(bytes.size()));
}

// A text cell: TABs and line breaks would split the row.
QString Field(const QString& text) {
    QString cell = text;
    return cell.replace(u'\t', u' ').replace(u'\r', u' ').replace(u'\n', u' ');
}

QByteArray CellUtf8(QByteArrayView raw) {
    return Field(FromDosCyrillicT(raw).trimmed()).toUtf8();
}

char* Put(char* out, QByteArrayView bytes) {
    if (bytes.isEmpty()) // an empty cell may have no data at all, which memcpy must not be given
        return out;
    std::memcpy(out, bytes.data(), size_t(bytes.size()));
    return out + bytes.size();
}

// Room for a line's kind, its three times and its TABs and line end.
constexpr qsizetype kFixedRoom = 128;

// Hundredths of a second as seconds with two decimals and a point, whatever the locale.
char* PutSeconds(char* out, qint64 hundredths) {
    if (hundredths < 0)
        *out++ = '-';
    const qint64 h = std::abs(hundredths);
    out = std::to_chars(out, out + 24, h / 100).ptr;
    *out++ = '.';
    *out++ = char('0' + h % 100 / 10);
    *out++ = char('0' + h % 10);
    return out;
}

// What the list needs of one event or key cell. The same few cells fill nearly every row, so each
// distinct byte text is looked at once per file.
struct CellFacts {
    QByteArray utf8; // as the list writes it
    QString label;   // the event label it stands for: its cell text, trimmed
    int labelNumber; // equal labels, equal numbers, from 0
    bool listed;     // an event the list takes
    bool angle;      // the turning-angle event
};

class CellFactsCache {
public:
    explicit CellFactsCache(const std::optional<QStringList>& events)
        : m_events(events), m_angleLabel(CellText(RecordFormat::kAngleRow)) {}

    const CellFacts& Of(QByteArrayView raw) {
        const int known = m_index.find(ViewOf(raw));
        if (known != ByteTextMap::kMissing)
            return m_facts[size_t(known)];
        CellFacts facts;
        facts.utf8 = CellUtf8(raw);
        facts.label = CellText(raw).trimmed();
        auto number = m_labelNumbers.constFind(facts.label);
        if (number == m_labelNumbers.constEnd())
            number = m_labelNumbers.insert(facts.label, int(m_labelNumbers.size()));
        facts.labelNumber = *number;
        facts.listed = !m_events || m_events->contains(facts.label);
        facts.angle = facts.label == m_angleLabel;
        m_facts.push_back(std::move(facts));
        return m_facts[size_t(m_index.insert(ViewOf(raw), int(m_facts.size() - 1)))];
    }
    int labelCount() const { return int(m_labelNumbers.size()); }

private:
    const std::optional<QStringList>& m_events;
    const QString m_angleLabel;
    ByteTextMap m_index;
    std::deque<CellFacts> m_facts; // occurrences point at them while the file is read
    QHash<QString, int> m_labelNumbers;
};

enum class Kind { Comment, Point, Held, Toggle, Angle };

struct Occurrence {
    int row;
    Kind kind;
    const CellFacts* event; // null for a comment
    qint64 start;
    qint64 end; // with hasEnd
    bool hasEnd;
    bool untilLength; // a toggle left on: it ends with the recording
    double angle;
};

QByteArrayView KindText(Kind kind) {
    switch (kind) {
    case Kind::Comment:
        return "comment";
    case Kind::Point:
        return "point";
    case Kind::Held:
        return "held";
    case Kind::Toggle:
        return "toggle";
    case Kind::Angle:
        return "angle";
    }
    return {};
}

// The occurrences of one recording, in the order they began, appended as UTF-8 lines.
class RecordingOccurrences {
public:
    RecordingOccurrences(const LoadedTable& table, const RecordingRows& rows, CellFactsCache& events,
                         CellFactsCache& keys)
        : m_table(table), m_rows(rows), m_events(events), m_keys(keys) {}

    void AppendLines(QByteArray& out, QByteArrayView head) {
        Collect();
        const int keyColumn = m_table.LastColumnNamed(u"key");
        for (const Occurrence& o : m_found) {
            const QByteArray comment =
                o.event ? QByteArray() : CellUtf8(TabField(m_table.RowLine(o.row), RecordFormat::LastField));
            const QByteArrayView event = o.event ? QByteArrayView(o.event->utf8) : QByteArrayView(comment);
            const QByteArrayView key = o.event && keyColumn != 0
                                           ? QByteArrayView(m_keys.Of(m_table.RawCell(o.row, keyColumn)).utf8)
                                           : QByteArrayView();
            const QByteArray angle =
                o.kind == Kind::Angle ? QString::number(o.angle, 'g', 10).toUtf8() : QByteArray();
            // Written straight into room made for the line: there are millions of them.
            const qsizetype at = out.size();
            out.resize(at + head.size() + event.size() + key.size() + angle.size() + kFixedRoom);
            char* p = Put(out.data() + at, head);
            p = Put(p, KindText(o.kind));
            *p++ = '\t';
            p = Put(p, event);
            *p++ = '\t';
            p = Put(p, key);
            *p++ = '\t';
            p = PutSeconds(p, o.start);
            *p++ = '\t';
            if (o.hasEnd) {
                const qint64 end = o.untilLength ? Length() : o.end;
                p = PutSeconds(p, end);
                *p++ = '\t';
                p = PutSeconds(p, end - o.start);
            } else {
                *p++ = '\t';
            }
            *p++ = '\t';
            p = Put(p, angle);
            *p++ = '\r';
            *p++ = '\n';
            out.resize(p - out.constData());
        }
    }

private:
    // Only a toggle left on needs it, and without an "exit" line it takes a look at every row.
    qint64 Length() {
        if (m_length < 0)
            m_length = m_rows.totalTime > 0 ? Hundredths(m_rows.totalTime) : SetsOf(m_table, m_rows).length;
        return m_length;
    }

    void Collect() {
        const int eventColumn = m_table.eventColumn();
        const int durationColumn = m_table.durationColumn();
        const LoadedTable::RowDetails& details = m_table.Details();
        // Per label: the occurrence of the "ON" still open, and whether it was switched at all.
        std::vector<int> openToggles;
        std::vector<char> toggled;
        for (int row = m_rows.first; row <= m_rows.last; ++row) {
            const QByteArrayView line = m_table.RowLine(row);
            const qint64 t = Hundredths(details.times[row - 1]);
            if (KindOfLine(line) == LineKind::Comm) {
                m_found.push_back({row, Kind::Comment, nullptr, t, 0, false, false, 0});
                continue;
            }
            if (eventColumn == 0 || details.eventIds[row - 1] < 0)
                continue;
            const QByteArrayView raw = m_table.RawCell(row, eventColumn);
            if (IsBlankLine(raw))
                continue;
            const CellFacts& event = m_events.Of(raw);
            if (!event.listed)
                continue;
            const QByteArrayView cell = durationColumn == 0 ? QByteArrayView() : m_table.DurationCell(row);
            if (event.angle) {
                m_found.push_back({row, Kind::Angle, &event, t, 0, false, false, NumberValue(cell)});
                continue;
            }
            if (IsBlankLine(cell)) {
                m_found.push_back({row, Kind::Point, &event, t, 0, false, false, 0});
                continue;
            }
            const bool on = EqualsIgnoringCase(cell.trimmed(), RecordFormat::kToggleOn);
            if (!on && !EqualsIgnoringCase(cell.trimmed(), RecordFormat::kToggleOff)) {
                m_found.push_back(
                    {row, Kind::Held, &event, t, t + Hundredths(NumberValue(cell)), true, false, 0});
                continue;
            }
            const size_t label = size_t(event.labelNumber);
            if (openToggles.size() <= label) {
                openToggles.resize(size_t(m_events.labelCount()), -1);
                toggled.resize(size_t(m_events.labelCount()), false);
            }
            if (on) {
                // A second "ON" while on changes nothing.
                if (openToggles[label] < 0) {
                    openToggles[label] = int(m_found.size());
                    m_found.push_back({row, Kind::Toggle, &event, t, 0, true, true, 0});
                }
            } else if (openToggles[label] >= 0) {
                Occurrence& open = m_found[size_t(openToggles[label])];
                open.end = t;
                open.untilLength = false;
                openToggles[label] = -1;
            } else if (!toggled[label]) {
                // Switched on before the recording began.
                m_found.push_back({row, Kind::Toggle, &event, 0, t, true, false, 0});
            }
            toggled[label] = true;
        }
    }

    const LoadedTable& m_table;
    const RecordingRows& m_rows;
    CellFactsCache& m_events;
    CellFactsCache& m_keys;
    std::vector<Occurrence> m_found; // in row order, as the rows are met
    qint64 m_length = -1;
};

} // namespace

QString OccurrencesHeader() {
    return QStringLiteral("file\trecording\tcomment\tkind\tevent\tkey\tstart\tend\tduration\tangle\r\n");
}

QList<int> OccurrencesTextColumns() {
    return {0, 2, 3, 4, 5};
}

void WriteOccurrences(const QStringList& paths, const OccurrenceChoice& choice,
                      const std::function<void(QByteArray&&)>& sink, TabulorFeedback& feedback) {
    sink(OccurrencesHeader().toUtf8());
    std::vector<char> read(size_t(paths.size()), false); // whole, with a time column
    RunOrderedJobs(
        int(paths.size()),
        [&](int job, JobBytesOutput& out) {
            const QString& path = paths[job];
            const QByteArray file = (Field(path) + u'\t').toUtf8();
            CellFactsCache events(choice.events);
            CellFactsCache keys(choice.events);
            QByteArray block;
            // Room made once per block: grown line by line it would be copied over and over.
            block.reserve(kBlockBytes + kBlockBytes / 4);
            read[size_t(job)] =
                ReadListedRecordings(path, [&](int number, const RecordingEntry& r, const LoadedTable& rows) {
                    if (choice.recordings && !choice.recordings(path, r))
                        return;
                    const RecordingRows range{1, rows.rowCount(), r.totalTime};
                    const QByteArray head =
                        file + QByteArray::number(number) + '\t' + (Field(r.resetComment) + u'\t').toUtf8();
                    RecordingOccurrences(rows, range, events, keys).AppendLines(block, head);
                    if (block.size() >= kBlockBytes) {
                        out.write(std::exchange(block, QByteArray()));
                        block.reserve(kBlockBytes + kBlockBytes / 4);
                    }
                });
            if (!block.isEmpty())
                out.write(std::move(block));
        },
        sink, [] {});
    for (qsizetype f = 0; f < paths.size(); ++f) {
        if (!read[size_t(f)])
            feedback.ReportUnreadable(paths[f]);
    }
}
