#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

// A time interval: rows with begin <= time < end.
struct Interval {
    float begin = 0;
    float end = 0;
    QString label; // begin text + " - " + end text, as typed
};

// A typed time in seconds: "90", "1:30", "1:02:03"; digits after a point count hundredths ("12.50" is
// 12.5, "12.5" is 12.05). Each part is a whole number of 16 bits and minutes × 60 must fit in 16 bits
// too: a text beyond that gives nothing. Empty or non-numeric text gives 0.
std::optional<float> ConvertInt(QStringView text);

// The outcome of adding an interval, with the texts the two boxes hold afterwards.
struct AddIntervalResult {
    bool added = false;
    QString refusal; // the message when refused
    QString beginText;
    QString endText;
};

// The interval list, or the whole-recording mode in which it is empty and every recording counts as
// one interval.
class IntervalList {
public:
    const QList<Interval>& intervals() const { return m_intervals; }
    bool wholeRecording() const { return m_wholeRecording; }

    // Empties the list and switches whole-recording mode on.
    void FullTimeOn();
    void FullTimeOff();

    // Checks and adds the interval typed into the begin and end boxes: the end must be above 0 and
    // differ from the begin, the bounds are swapped (texts too) when the end comes first, and the new
    // interval may touch but not overlap a listed one. When added, the begin box takes the end text.
    AddIntervalResult AddInterval(const QString& beginText, const QString& endText);
    // An interval of a saved set, taken as it stands.
    void append(const Interval& interval);
    void removeAt(int index);
    void clear();

private:
    QList<Interval> m_intervals;
    bool m_wholeRecording = false;
};
