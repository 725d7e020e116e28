#include "TimeSet.h"

#include <algorithm>

TimeSet TimeSet::Of(std::vector<Range> ranges) {
    std::erase_if(ranges, [](const Range& r) { return r.end <= r.begin; });
    const auto earlier = [](const Range& a, const Range& b) { return a.begin < b.begin; };
    // Ranges gathered along the rows mostly come in order already.
    if (!std::is_sorted(ranges.begin(), ranges.end(), earlier))
        std::sort(ranges.begin(), ranges.end(), earlier);
    // Merged in place, so that the set keeps the memory it was handed.
    size_t pieces = 0;
    for (const Range& r : ranges) {
        if (pieces > 0 && r.begin <= ranges[pieces - 1].end)
            ranges[pieces - 1].end = std::max(ranges[pieces - 1].end, r.end);
        else
            ranges[pieces++] = r;
    }
    ranges.resize(pieces);
    TimeSet set;
    set.m_ranges = std::move(ranges);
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

namespace {

using Ranges = std::vector<TimeSet::Range>;

// The first range at or after `from` that ends after t. Galloping: sets met in a walk are often far
// apart in size (a long state against one interval), and a plain search from `from` would cost as
// much as the walk it saves when they are not.
inline size_t FirstEndingAfter(const Ranges& ranges, size_t from, qint64 t) {
    if (from < ranges.size() && ranges[from].end > t)
        return from;
    size_t step = 1;
    size_t low = from;
    size_t high = from;
    while (high < ranges.size() && ranges[high].end <= t) {
        low = high + 1;
        high = std::min(ranges.size(), high + step);
        step *= 2;
    }
    return size_t(std::partition_point(ranges.begin() + qsizetype(low), ranges.begin() + qsizetype(high),
                                       [t](const TimeSet::Range& r) { return r.end <= t; }) -
                  ranges.begin());
}

// Calls f(i, j, begin, end) for every overlap of positive length between a[i] and b[j], in time order.
template <typename F> void ForEachOverlap(const Ranges& a, const Ranges& b, F&& f) {
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].end <= b[j].begin) {
            i = FirstEndingAfter(a, i, b[j].begin);
            continue;
        }
        if (b[j].end <= a[i].begin) {
            j = FirstEndingAfter(b, j, a[i].begin);
            continue;
        }
        f(i, j, std::max(a[i].begin, b[j].begin), std::min(a[i].end, b[j].end));
        if (a[i].end < b[j].end)
            ++i;
        else
            ++j;
    }
}

} // namespace

TimeSet TimeSet::Within(qint64 begin, qint64 end) const {
    TimeSet result;
    if (begin >= end)
        return result;
    const auto first = std::partition_point(m_ranges.begin(), m_ranges.end(),
                                            [begin](const Range& r) { return r.end <= begin; });
    const auto last =
        std::partition_point(first, m_ranges.end(), [end](const Range& r) { return r.begin < end; });
    result.m_ranges.reserve(size_t(last - first));
    for (auto r = first; r != last; ++r)
        result.m_ranges.push_back({std::max(r->begin, begin), std::min(r->end, end)});
    return result;
}

qint64 TimeSet::LengthMeeting(const TimeSet& other) const {
    const Ranges& a = m_ranges;
    const Ranges& b = other.m_ranges;
    if (a.empty() || b.empty())
        return 0;
    // Both start where they can first meet; from there the walk goes without a branch on the ranges:
    // an event's spans and a state's pieces interleave as they happen, which no predictor can guess.
    size_t i = FirstEndingAfter(a, 0, b.front().begin);
    size_t j = i < a.size() ? FirstEndingAfter(b, 0, a[i].begin) : b.size();
    qint64 length = 0;
    while (i < a.size() && j < b.size()) {
        const qint64 overlap = std::min(a[i].end, b[j].end) - std::max(a[i].begin, b[j].begin);
        length += std::max<qint64>(overlap, 0);
        // The range that ends first meets nothing further of the other set.
        const bool aEndsFirst = a[i].end < b[j].end;
        i += size_t(aEndsFirst);
        j += size_t(!aEndsFirst);
    }
    return length;
}

TimeSet TimeSet::Without(const TimeSet& other) const {
    TimeSet result;
    size_t j = 0;
    for (Range r : m_ranges) {
        j = FirstEndingAfter(other.m_ranges, j, r.begin);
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
    size_t last = m_ranges.size(); // the piece counted last
    ForEachOverlap(m_ranges, other.m_ranges, [&](size_t i, size_t, qint64, qint64) {
        if (i != last) {
            ++pieces;
            last = i;
        }
    });
    return pieces;
}
