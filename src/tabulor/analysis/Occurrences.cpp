#include "Occurrences.h"

#include "ByteTextMap.h"
#include "EventKinds.h"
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

#include <array>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <limits>
#include <string>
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

// "00" to "99": numbers are written two digits at a time, half the divisions of one at a time.
constexpr std::array<char, 200> kDigitPairs = [] {
    std::array<char, 200> pairs{};
    for (int n = 0; n < 100; ++n) {
        pairs[size_t(2 * n)] = char('0' + n / 10);
        pairs[size_t(2 * n + 1)] = char('0' + n % 10);
    }
    return pairs;
}();

char* PutDigitPair(char* out, quint64 belowHundred) {
    std::memcpy(out, &kDigitPairs[size_t(2 * belowHundred)], 2);
    return out + 2;
}

// What PutSeconds copies of a number's digits, more than the longest: 18 digits of seconds (the most a
// 64-bit number of hundredths has), the point and two decimals.
constexpr size_t kSecondsBytes = 24;
// Room for a line's three times as PutSeconds writes them, its TABs and line end.
constexpr qsizetype kFixedRoom = 128;
static_assert(kFixedRoom > 3 * (kSecondsBytes + 1) + 6);

// Writes the magnitude's seconds with a point and two decimals backwards, ending at end; returns the
// text's start. A template for 32 bits, enough for most times and cheaper to divide, and 64 bits.
template <typename Unsigned> char* PutDigitsBefore(char* end, Unsigned hundredths) {
    Unsigned whole = hundredths / 100;
    char* p = end - 2;
    PutDigitPair(p, hundredths - whole * 100);
    *--p = '.';
    while (whole >= 100) {
        const Unsigned rest = whole / 100;
        p -= 2;
        PutDigitPair(p, whole - rest * 100);
        whole = rest;
    }
    if (whole >= 10) {
        p -= 2;
        PutDigitPair(p, whole);
    } else {
        *--p = char('0' + whole);
    }
    return p;
}

// Hundredths of a second as seconds with two decimals and a point, whatever the locale. The digits
// are written by hand: there are three numbers on most of millions of lines. Writes kSecondsBytes
// bytes at out, whatever the number's length, and returns the number's end.
char* PutSeconds(char* out, qint64 hundredths) {
    if (hundredths < 0)
        *out++ = '-';
    // As unsigned, the most negative number has a magnitude too.
    const quint64 magnitude = hundredths < 0 ? 0 - quint64(hundredths) : quint64(hundredths);
    // Built backwards from the end of a buffer, then copied in one fixed-size move: cheaper than
    // counting the digits first, and the bytes past the number are room the line overwrites next.
    char digits[2 * kSecondsBytes];
    char* const end = digits + kSecondsBytes;
    const char* const start = magnitude <= std::numeric_limits<quint32>::max()
                                  ? PutDigitsBefore(end, quint32(magnitude))
                                  : PutDigitsBefore(end, magnitude);
    std::memcpy(out, start, kSecondsBytes);
    return out + (end - start);
}

// What the list needs of one event or key cell. The same few cells fill nearly every row, so each
// distinct byte text is looked at once per file.
struct CellFacts {
    QByteArray utf8; // as the list writes it
    QString label;   // the event label it stands for: its cell text, trimmed
    int labelNumber; // equal labels, equal numbers, from 0
    bool listed;     // an event the list takes
    bool angle;      // the turning-angle event
    bool blank;      // no event at all: blanks (or NUL bytes) only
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
        facts.blank = IsBlankLine(raw);
        m_facts.push_back(std::move(facts));
        return m_facts[size_t(m_index.insert(ViewOf(raw), int(m_facts.size() - 1)))];
    }
    int labelCount() const { return int(m_labelNumbers.size()); }

private:
    const std::optional<QStringList>& m_events;
    const QString m_angleLabel;
    ByteTextMap m_index;
    std::deque<CellFacts> m_facts; // rows of the file's recordings point at them
    QHash<QString, int> m_labelNumbers;
};

enum class Kind { Comment, Point, Held, Toggle, Angle };

// The text a recording's line for an event starts with, as last written: the recording's cells (file,
// number, comment), then kind, event and key, each with its TAB. An event nearly always comes with the
// same kind and key, and comparing a few bytes of the key cell costs less than looking it up and
// copying the texts one by one.
struct LastLead {
    Kind kind = Kind::Comment;
    std::string rawKey;
    QByteArray text; // empty until a line is written
};

// An event label of a recording as LoadedTable::Details() numbers it. Cells that differ only in letter
// case share an id but are written as they are: such an id has no one cell, and its rows look theirs up.
struct EventOfId {
    const CellFacts* facts = nullptr; // of its one cell
    bool oneCell = true;
    LastLead last;
};

struct Occurrence {
    QByteArrayView line; // the row as read
    Kind kind;
    int eventId; // -1 for a comment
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

// The lines of a file's list, written straight into blocks of room made ahead: there are millions of
// lines, and growing the block line by line would cost more than writing them.
class LineBlocks {
public:
    explicit LineBlocks(JobBytesOutput& out) : m_out(out) {}

