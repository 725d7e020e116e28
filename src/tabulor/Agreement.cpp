#include "Agreement.h"

#include <algorithm>
#include <functional>
#include <queue>
#include <tuple>
#include <utility>
#include <vector>

ConfusionCounts& ConfusionCounts::operator+=(const ConfusionCounts& other) {
    both += other.both;
    onlyA += other.onlyA;
    onlyB += other.onlyB;
    neither += other.neither;
    return *this;
}

std::optional<double> PercentAgreement(const ConfusionCounts& counts) {
    if (counts.units() == 0)
        return std::nullopt;
    return 100.0 * double(counts.both + counts.neither) / double(counts.units());
}

namespace {

// Observed agreement po and the agreement pe expected by chance from each observer's own proportions.
struct Shares {
    double observed;
    double chance;
};
std::optional<Shares> SharesOf(const ConfusionCounts& counts) {
    const double n = double(counts.units());
    if (n == 0)
        return std::nullopt;
    const double aYes = double(counts.both + counts.onlyA) / n;
    const double bYes = double(counts.both + counts.onlyB) / n;
    return Shares{double(counts.both + counts.neither) / n, aYes * bYes + (1 - aYes) * (1 - bYes)};
}

std::optional<double> KappaOf(const Shares& shares) {
    if (shares.chance >= 1)
        return std::nullopt;
    return (shares.observed - shares.chance) / (1 - shares.chance);
}

} // namespace

std::optional<double> CohensKappa(const ConfusionCounts& counts) {
    const std::optional<Shares> shares = SharesOf(counts);
    return shares ? KappaOf(*shares) : std::nullopt;
}

std::optional<double> PooledKappa(const QList<EventAgreement>& events) {
    Shares mean{0, 0};
    for (const EventAgreement& event : events) {
        const std::optional<Shares> shares = SharesOf(event.units);
        if (!shares)
            return std::nullopt;
        mean.observed += shares->observed / double(events.size());
        mean.chance += shares->chance / double(events.size());
    }
    return events.isEmpty() ? std::nullopt : KappaOf(mean);
}

MatchCounts& MatchCounts::operator+=(const MatchCounts& other) {
    matched += other.matched;
    onlyA += other.onlyA;
    onlyB += other.onlyB;
    differenceSum += other.differenceSum;
    largestDifference = std::max(largestDifference, other.largestDifference);
    return *this;
}

std::optional<double> MatchCounts::MeanDifference() const {
    if (matched == 0)
        return std::nullopt;
    return double(differenceSum) / matched / 100;
}

namespace {

using BinRange = std::pair<qint64, qint64>; // first and last bin, inclusive

// The bins in which the observer had the event, as sorted ranges that neither overlap nor touch.
std::vector<BinRange> BinsOf(const Scoring& scoring, const QString& label, qint64 compared, qint64 bins,
                             qint64 bin) {
    std::vector<BinRange> ranges;
    for (const ScoredEpisode& episode : scoring.episodes) {
        if (episode.label != label)
            continue;
        const qint64 from = std::max<qint64>(episode.start, 0);
        const qint64 to = std::min(episode.end, compared);
        if (to > from) {
            ranges.emplace_back(from / bin, (to - 1) / bin);
        } else if (episode.start >= 0 && episode.start <= compared && bins > 0) {
            // A press: the bin it falls in; one at the very end of the compared time, in the last bin.
            const qint64 k = std::min(episode.start / bin, bins - 1);
            ranges.emplace_back(k, k);
        }
    }
    std::sort(ranges.begin(), ranges.end());
    std::vector<BinRange> merged;
    for (const BinRange& range : ranges) {
        if (!merged.empty() && range.first <= merged.back().second + 1)
            merged.back().second = std::max(merged.back().second, range.second);
        else
            merged.push_back(range);
    }
    return merged;
}

qint64 CountOf(const std::vector<BinRange>& ranges) {
    qint64 count = 0;
    for (const auto& [first, last] : ranges)
        count += last - first + 1;
    return count;
}

qint64 CommonCount(const std::vector<BinRange>& a, const std::vector<BinRange>& b) {
    qint64 count = 0;
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const qint64 first = std::max(a[i].first, b[j].first);
        const qint64 last = std::min(a[i].second, b[j].second);
        if (last >= first)
            count += last - first + 1;
        if (a[i].second < b[j].second)
            ++i;
        else
            ++j;
    }
    return count;
}

ConfusionCounts UnitsOf(const std::vector<BinRange>& a, const std::vector<BinRange>& b, qint64 bins) {
    ConfusionCounts counts;
    counts.both = CommonCount(a, b);
    counts.onlyA = CountOf(a) - counts.both;
    counts.onlyB = CountOf(b) - counts.both;
    counts.neither = bins - counts.both - counts.onlyA - counts.onlyB;
    return counts;
}

bool IsPress(const ScoredEpisode& episode) {
    return episode.kind != ScoredEpisode::Kind::Toggled;
}

