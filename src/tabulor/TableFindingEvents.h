#pragma once

#include "TableAssembly.h"

// The summary table of record files not scanned before, with every event their listed recordings'
// files name: each file read once, on some core, its events and its recordings' values found in the
// same reading, and on the exact time sets the events' kinds too, unless layout gives them (check is
// asked then as WriteTable asks it). The event list comes out as a scan of the files followed by an
// event list of the recordings would make it, and so does the table; the rows wait in memory until
// every file is read, as the header must name the events first. layout's columns are ignored.
struct TableOfFoundEvents {
    bool refused = false;        // check refused the kinds; nothing written, nothing else known
    QStringList missingSections; // as MissingSections names them; nothing written then
    QStringList notRead;         // files missing, unreadable, or changed while read
};
TableOfFoundEvents WriteTableFindingEvents(const QStringList& paths, const TableLayout& layout,
                                           const QLocale& locale, const TextSink& sink,
                                           TabulorFeedback& feedback, const KindsCheck& check = {});