    // Room for a line of at most `bytes`; Wrote(its end) after writing it there.
    char* Room(qsizetype bytes) {
        if (m_end - m_at < bytes)
            MakeRoom(bytes);
        return m_at;
    }
    void Wrote(char* lineEnd) { m_at = lineEnd; }
    // Hands on what is written.
    void Flush() {
        if (m_at != nullptr && m_at != m_block.constData()) {
            m_block.resize(m_at - m_block.constData());
            m_out.write(std::exchange(m_block, QByteArray()));
        }
        m_at = m_end = nullptr;
    }

private:
    void MakeRoom(qsizetype bytes) {
        if (m_at != nullptr && m_at - m_block.constData() >= kBlockBytes)
            Flush();
        const qsizetype used = m_at == nullptr ? 0 : m_at - m_block.constData();
        m_block.resize(std::max(used + bytes, kBlockBytes + kBlockBytes / 4));
        m_at = m_block.data() + used;
        m_end = m_block.data() + m_block.size();
    }

    JobBytesOutput& m_out;
    QByteArray m_block;
    char* m_at = nullptr;
    char* m_end = nullptr;
};

// The occurrences of the recordings of one file, each recording's in the order they began.
class FileOccurrences {
public:
    FileOccurrences(const std::optional<QStringList>& events, LineBlocks& lines)
        : m_cells(events), m_lines(lines) {}

    void Append(const LoadedTable& table, const RecordingRows& rows, QByteArrayView head) {
        m_length = -1;
        TakeEventIds(table);
        Collect(table, rows);
        Write(table, rows, head);
    }

private:
    // The facts of each event id of the recording, from the cells as its rows first show them.
    void TakeEventIds(const LoadedTable& table) {
        m_ids.assign(size_t(table.EventLabelCount()), EventOfId());
        const std::vector<int>& eventIds = table.Details().eventIds;
        for (int n = 0; n < table.FirstMetEventCellCount(); ++n) {
            const auto [row, raw] = table.FirstMetEventCell(n);
            EventOfId& id = m_ids[size_t(eventIds[size_t(row - 1)])];
            if (id.facts == nullptr)
                id.facts = &m_cells.Of(raw);
            else
                id.oneCell = false;
        }
    }

    void Collect(const LoadedTable& table, const RecordingRows& rows) {
        const int eventColumn = table.eventColumn();
        const int durationColumn = table.durationColumn();
        const LoadedTable::RowDetails& details = table.Details();
        // Per label: the occurrence of the "ON" still open, and whether it was switched at all. Every
        // label of the rows is known by now: cells of one id differ in letter case only, one label.
        m_openToggles.assign(size_t(m_cells.labelCount()), -1);
        m_toggled.assign(size_t(m_cells.labelCount()), false);
        // At most one occurrence per row: room for all of them is made once, not checked row by row.
        if (m_found.size() < size_t(rows.last - rows.first + 1))
            m_found.resize(size_t(rows.last - rows.first + 1));
        m_foundCount = 0;
        for (int row = rows.first; row <= rows.last; ++row) {
            const qint64 t = Hundredths(details.times[size_t(row - 1)]);
            const QByteArrayView line = table.RowLine(row);
            if (KindOfLine(line) == LineKind::Comm) {
                Found({line, Kind::Comment, -1, t, 0, false, false, 0});
                continue;
            }
            const int id = details.eventIds[size_t(row - 1)];
            if (id < 0) // no event column, or a line that ends before it
                continue;
            const EventOfId& ofId = m_ids[size_t(id)];
            const CellFacts& event = ofId.oneCell ? *ofId.facts : m_cells.Of(TabField(line, eventColumn));
            if (event.blank || !event.listed)
                continue;
            const QByteArrayView cell = durationColumn == 0 ? QByteArrayView() : table.DurationCell(row);
            if (event.angle) {
                Found({line, Kind::Angle, id, t, 0, false, false, NumberValue(cell)});
                continue;
            }
            if (IsBlankLine(cell)) {
                Found({line, Kind::Point, id, t, 0, false, false, 0});
                continue;
            }
            const DurationMark mark = DurationMarkOf(cell);
            const bool on = mark == DurationMark::On;
            if (!on && mark != DurationMark::Off) {
                Found({line, Kind::Held, id, t, t + Hundredths(NumberValue(cell)), true, false, 0});
                continue;
            }
            const size_t label = size_t(event.labelNumber);
            if (on) {
                // A second "ON" while on changes nothing.
                if (m_openToggles[label] < 0) {
                    m_openToggles[label] = m_foundCount;
                    Found({line, Kind::Toggle, id, t, 0, true, true, 0});
                }
            } else if (m_openToggles[label] >= 0) {
                Occurrence& open = m_found[size_t(m_openToggles[label])];
                open.end = t;
                open.untilLength = false;
                m_openToggles[label] = -1;
            } else if (!m_toggled[label]) {
                // Switched on before the recording began.
                Found({line, Kind::Toggle, id, 0, t, true, false, 0});
            }
            m_toggled[label] = true;
        }
    }

