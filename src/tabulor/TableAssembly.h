#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

struct TabulorSession;

enum class TableStructure {
    ByIntervals = 0, // "По интервалам": one group of columns per interval
    ByEvents = 1,    // "По событиям": one group per event
};

struct TableOutcome {
    // Names of the sections that are missing ("Файлы", "Интервалы", "События"); no text then.
    QStringList missingSections;
    QString text; // TAB-separated, CR LF line ends
};

// The summary table of output parameter outParam (0 to 6) over the recordings, intervals and selected
// events of the session: one row per recording.
TableOutcome BuildTable(TabulorSession& session, int outParam, TableStructure structure,
                        const QLocale& locale = QLocale::system());

// Every row of every listed recording with a title line and column captions per recording; empty when
// no recording is listed.
QString CopySourceData(TabulorSession& session, const QLocale& locale = QLocale::system());
