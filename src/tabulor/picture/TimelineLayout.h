#pragma once

#include "Timeline.h"

#include <QFont>
#include <QRectF>
#include <QSize>
#include <QString>

// The words a timeline picture shows, in the language of the run.
struct TimelineWords {
    QString axisTitle;
    QString recordingLength; // "%1" takes the seconds
    QString noLength;
    QString recordingEnd;
    QString noEvents;
    QString comments;
    // As built in.
    static TimelineWords BuiltIn();
};

// Where each part of a timeline picture goes, in pixels, for a picture of a given width showing a given
// stretch of the time axis. The height follows from the number of lanes. The timeline and the words
// must outlive the layout.
class TimelineLayout {
public:
    static constexpr int kLaneHeight = 22;
    static constexpr int kDefaultWidth = 1000;

    // The one type face of the pictures, alike on every system that has the project's fonts.
    static QFont Font();

    // Lanes of laneHeight pixels at least kLaneHeight.
    TimelineLayout(const Timeline& timeline, const TimelineWords& words, int width, TimeSpan shown,
                   int laneHeight = kLaneHeight);
    TimelineLayout(const Timeline& timeline, const TimelineWords& words, int width = kDefaultWidth)
        : TimelineLayout(timeline, words, width, timeline.axis) {}

    const Timeline& timeline() const { return m_timeline; }
    const TimelineWords& words() const { return m_words; }

    QSize size() const { return m_size; }
    int laneHeight() const { return m_laneHeight; }
    // The height of everything but the lanes.
    int HeightBesideLanes() const;
    const TimeSpan& shown() const { return m_shown; }

    QRectF titleRow() const { return m_titleRow; }
    // The interval labels, above the lanes; empty without intervals.
    QRectF bandRow() const { return m_bandRow; }
    // The comment markers, above the lanes; empty without comments.
    QRectF commentRow() const { return m_commentRow; }
    // Lanes, comment row and band row, between the name column and the right margin.
    QRectF plot() const { return m_plot; }
    QRectF axisRow() const { return m_axisRow; }
    // The name column's part of lane `lane` (from 0) and its plot part.
    QRectF NameCell(int lane) const;
    QRectF LaneRect(int lane) const;

    double XOf(double time) const;
    double TimeAt(double x) const;

    // The marker of comment `comment` (index in the timeline's comments).
    QRectF CommentMarker(int comment) const;
    // The comment whose marker holds the point, the latest of them; -1 when none does.
    int CommentAt(QPointF point) const;

    // Seconds between two axis labels: 1, 2 or 5 times a power of ten.
    double gridStep() const { return m_gridStep; }

private:
    const Timeline& m_timeline;
    const TimelineWords& m_words;
    TimeSpan m_shown;
    QSize m_size;
    QRectF m_titleRow;
    QRectF m_bandRow;
    QRectF m_commentRow;
    QRectF m_lanes;
    QRectF m_plot;
    QRectF m_axisRow;
    int m_laneHeight;
    double m_nameWidth = 0;
    double m_gridStep = 1;
};