    void Write(const LoadedTable& table, const RecordingRows& rows, QByteArrayView head) {
        const int eventColumn = table.eventColumn();
        const int keyColumn = table.LastColumnNamed(u"key");
        for (int n = 0; n < m_foundCount; ++n) {
            const Occurrence& o = m_found[size_t(n)];
            const QByteArrayView lead =
                o.eventId < 0 ? CommentLead(o.line, head) : EventLead(o, head, eventColumn, keyColumn);
            const QByteArrayView angle = o.kind == Kind::Angle ? AngleText(o.angle) : QByteArrayView();
            char* p = m_lines.Room(lead.size() + angle.size() + kFixedRoom);
            p = Put(p, lead);
            p = PutSeconds(p, o.start);
            *p++ = '\t';
            if (o.hasEnd) {
                const qint64 end = o.untilLength ? Length(table, rows) : o.end;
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
            m_lines.Wrote(p);
        }
    }

    void Found(const Occurrence& occurrence) { m_found[size_t(m_foundCount++)] = occurrence; }

    QByteArrayView AngleText(double angle) {
        m_angleText = QString::number(angle, 'g', 10).toUtf8();
        return m_angleText;
    }

    QByteArrayView CommentLead(QByteArrayView line, QByteArrayView head) {
        m_otherLead = Lead(head, Kind::Comment, CellUtf8(TabField(line, RecordFormat::LastField)), {});
        return m_otherLead;
    }

    QByteArrayView EventLead(const Occurrence& o, QByteArrayView head, int eventColumn, int keyColumn) {
        EventOfId& id = m_ids[size_t(o.eventId)];
        LastLead& last = id.last;
        if (id.oneCell && !last.text.isEmpty() && last.kind == o.kind &&
            HasKey(o.line, keyColumn, last.rawKey))
            return last.text;
        const QByteArrayView rawKey = keyColumn != 0 ? TabField(o.line, keyColumn) : QByteArrayView();
        const QByteArrayView key =
            keyColumn != 0 ? QByteArrayView(m_cells.Of(rawKey).utf8) : QByteArrayView();
        if (!id.oneCell) {
            m_otherLead = Lead(head, o.kind, m_cells.Of(TabField(o.line, eventColumn)).utf8, key);
            return m_otherLead;
        }
        last.kind = o.kind;
        last.rawKey.assign(rawKey.data(), size_t(rawKey.size()));
        last.text = Lead(head, o.kind, id.facts->utf8, key);
        return last.text;
    }

    // The line's key cell holds exactly these bytes. The key is nearly always the first column: there
    // the bytes are compared at the line's start, with no walk along the line.
    static bool HasKey(QByteArrayView line, int keyColumn, std::string_view rawKey) {
        if (keyColumn == 0)
            return rawKey.empty();
        if (keyColumn != 1)
            return ViewOf(TabField(line, keyColumn)) == rawKey;
        const qsizetype length = qsizetype(rawKey.size());
        if (line.size() < length || (line.size() > length && line[length] != '\t'))
            return false;
        for (qsizetype i = 0; i < length; ++i) {
            if (line[i] != rawKey[size_t(i)])
                return false;
        }
        return true;
    }

    static QByteArray Lead(QByteArrayView head, Kind kind, QByteArrayView event, QByteArrayView key) {
        QByteArray text = head.toByteArray();
        text.append(KindText(kind)).append('\t').append(event).append('\t').append(key).append('\t');
        return text;
    }

    // Only a toggle left on needs it, and without an "exit" line it takes a look at every row.
    qint64 Length(const LoadedTable& table, const RecordingRows& rows) {
        if (m_length < 0)
            m_length = rows.totalTime > 0 ? Hundredths(rows.totalTime) : SetsOf(table, rows).length;
        return m_length;
    }

    CellFactsCache m_cells; // event and key cells alike
    LineBlocks& m_lines;
    std::vector<EventOfId> m_ids;
    QByteArray m_otherLead; // that of a comment line or of an event without one cell
    QByteArray m_angleText;
    std::vector<Occurrence> m_found; // in row order, as the rows are met; kept for the next recording
    int m_foundCount = 0;
    std::vector<int> m_openToggles;
    std::vector<char> m_toggled;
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
            LineBlocks lines(out);
            FileOccurrences occurrences(choice.events, lines);
            read[size_t(job)] =
                ReadListedRecordings(path, [&](int number, const RecordingEntry& r, const LoadedTable& rows) {
                    if (choice.recordings && !choice.recordings(path, r))
                        return;
                    // The cells every line of the recording starts with, made once.
                    const QByteArray head =
                        file + QByteArray::number(number) + '\t' + (Field(r.resetComment) + u'\t').toUtf8();
                    occurrences.Append(rows, RecordingRows{1, rows.rowCount(), r.totalTime}, head);
                });
            lines.Flush();
        },
        sink, [] {});
    for (qsizetype f = 0; f < paths.size(); ++f) {
        if (!read[size_t(f)])
            feedback.ReportUnreadable(paths[f]);
    }
}
