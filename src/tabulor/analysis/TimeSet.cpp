#include "TimeSet.h"

#include <algorithm>

TimeSet TimeSet::Of(std::vector<Range> ranges) {
    std::erase_if(ranges, [](const Range& r) { return r.end <= r.begin; });
    std::sort(ranges.begin(), ranges.end(), [](const Range& a, const Range& b) { return a.begin < b.begin; });
    TimeSet set;
    for (const Range& r : ranges) {
        if (!set.m_ranges.empty() && r.begin <= set.m_ranges.back().end)
            set.m_ranges.back().end = std::max(set.m_ranges.back().end, r.end);
        else
            set.m_ranges.push_back(r);
    }
    return set;
}

qint64 TimeSet::Length() const {
    qint64 length = 0;
    for (const Range& r : m_ranges)
        length += r.end - r.begin;
    return length;
}

bool TimeSet::Contains(qint64 t) const {
    const auto after = std::upper_bound(m_ranges.begin(), m_ranges.end(), t,
                                        [](qint64 time, const Range& r) { return time < r.begin; });
    return after != m_ranges.begin() && t < (after - 1)->end;
}

bool TimeSet::HoldsJustBefore(qint64 t) const {
    const auto after = std::lower_bound(m_ranges.begin(), m_ranges.end(), t,
                                        [](const Range& r, qint64 time) { return r.begin < time; });
    return after != m_ranges.begin() && t <= (after - 1)->end;
}

TimeSet TimeSet::Intersected(const TimeSet& other) const {
    TimeSet result;
    size_t i = 0, j = 0;
    while (i < m_ranges.size() && j < other.m_ranges.size()) {
        const qint64 begin = std::max(m_ranges[i].begin, other.m_ranges[j].begin);
        const qint64 end = std::min(m_ranges[i].end, other.m_ranges[j].end);
        if (begin < end)
            result.m_ranges.push_back({begin, end});
        if (m_ranges[i].end < other.m_ranges[j].end)
            ++i;
        else
            ++j;
    }
    return result;
}

TimeSet TimeSet::Without(const TimeSet& other) const {
    TimeSet result;
    size_t j = 0;
    for (Range r : m_ranges) {
        while (j < other.m_ranges.size() && other.m_ranges[j].end <= r.begin)
            ++j;
        for (size_t k = j; k < other.m_ranges.size() && other.m_ranges[k].begin < r.end; ++k) {
            if (other.m_ranges[k].begin > r.begin)
                result.m_ranges.push_back({r.begin, other.m_ranges[k].begin});
            r.begin = std::max(r.begin, other.m_ranges[k].end);
        }
        if (r.begin < r.end)
            result.m_ranges.push_back(r);
    }
    return result;
}

int TimeSet::PiecesMeeting(const TimeSet& other) const {
    int pieces = 0;
    for (const Range& r : m_ranges) {
        if (!other.Intersected(Between(r.begin, r.end)).isEmpty())
            ++pieces;
    }
    return pieces;
}
