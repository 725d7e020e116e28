/*
 * Records, for one record file, whether its column line names a time column, how many rows it has
 * and how many rows come before each reset line, along with a stamp of its size, times, inode and
 * device. FileSummaries keeps these by path and hands one back only while a fresh stat still
 * matches that stamp; ApplyRowRange turns a recording's line bounds into row bounds with the reset
 * counts.
 */
#include "FileSummary.h"

#include "LoadedTable.h"
#include "RecordText.h"
#include "RecordingEntry.h"

#include <QFile>

#include <sys/stat.h>

#include <algorithm>
#include <climits>

namespace {

FileStamp StampOfStat(const struct stat& info) {
    FileStamp stamp;
    stamp.size = qint64(info.st_size);
    // Seconds and nanoseconds become one nanosecond count, so changes within the same second are
    // still told apart.
    stamp.modifiedNs = qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    stamp.changedNs = qint64(info.st_ctim.tv_sec) * 1000000000 + info.st_ctim.tv_nsec;
    stamp.inode = quint64(info.st_ino);
    stamp.device = quint64(info.st_dev);
    return stamp;
}

} // namespace

FileStamp StampOf(const QString& path) {
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    return StampOfStat(info);
}

FileStamp StampOf(int fileDescriptor) {
    struct stat info;
    if (::fstat(fileDescriptor, &info) != 0)
        return {};
    return StampOfStat(info);
}

void ApplyRowRange(const ResetRows& resets, RecordingEntry& r) {
    // Resets are added in line order, so the list is sorted and lower_bound with INT_MIN finds
    // exactly that line's entry.
    const auto rowsBefore = [&resets](qint64 lineNumber) -> const std::pair<qint64, int>* {
        const auto it =
            std::lower_bound(resets.begin(), resets.end(), std::pair<qint64, int>(lineNumber, INT_MIN));
        return (it != resets.end() && it->first == lineNumber) ? &*it : nullptr;
    };
    if (const auto* end = rowsBefore(r.endLine))
        r.lastRow = end->second;
    if (const auto* start = rowsBefore(r.startLine))
        r.firstRow = start->second + 1;
}

void FileSummaryBuilder::AddLine(QByteArrayView line, qint64 lineNumber) {
    if (!m_columnLineSeen) {
        m_columnLineSeen = true;
        m_summary.hasTimeColumn = TimeColumnOf(ColumnNamesOfLine(line)) != 0;
        return;
    }
    // Rows are told apart exactly as the loader tells them.
    switch (KindOfLine(line)) {
    case LineKind::Reset:
        m_summary.resets.emplace_back(lineNumber, m_summary.rowCount);
        return;
    case LineKind::Open:
    case LineKind::Exit:
        return;
    default:
        if (!IsBlankLine(line))
            ++m_summary.rowCount;
    }
}

FileSummary FileSummaryBuilder::take(const FileStamp& stamp) {
    m_summary.stamp = stamp;
    return std::move(m_summary);
}

void FileSummaries::store(const QString& path, FileSummary summary) {
    m_byPath.insert(path, std::move(summary));
}

const FileSummary* FileSummaries::Current(const QString& path) const {
    const auto it = m_byPath.constFind(path);
    // Each lookup stats the file again; a stored size below 0 never counts as current.
    if (it == m_byPath.constEnd() || it->stamp.size < 0 || StampOf(path) != it->stamp)
        return nullptr;
    return &*it;
}
