#pragma once

#include "EventEntry.h"
#include "FileSummary.h"
#include "Intervals.h"
#include "LoadedTable.h"
#include "RecordingEntry.h"
#include "TabulorFeedback.h"
#include "TabulorTexts.h"

// Everything Tabulor works on during a run: the recordings list with the one loaded table, the event
// list, the interval list. The main window and the command line each own one.
struct TabulorSession {
    explicit TabulorSession(TabulorFeedback* feedback = nullptr) : feedback(feedback ? feedback : &silent) {}
    TabulorSession(const TabulorSession&) = delete;
    TabulorSession& operator=(const TabulorSession&) = delete;

    RecordingList recordings;
    LoadedTable table;
    // What the last scan of each file found, for the steps after the scan.
    FileSummaries summaries;
    EventList events;
    IntervalList intervals;
    TabulorFeedback* feedback;
    // The "[нет комментариев]" of recording names, in the language of the run.
    QString noCommentsText = TabulorTexts::NoComments.toString();

private:
    SilentFeedback silent;
};
