#pragma once

#include "EventCellList.h"
#include "FileSummary.h"
#include "LoadedTable.h"
#include "RecordingEntry.h"

#include <QString>

#include <functional>

// One reading of a record file from its first line to its last, in bounded memory: the recordings the
// scan finds, each handed over as soon as it is complete, with its rows when they are asked for. Every
// reader of record files goes through it: the scan when files are added, tables and source copies.
class RecordFilePass {
public:
    enum class Outcome {
        Read,       // the whole file was read and did not change meanwhile
        Missing,    // no such file
        Unreadable, // it could not be opened or read through
        Changed,    // it was read through, but it changed (grew, shrank, was replaced) meanwhile
    };

    // A recording as the scan makes it, with its event count; rows holds its rows (numbered from 1)
    // when rows are kept and the file has a time column, and is null otherwise. Both are valid during
    // the call only. Returning false ends the reading.
    using RecordingHandler = std::function<bool(RecordingEntry& entry, const LoadedTable* rows)>;

    explicit RecordFilePass(const QString& path);
    void KeepRows() { m_keepRows = true; }
    // Stands in the names of recordings without comments ("[нет комментариев]").
    void SetNoCommentsText(const QString& text) { m_noComments = text; }
    // The summary holds the event cells too.
    void GatherSummary() { m_gatherSummary = m_gatherEventCells = true; }
    void GatherEventCells() { m_gatherEventCells = true; }

    Outcome Run(const RecordingHandler& onRecording);

    // Set once the table's column line was read.
    bool hasTimeColumn() const { return m_rows.hasTimeColumn(); }
    bool tableFound() const { return m_tableFound; }
    const QString& headerComments() const { return m_headerComments; }
    // What a later step needs to know of the file without reading it again; only after GatherSummary()
    // and an outcome of Read.
    FileSummary takeSummary();
    // The event cells of the lines up to the last recording handed over (while the file is being read:
    // up to the one being handed over); only after GatherEventCells() or GatherSummary().
    const std::vector<QByteArray>& eventCellsSoFar() const { return m_eventCells.cells(); }

private:
    QString m_path;
    QString m_noComments;
    bool m_keepRows = false;
    bool m_gatherSummary = false;
    bool m_gatherEventCells = false;
    bool m_tableFound = false;
    QString m_headerComments;
    LoadedTable m_rows;
    FileSummaryBuilder m_summary;
    EventCellList m_eventCells;
    FileStamp m_stamp;
};