// Press times of the event within the compared time, in order.
std::vector<qint64> PressesOf(const Scoring& scoring, const QString& label, qint64 compared) {
    std::vector<qint64> times;
    for (const ScoredEpisode& episode : scoring.episodes) {
        if (episode.label == label && IsPress(episode) && episode.start >= 0 && episode.start <= compared)
            times.push_back(episode.start);
    }
    std::sort(times.begin(), times.end());
    return times;
}

MatchCounts MatchPresses(const std::vector<qint64>& a, const std::vector<qint64>& b, qint64 tolerance) {
    // Closest first: of all pairs within the tolerance whose presses are both free, the closest is
    // taken (equally close ones in the order of A's press, then B's). Such a pair is always next to each
    // other among the free presses in time order (a press between them would make a closer pair), so
    // only neighbours are ever looked at, however many presses lie within the tolerance.
    struct Press {
        qint64 time;
        bool ofA;
    };
    std::vector<Press> presses;
    presses.reserve(a.size() + b.size());
    for (qint64 t : a)
        presses.push_back({t, true});
    for (qint64 t : b)
        presses.push_back({t, false});
    std::stable_sort(presses.begin(), presses.end(),
                     [](const Press& x, const Press& y) { return x.time < y.time; });
    const qsizetype n = qsizetype(presses.size());
    std::vector<qsizetype> previous(presses.size()), next(presses.size());
    for (qsizetype k = 0; k < n; ++k) {
        previous[size_t(k)] = k - 1;
        next[size_t(k)] = k + 1;
    }
    std::vector<bool> taken(presses.size());

    using Candidate = std::tuple<qint64, qint64, qint64, qsizetype, qsizetype>; // difference, A, B, k, k + 1
    std::priority_queue<Candidate, std::vector<Candidate>, std::greater<>> candidates;
    const auto consider = [&](qsizetype left, qsizetype right) {
        if (left < 0 || right >= n)
            return;
        const Press& x = presses[size_t(left)];
        const Press& y = presses[size_t(right)];
        const qint64 difference = y.time - x.time;
        if (x.ofA != y.ofA && difference <= tolerance)
            candidates.emplace(difference, x.ofA ? x.time : y.time, x.ofA ? y.time : x.time, left, right);
    };
    for (qsizetype k = 0; k + 1 < n; ++k)
        consider(k, k + 1);

    MatchCounts counts;
    while (!candidates.empty()) {
        const auto [difference, timeA, timeB, left, right] = candidates.top();
        candidates.pop();
        if (taken[size_t(left)] || taken[size_t(right)] || next[size_t(left)] != right)
            continue;
        taken[size_t(left)] = taken[size_t(right)] = true;
        ++counts.matched;
        counts.differenceSum += difference;
        counts.largestDifference = std::max(counts.largestDifference, difference);
        const qsizetype before = previous[size_t(left)];
        const qsizetype after = next[size_t(right)];
        if (before >= 0)
            next[size_t(before)] = after;
        if (after < n)
            previous[size_t(after)] = before;
        consider(before, after);
    }
    counts.onlyA = int(a.size()) - counts.matched;
    counts.onlyB = int(b.size()) - counts.matched;
    return counts;
}

bool HasPresses(const Scoring& scoring, const QString& label) {
    return std::any_of(scoring.episodes.begin(), scoring.episodes.end(),
                       [&](const ScoredEpisode& e) { return e.label == label && IsPress(e); });
}

QString ShownLabel(const Scoring& a, const Scoring& b, const QString& label) {
    for (const Scoring* scoring : {&a, &b}) {
        const qsizetype i = scoring->labels.indexOf(label);
        if (i >= 0)
            return scoring->shownLabels[i];
    }
    return label;
}

} // namespace

Agreement CompareScorings(const Scoring& a, const Scoring& b, const AgreementSettings& settings,
                          const QStringList& labels) {
    Agreement result;
    result.lengthA = a.length;
    result.lengthB = b.length;
    result.compared = std::max<qint64>(std::min(a.length, b.length), 0);
    result.bins = (result.compared + settings.bin - 1) / settings.bin;

    QStringList compared = labels;
    if (compared.isEmpty()) {
        compared = a.labels;
        for (const QString& label : b.labels) {
            if (!compared.contains(label))
                compared.append(label);
        }
    }
    for (const QString& label : std::as_const(compared)) {
        EventAgreement event;
        event.label = label;
        event.shownLabel = ShownLabel(a, b, label);
        event.units = UnitsOf(BinsOf(a, label, result.compared, result.bins, settings.bin),
                              BinsOf(b, label, result.compared, result.bins, settings.bin), result.bins);
        result.allUnits += event.units;
        event.pressed = HasPresses(a, label) || HasPresses(b, label);
        if (event.pressed) {
            event.matches = MatchPresses(PressesOf(a, label, result.compared),
                                         PressesOf(b, label, result.compared), settings.tolerance);
            result.allMatches += event.matches;
        }
        result.events.append(event);
    }
    return result;
}
