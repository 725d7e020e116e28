#include "Timeline.h"

#include "EventStats.h"
#include "Paths.h"
#include "RecordScan.h"
#include "RecordText.h"
#include "TabulorSession.h"

#include <QHash>

#include <algorithm>
#include <optional>

namespace {

const QString kTurningAngle = QStringLiteral("angle");

// The text of a "comm" row: its fields 4 to 6, each trimmed, as the recording's comments take them.
QString CommentText(QByteArrayView line) {
    QStringList parts;
    for (int field = 4; field <= 6; ++field) {
        const QString part = TrimmedBlanks(FromDosCyrillicT(TabField(line, field)));
        if (!part.isEmpty())
            parts.append(part);
    }
    return parts.join(u' ');
}

// Turns the rows of one lane into marks; toggles pair their "on" and "off" rows.
class LaneMarks {
public:
    explicit LaneMarks(bool turningAngle) : m_turningAngle(turningAngle) {}

    void AddRow(TimelineLane& lane, double t, std::optional<QByteArrayView> durationCell) {
        const QString duration = durationCell ? TrimmedBlanks(CellText(*durationCell)) : QString();
        if (duration == u"on") {
            // A second "on" without an "off" between them: the first stretch ends where the next begins.
            if (m_toggleStart)
                lane.bars.append({*m_toggleStart, t});
            m_toggleStart = t;
            return;
        }
        if (duration == u"off") {
            // Switched on before the rows began: the bar starts with the recording.
            lane.bars.append({m_toggleStart.value_or(std::min(0.0, t)), t});
            m_toggleStart.reset();
            return;
        }
        // The turning angle's cell holds degrees, not a duration.
        const double held = m_turningAngle || duration.isEmpty() ? 0 : NumberValue(*durationCell);
        if (held > 0)
            lane.bars.append({t, t + held});
        else
            lane.ticks.append(t);
    }

    // A toggle still on when the rows end lasts up to `end`.
    void Finish(TimelineLane& lane, double end) {
        if (m_toggleStart)
            lane.bars.append({*m_toggleStart, std::max(end, *m_toggleStart)});
        m_toggleStart.reset();
    }

private:
    bool m_turningAngle;
    std::optional<double> m_toggleStart;
};

// The latest moment anything of the lanes and comments reaches; nullopt when there is nothing.
std::optional<TimeSpan> ExtentOf(const Timeline& timeline) {
    std::optional<TimeSpan> extent;
    const auto take = [&extent](double begin, double end) {
        if (!extent)
            extent = TimeSpan{begin, end};
        extent->begin = std::min(extent->begin, begin);
        extent->end = std::max(extent->end, end);
    };
    for (const TimelineLane& lane : timeline.lanes) {
        for (const TimeSpan& bar : lane.bars)
            take(bar.begin, bar.end);
        for (const double tick : lane.ticks)
            take(tick, tick);
    }
    for (const TimelineComment& comment : timeline.comments)
        take(comment.time, comment.time);
    return extent;
}

// The recording's name in the records list, without the list's leading "- ", and its file.
QString TitleOf(const RecordingEntry& r) {
    QString name = TrimmedRight(r.displayName);
    if (name.startsWith(QStringLiteral("- ")))
        name.remove(0, 2);
    return name + QStringLiteral(" - ") + FileNameOf(r.path);
}

} // namespace

bool TimelineOf(TabulorSession& session, int recording, Timeline& timeline) {
    timeline = Timeline();
    if (!EnsureLoaded(session, recording))
        return false;
    const LoadedTable& table = session.table;
    const RecordingRows rows = RowsOf(session, recording);
    timeline.title = TitleOf(session.recordings[recording]);
    timeline.recordingLength = std::max(0.0, double(rows.totalTime));

    // Lanes by the lower-case text their rows are matched with.
    QHash<QString, qsizetype> laneOfText;
    std::vector<LaneMarks> marks; // one per lane
    for (const EventEntry& event : session.events) {
        const QString text = event.MatchText();
        if (text.isEmpty() || laneOfText.contains(text))
            continue;
        laneOfText.insert(text, timeline.lanes.size());
        timeline.lanes.append({TrimmedBlanks(event.ShownText()), {}, {}});
        marks.emplace_back(text == kTurningAngle);
    }

    const int eventColumn = table.eventColumn();
    const int durationColumn = table.durationColumn();
    QHash<int, qsizetype> laneOfEventId; // LoadedTable event id → lane
    for (int row = rows.first; row <= rows.last; ++row) {
        const double t = table.RowTime(row);
        const QByteArrayView line = table.RowLine(row);
        if (KindOfLine(line) == LineKind::Comm) {
            timeline.comments.append({t, CommentText(line)});
            continue;
        }
        if (eventColumn == 0)
            continue;
        const int eventId = table.Details().eventIds[row - 1];
        auto known = laneOfEventId.find(eventId);
        if (known == laneOfEventId.end()) {
            const QByteArrayView rawLabel = table.RawCell(row, eventColumn);
            const QString text = TrimmedRight(CellText(rawLabel));
            qsizetype lane = -1;
            if (!text.isEmpty()) {
                // A label longer than an event code stands in the event list cut to the code's length.
                lane = laneOfText.value(
                    text, laneOfText.value(text.left(EventEntry::kCodeLength), timeline.lanes.size()));
                if (lane == timeline.lanes.size()) {
                    laneOfText.insert(text, lane);
                    timeline.lanes.append({TrimmedBlanks(FromDosCyrillicT(rawLabel)), {}, {}});
                    marks.emplace_back(text == kTurningAngle);
                }
            }
            known = laneOfEventId.insert(eventId, lane);
        }
        const qsizetype lane = *known;
        if (lane < 0) // rows without a label ("close")
            continue;
        marks[size_t(lane)].AddRow(timeline.lanes[lane], t,
                                   durationColumn ? std::optional(table.RawCell(row, durationColumn))
                                                  : std::nullopt);
    }

    // Toggles left on close at the recording's end, or at the last moment its rows show without one.
    const std::optional<TimeSpan> marked = ExtentOf(timeline);
    const double end = timeline.recordingLength > 0 ? timeline.recordingLength : (marked ? marked->end : 0);
    for (size_t lane = 0; lane < marks.size(); ++lane)
        marks[lane].Finish(timeline.lanes[qsizetype(lane)], end);

    if (!session.intervals.wholeRecording()) {
        for (const Interval& interval : session.intervals.intervals())
            timeline.bands.append({{interval.begin, interval.end}, interval.label});
    }

    const std::optional<TimeSpan> extent = ExtentOf(timeline);
    timeline.axis = {std::min(0.0, extent ? extent->begin : 0.0),
                     std::max(timeline.recordingLength, extent ? extent->end : 0.0)};
    // A recording without length or events still gets a second of axis to draw.
    if (timeline.axis.end - timeline.axis.begin < 1)
        timeline.axis.end = timeline.axis.begin + 1;
    return true;
}
