#pragma once

#include <QString>
#include <QStringList>

#include <cmath>
#include <vector>

class LoadedTable;
struct RecordingRows;

// What one observer scored in one recording, as agreement between two observers is worked out on it.
// Times are whole hundredths of a second, the step of every time in a record file, so that bins and
// tolerances compare exactly.
struct ScoredEpisode {
    enum class Kind {
        Point,   // a key press without a duration (and the turning-angle rows)
        Held,    // a key held: from its press for the duration of the row
        Toggled, // a toggle from its "on" row to its "off" row
    };
    QString label; // the event cell in lower case, as rows are matched
    Kind kind = Kind::Point;
    qint64 start = 0; // press, or "on"
    qint64 end = 0;   // start + duration, or "off"; equal to start for a point
};

struct Scoring {
    std::vector<ScoredEpisode> episodes; // in row order of their first row
    // Each label once, in the order first met, as its first row writes it (letter case kept).
    QStringList labels;
    QStringList shownLabels;
    // The time of the "exit" line, or without one the time of the last row.
    qint64 length = 0;
};

// The scoring of the recording's rows in the table. A toggle left on runs to the recording's end; an
// "off" without an "on" before it counts from the start.
Scoring ScoringOf(const LoadedTable& table, const RecordingRows& rows);

// Seconds to whole hundredths, half away from zero. Inline and without the library's rounding call:
// tables on the exact time sets turn every row's time and duration through it.
inline qint64 Hundredths(double seconds) {
    const double hundredths = seconds * 100;
    // From 2^52 on every double is whole; there, and for what is no number, the library decides.
    if (!(std::fabs(hundredths) < 0x1p52))
        return std::llround(hundredths);
    // Below 2^52 the part cut off is exact, so a half is told from the double just below it.
    const qint64 whole = qint64(hundredths); // toward zero
    const double cutOff = hundredths - double(whole);
    // Added as comparisons, not branched on: a row time in single precision lies just below or just
    // above its hundredth as it happens, which no branch predictor can guess.
    return whole + qint64(cutOff >= 0.5) - qint64(cutOff <= -0.5);
}
