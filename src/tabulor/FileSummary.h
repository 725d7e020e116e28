#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>

#include <utility>
#include <vector>

struct RecordingEntry;

// Identifies one state of a file: equal stamps, equal contents (a write moves the change time, which
// no program can set back).
struct FileStamp {
    qint64 size = -1; // -1: the file could not be looked at
    qint64 modifiedNs = 0;
    qint64 changedNs = 0;
    quint64 inode = 0;
    quint64 device = 0;
    bool operator==(const FileStamp&) const = default;
};
FileStamp StampOf(const QString& path);
FileStamp StampOf(int fileDescriptor);

// Line numbers of a file's "reset" lines, each with the number of table rows before it.
using ResetRows = std::vector<std::pair<qint64, int>>;
// Sets r's first and last row from the "reset" lines of its file.
void ApplyRowRange(const ResetRows& resets, RecordingEntry& r);

// What loading a record file and reading its event column would find, gathered while the file is
// scanned, so that dropping empty recordings and listing events need not read it again.
struct FileSummary {
    FileStamp stamp;
    bool hasTimeColumn = false; // false: loading fails with a message
    int rowCount = 0;
    ResetRows resets;
    std::vector<QByteArray> eventCells; // event cells as read, each once, in the order first met
};

// Builds a FileSummary but its event cells from the lines after "<table>", fed in order.
class FileSummaryBuilder {
public:
    void AddLine(QByteArrayView line, qint64 lineNumber);
    FileSummary take(const FileStamp& stamp);

private:
    FileSummary m_summary;
    bool m_columnLineSeen = false;
};

// Summaries by path of the files as they were last scanned.
class FileSummaries {
public:
    void store(const QString& path, FileSummary summary);
    void Forget(const QString& path) { m_byPath.remove(path); }
    // The summary of the file when it is still as it was scanned; null otherwise.
    const FileSummary* Current(const QString& path) const;

private:
    QHash<QString, FileSummary> m_byPath;
};
