#pragma once

#include <QList>
#include <QString>

// One event of the event list: a label of the command list or of the record files.
struct EventEntry {
    static constexpr int kDisplayNameLength = 40;
    static constexpr int kCodeLength = 8;

    QString displayName; // at most 40 characters; may be blank
    QString code;        // at most 8 characters: the label as written in the event column
    bool selected = true;
    // Carried from one interval to the next within a recording.
    bool ToggleCarry = false;
    float DurationCarry = 0;

    // The text rows are matched against: the code cut at a NUL, without trailing blanks, lower case.
    QString MatchText() const;
    // The text the events list shows: the display name when not blank, otherwise the code.
    QString ShownText() const;
};

using EventList = QList<EventEntry>;
