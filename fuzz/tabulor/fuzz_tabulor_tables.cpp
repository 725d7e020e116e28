// Arbitrary bytes as a record file: scanned, loaded, turned into event lists, tables of both structures
// and the source copy. Besides crashes it checks that the computation over an event's own rows gives
// exactly what the walk over all rows gives, that what the scan gathers stands in exactly for reading
// the file again, and that cells read as numbers straight from their bytes
// agree with the leading-number rule.
#include "EventLists.h"
#include "EventStats.h"
#include "Numbers.h"
#include "RecordScan.h"
#include "RecordText.h"
#include "TableAssembly.h"
#include "TabulorSession.h"

#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

bool Same(const EventStats& a, const EventStats& b) {
    const auto same = [](double x, double y) { return x == y || (std::isnan(x) && std::isnan(y)); };
    return a.count == b.count && a.durations == b.durations && same(a.total, b.total) &&
           same(a.latency, b.latency) && same(a.turning, b.turning) && same(a.clockwise, b.clockwise) &&
           same(a.counterClockwise, b.counterClockwise);
}

void CheckNumbers(const LoadedTable& table) {
    for (int row = 1; row <= table.rowCount() && row <= 50; ++row) {
        for (int column = 1; column <= table.columnCount(); ++column) {
            const QByteArrayView cell = table.RawCell(row, column);
            const double bytes = NumberValue(cell);
            const double text = LeadingNumber(FromDosCyrillicT(cell));
            if (bytes != text)
                std::abort();
        }
    }
}

void CheckOwnRows(TabulorSession& session, const std::vector<IntervalBounds>& bounds) {
    for (int r = 0; r < session.recordings.size(); ++r) {
        if (!EnsureLoaded(session, r))
            continue;
        CheckNumbers(session.table);
        const RecordingRows rows = RowsOf(session, r);
        for (const EventEntry& listed : session.events) {
            EventEntry all = listed, own = listed;
            const EventMatch match = MatchOf(session.table, own);
            std::vector<int> ownRows;
            const auto& ids = session.table.Details().eventIds;
            for (int row = rows.first; row <= rows.last; ++row) {
                if (match.eventId >= 0 && ids[row - 1] == match.eventId)
                    ownRows.push_back(row);
            }
            for (const IntervalBounds& interval : bounds) {
                const EventStats a = ComputeEventStats(session.table, rows, interval, all);
                const EventStats b = ComputeEventStats(session.table, rows, interval, own, match, ownRows);
                if (!Same(a, b) || all.ToggleCarry != own.ToggleCarry ||
                    !(all.DurationCarry == own.DurationCarry ||
                      (std::isnan(all.DurationCarry) && std::isnan(own.DurationCarry))))
                    std::abort();
            }
        }
    }
}

// Dropping empty recordings and listing events from what the scan gathered must give what reading
// the file again gives.
void CheckScanSummary(const TabulorSession& session, const QString& path) {
    TabulorSession reading;
    ScanRecordFile(reading, path);
    ScanRecordFile(reading, path);
    reading.summaries.Forget(path);
    DropEmptyRecordings(reading);
    EventsFromRecordings(reading);
    if (reading.recordings.size() != session.recordings.size())
        std::abort();
    for (qsizetype r = 0; r < reading.recordings.size(); ++r) {
        const RecordingEntry& a = reading.recordings[r];
        const RecordingEntry& b = session.recordings[r];
        if (a.firstRow != b.firstRow || a.lastRow != b.lastRow || a.eventCount != b.eventCount ||
            a.comments != b.comments)
            std::abort();
    }
    if (reading.events.size() != session.events.size())
        std::abort();
    for (qsizetype x = 0; x < reading.events.size(); ++x) {
        if (reading.events[x].code != session.events[x].code)
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("record.txt"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    TabulorSession session;
    ScanRecordFile(session, path);
    ScanRecordFile(session, path);
    DropEmptyRecordings(session);
    EventsFromRecordings(session);
    CheckScanSummary(session, path);
    if (session.events.size() > 40)
        session.events.resize(40);

    const std::vector<IntervalBounds> bounds{{0, 1, false}, {1, 30, false}, {30, 1e6f, false}, {0, 0, true}};
    CheckOwnRows(session, bounds);

    session.intervals.AddInterval(QStringLiteral("0"), QStringLiteral("0.50"));
    session.intervals.AddInterval(QStringLiteral("0.50"), QStringLiteral("30"));
    session.intervals.AddInterval(QStringLiteral("30"), QStringLiteral("546:00"));
    for (int p = 0; p < kOutputParameterCount; p += 3)
        BuildTable(session, p, TableStructure::ByIntervals);
    session.intervals.FullTimeOn();
    BuildTable(session, 1, TableStructure::ByEvents);
    CopySourceData(session);
    return 0;
}
