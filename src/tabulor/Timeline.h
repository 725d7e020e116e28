#pragma once

#include <QList>
#include <QString>

struct TabulorSession;

// What a timeline picture of one recording shows, in seconds since the recording's start. Built from
// the rows as the record file holds them, without judging them: an event lasting beyond the end of the
// recording or one before its start (video mode) stays where it is, and the time axis reaches it.

struct TimeSpan {
    double begin = 0;
    double end = 0;
};

// One event label: bars for held keys and toggles switched on, ticks for point events.
struct TimelineLane {
    QString name;
    QList<TimeSpan> bars;
    QList<double> ticks;
};

struct TimelineComment {
    double time = 0;
    QString text;
};

struct TimelineBand {
    TimeSpan span;
    QString label;
};

struct Timeline {
    QString title;
    // Time of the recording's "exit" line; 0 when it has none.
    double recordingLength = 0;
    // The time axis: from the start of the recording, or the earliest row before it, to its end or the
    // last moment an event reaches, whichever is later. Never empty.
    TimeSpan axis{0, 1};
    QList<TimelineLane> lanes;
    QList<TimelineComment> comments;
    QList<TimelineBand> bands;
};

// The timeline of recording `recording` (index in the recordings list), loading its file when another is
// loaded. Lanes follow the event list (its display names) and then the labels the event list lacks, in
// the order they first occur; every event of the list has a lane, so pictures of animals scored with
// one list line up. The bands are the interval list (none in whole-recording mode). False when the
// file cannot be loaded (the reason went to the session's feedback).
bool TimelineOf(TabulorSession& session, int recording, Timeline& timeline);
