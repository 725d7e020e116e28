#pragma once

#include <QtGlobal>

#include <vector>

// A set of moments as sorted half-open ranges [begin, end) of whole hundredths of a second, the step
// of every time in a record file, so that lengths and shares come out exact. Ranges neither overlap
// nor touch: each is one piece of the set.
class TimeSet {
public:
    struct Range {
        qint64 begin;
        qint64 end;
        bool operator==(const Range&) const = default;
    };

    TimeSet() = default;
    // The union of the ranges; empty ones are left out.
    static TimeSet Of(std::vector<Range> ranges);
    static TimeSet Between(qint64 begin, qint64 end) { return Of({{begin, end}}); }

    const std::vector<Range>& ranges() const { return m_ranges; }
    // The pieces' memory, emptied, for the next set to be gathered in.
    std::vector<Range> TakeRanges() && {
        m_ranges.clear();
        return std::move(m_ranges);
    }
    bool isEmpty() const { return m_ranges.empty(); }
    qint64 Length() const;
    bool Contains(qint64 t) const;
    // Whether the set holds the moments just before t (t is a piece's end or lies inside one).
    bool HoldsJustBefore(qint64 t) const;

    // The set's moments in [begin, end), found by halving: a long state is cut to one interval after
    // another.
    TimeSet Within(qint64 begin, qint64 end) const;
    // The length of the intersection, without making it.
    qint64 LengthMeeting(const TimeSet& other) const;
    TimeSet Without(const TimeSet& other) const;
    // How many pieces of this set share a positive length with the other.
    int PiecesMeeting(const TimeSet& other) const;

private:
    std::vector<Range> m_ranges;
};
