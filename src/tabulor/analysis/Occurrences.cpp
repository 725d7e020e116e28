#include "Occurrences.h"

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
#include <QSet>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

const QChar kTab = u'\t';

// Hundredths of a second as seconds with two decimals and a point, whatever the locale.
QString SecondsText(qint64 hundredths) {
    const QString sign = hundredths < 0 ? QStringLiteral("-") : QString();
    const qint64 h = std::abs(hundredths);
    return sign + QStringLiteral("%1.%2").arg(h / 100).arg(h % 100, 2, 10, QChar(u'0'));
}

struct Occurrence {
    int row;
    QString kind;
    qint64 start;
    std::optional<qint64> end;
    QString angle;
};

// A text cell: TABs and line breaks would split the row.
QString Cell(QByteArrayView raw) {
    return FromDosCyrillicT(raw).trimmed().replace(u'\t', u' ').replace(u'\r', u' ').replace(u'\n', u' ');
}

QString Field(const QString& text) {
    QString cell = text;
    return cell.replace(u'\t', u' ').replace(u'\r', u' ').replace(u'\n', u' ');
}

class RecordingOccurrences {
public:
    RecordingOccurrences(const LoadedTable& table, const RecordingRows& rows,
                         const std::optional<QStringList>& events)
        : m_table(table), m_rows(rows), m_events(events) {}

    QString Lines(const QString& head) {
        Collect();
        std::sort(m_found.begin(), m_found.end(),
                  [](const Occurrence& a, const Occurrence& b) { return a.row < b.row; });
        QString text;
        const int keyColumn = m_table.LastColumnNamed(u"key");
        for (const Occurrence& o : m_found) {
            const bool comment = o.kind == u"comment";
            const QByteArrayView line = m_table.RowLine(o.row);
            text += head + o.kind + kTab;
            text += comment ? Cell(TabField(line, RecordFormat::LastField))
                            : Cell(m_table.RawCell(o.row, m_table.eventColumn()));
            text += kTab;
            if (!comment && keyColumn != 0)
                text += Cell(m_table.RawCell(o.row, keyColumn));
            text += kTab + SecondsText(o.start) + kTab;
            if (o.end)
                text += SecondsText(*o.end) + kTab + SecondsText(*o.end - o.start);
            else
                text += kTab;
            text += kTab + o.angle + QStringLiteral("\r\n");
        }
        return text;
    }

private:
    bool Listed(const QString& label) const { return !m_events || m_events->contains(label); }

    void Collect() {
        const int eventColumn = m_table.eventColumn();
        const int durationColumn = m_table.durationColumn();
        const qint64 length = SetsOf(m_table, m_rows).length;
        const QString angleLabel = CellText(RecordFormat::kAngleRow);
        // Per event label: the row of the "ON" still open.
        QHash<QString, int> openToggles;
        QSet<QString> toggled;
        for (int row = m_rows.first; row <= m_rows.last; ++row) {
            const QByteArrayView line = m_table.RowLine(row);
            const qint64 t = Hundredths(m_table.RowTime(row));
            if (KindOfLine(line) == LineKind::Comm) {
                m_found.push_back({row, QStringLiteral("comment"), t, std::nullopt, QString()});
                continue;
            }
            if (eventColumn == 0 || m_table.Details().eventIds[row - 1] < 0 ||
                IsBlankLine(m_table.RawCell(row, eventColumn)))
                continue;
            const QString label = CellText(m_table.RawCell(row, eventColumn)).trimmed();
            if (!Listed(label))
                continue;
            const QByteArrayView cell = durationColumn == 0 ? QByteArrayView() : m_table.DurationCell(row);
            if (label == angleLabel) {
                m_found.push_back({row, QStringLiteral("angle"), t, std::nullopt,
                                   QString::number(NumberValue(cell), 'g', 10)});
                continue;
            }
            if (IsBlankLine(cell)) {
                m_found.push_back({row, QStringLiteral("point"), t, std::nullopt, QString()});
            } else if (EqualsIgnoringCase(cell.trimmed(), RecordFormat::kToggleOn)) {
                if (!openToggles.contains(label))
                    openToggles.insert(label, int(m_found.size()));
                if (openToggles.value(label) == int(m_found.size()))
                    m_found.push_back({row, QStringLiteral("toggle"), t, length, QString()});
                toggled.insert(label);
            } else if (EqualsIgnoringCase(cell.trimmed(), RecordFormat::kToggleOff)) {
                if (const auto open = openToggles.find(label); open != openToggles.end()) {
                    m_found[size_t(*open)].end = t;
                    openToggles.erase(open);
                } else if (!toggled.contains(label)) {
                    // Switched on before the recording began.
                    m_found.push_back({row, QStringLiteral("toggle"), 0, t, QString()});
                }
                toggled.insert(label);
            } else {
                m_found.push_back(
                    {row, QStringLiteral("held"), t, t + Hundredths(NumberValue(cell)), QString()});
            }
        }
    }

    const LoadedTable& m_table;
    const RecordingRows& m_rows;
    const std::optional<QStringList>& m_events;
    std::vector<Occurrence> m_found;
};

} // namespace

QString OccurrencesHeader() {
    return QStringLiteral("file\trecording\tcomment\tkind\tevent\tkey\tstart\tend\tduration\tangle\r\n");
}

QList<int> OccurrencesTextColumns() {
    return {0, 2, 3, 4, 5};
}

void WriteOccurrences(const QStringList& paths, const OccurrenceChoice& choice,
                      const std::function<void(const QString&)>& sink, TabulorFeedback& feedback) {
    sink(OccurrencesHeader());
    std::vector<char> read(size_t(paths.size()), false); // whole, with a time column
    RunOrderedJobs(
        int(paths.size()),
        [&](int job, JobOutput& out) {
            const QString& path = paths[job];
            read[size_t(job)] =
                ReadListedRecordings(path, [&](int number, const RecordingEntry& r, const LoadedTable& rows) {
                    if (choice.recordings && !choice.recordings(path, r))
                        return;
                    const RecordingRows range{1, rows.rowCount(), r.totalTime};
                    const QString head =
                        Field(path) + kTab + QString::number(number) + kTab + Field(r.resetComment) + kTab;
                    out.write(RecordingOccurrences(rows, range, choice.events).Lines(head));
                });
        },
        [&sink](QString&& lines) { sink(lines); }, [] {});
    for (qsizetype f = 0; f < paths.size(); ++f) {
        if (!read[size_t(f)])
            feedback.ReportUnreadable(paths[f]);
    }
}
