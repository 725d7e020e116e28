#pragma once

#include "TableRows.h"

#include <QByteArray>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <functional>

class TabulorFeedback;
struct TabulorSession;

struct TableOutcome {
    // Names of the sections that are missing ("Файлы", "Интервалы", "События"); no text then.
    QStringList missingSections;
    QString text; // TAB-separated, CR LF line ends
};

// Takes assembled text piece by piece, in order.
using TextSink = std::function<void(QString&& text)>;
// A table on the exact time sets whose layout has no event kinds learns them from the rows it reads, and
// asks this with them once every file is read, before it writes anything; false leaves it unwritten.
using KindsCheck = std::function<bool(const EventKinds& kinds)>;
// The same for text already encoded as UTF-8.
using Utf8Sink = std::function<void(QByteArray&& text)>;

// The summary table of output parameter outParam (0 to 6) over the recordings, intervals and selected
// events of the session: one row per recording. Each listed file is read once, files on every core.
TableOutcome BuildTable(TabulorSession& session, int outParam, TableStructure structure,
                        const QLocale& locale = QLocale::system());
// The same, handed to the sink as rows are made; returns the missing sections (nothing written then).
QStringList WriteTable(TabulorSession& session, const TableLayout& layout, const QLocale& locale,
                       const TextSink& sink, const KindsCheck& check = {});

// Every row of every listed recording with a title line and column captions per recording; empty when
// no recording is listed.
QString CopySourceData(TabulorSession& session, const QLocale& locale = QLocale::system());
void WriteSourceData(TabulorSession& session, const QLocale& locale, const Utf8Sink& sink);

// Record files not scanned before, each read once on some core: their recordings are found and written
// in the same reading, empty ones left out as the scan's list leaves them out. The table's header goes
// out before its first row, and not at all when no recording was found.
struct FilesWritten {
    bool anyRecording = false;
    QStringList notRead; // files missing, unreadable, or changed while read
};
// A table without a time column is reported through feedback.
FilesWritten WriteTableOfFiles(const QStringList& paths, const TableLayout& layout, const QLocale& locale,
                               const TextSink& sink, TabulorFeedback& feedback, const KindsCheck& check = {});
FilesWritten WriteSourceOfFiles(const QStringList& paths, const QLocale& locale, const Utf8Sink& sink,
                                TabulorFeedback& feedback);
