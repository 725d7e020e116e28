/*
 * Rebuilds one observer's scoring of a recording from the loaded table's rows. Each non-blank
 * event cell gives a label, kept both in lower case and as written. Each row becomes a point
 * episode, a held episode or one side of a toggle, decided by its duration cell. Toggles are
 * paired through a label-to-episode map while they are on. The length comes from the exit time or
 * the last row's time, and it closes every toggle still on.
 */
#include "Scoring.h"

#include "EventStats.h"
#include "LoadedTable.h"
#include "RecordFormat.h"
#include "RecordText.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace {

// Only an exact "on" or "off" word, after trimming and ignoring case, makes a toggle. A blank
// cell, or no duration column at all, makes a point, and any other text makes a held key.
ScoredEpisode::Kind KindOfDuration(QByteArrayView cell, bool angleRow) {
    if (angleRow)
        return ScoredEpisode::Kind::Point; // its duration field holds the angle
    if (EqualsIgnoringCase(cell.trimmed(), RecordFormat::kToggleOn) ||
        EqualsIgnoringCase(cell.trimmed(), RecordFormat::kToggleOff))
        return ScoredEpisode::Kind::Toggled;
    return IsBlankLine(cell) ? ScoredEpisode::Kind::Point : ScoredEpisode::Kind::Held;
}

} // namespace

Scoring ScoringOf(const LoadedTable& table, const RecordingRows& rows) {
    Scoring scoring;
    // Without an exit time and with no rows at all, the length stays 0.
    if (rows.totalTime > 0)
        scoring.length = Hundredths(rows.totalTime);
    else if (rows.last >= rows.first)
        scoring.length = Hundredths(table.RowTime(rows.last));
    const int eventColumn = table.eventColumn();
    // Column 0 means the table has no event column, so only the length is returned.
    if (eventColumn == 0)
        return scoring;
    const int durationColumn = table.durationColumn();
    const QString angle = CellText(RecordFormat::kAngleRow);

    QHash<QString, qsizetype> openToggles; // label → its episode, while the toggle is on
    QSet<QString> toggleSeen;
    for (int row = rows.first; row <= rows.last; ++row) {
        const QByteArrayView raw = table.RawCell(row, eventColumn);
        if (IsBlankLine(raw))
            continue; // comment and "close" rows
        const QString label = CellText(raw);
        if (!scoring.labels.contains(label)) {
            scoring.labels.append(label);
            scoring.shownLabels.append(FromDosCyrillicT(raw));
        }
        const qint64 t = Hundredths(table.RowTime(row));
        const QByteArrayView duration =
            durationColumn == 0 ? QByteArrayView() : table.RawCell(row, durationColumn);
        const ScoredEpisode::Kind kind = KindOfDuration(duration, label == angle);
        if (kind != ScoredEpisode::Kind::Toggled) {
            // A row at 12.34 s with a duration of 1.5 gives start 1234 and end 1384. A negative
            // duration is held at 0.
            const qint64 held = kind == ScoredEpisode::Kind::Held ? Hundredths(NumberValue(duration)) : 0;
            scoring.episodes.push_back({label, kind, t, t + std::max<qint64>(held, 0)});
            continue;
        }
        const bool on = EqualsIgnoringCase(duration.trimmed(), RecordFormat::kToggleOn);
        const auto open = openToggles.constFind(label);
        // An "on" for a label that is already on is ignored and opens no second episode.
        if (on && open == openToggles.cend()) {
            openToggles.insert(label, qsizetype(scoring.episodes.size()));
            scoring.episodes.push_back({label, kind, t, t});
        } else if (!on && open != openToggles.cend()) {
            scoring.episodes[size_t(*open)].end = t;
            openToggles.erase(open);
        } else if (!on && !toggleSeen.contains(label)) {
            scoring.episodes.push_back({label, kind, 0, t}); // switched on before the recording began
        }
        toggleSeen.insert(label);
    }
    // Each toggle still on ends at the recording's length, or at its own start if that is later.
    // Each end is set on its own, so hash order does not matter.
    for (const qsizetype episode : std::as_const(openToggles))
        scoring.episodes[size_t(episode)].end =
            std::max(scoring.length, scoring.episodes[size_t(episode)].start);
    return scoring;
}
