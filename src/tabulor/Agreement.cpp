#include "Agreement.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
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
        if (episode.end > episode.start) {
            // A span counts only in the units it covers some time of: one that starts at the end of
            // the compared time, or ends before its start, counts in none.
            const qint64 from = std::max<qint64>(episode.start, 0);
            const qint64 to = std::min(episode.end, compared);
            if (to > from)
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

// The better of two pairings of the same presses: more pairs, then the smaller sum of differences, then
// the smaller largest difference.
bool Better(const MatchCounts& x, const MatchCounts& y) {
    return std::tuple(-x.matched, x.differenceSum, x.largestDifference) <
           std::tuple(-y.matched, y.differenceSum, y.largestDifference);
}

// The best pairing of a[i0, i1) with b[j0, j1). Some best pairing never crosses (two crossing pairs
// within the tolerance can be swapped into two uncrossed ones, no further apart), so the pairing of the
// first i presses of A with the first j of B grows from the best of fewer presses, one row at a time.
MatchCounts BestPairing(const std::vector<qint64>& a, size_t i0, size_t i1, const std::vector<qint64>& b,
                        size_t j0, size_t j1, qint64 tolerance) {
    std::vector<MatchCounts> previous(j1 - j0 + 1), current(j1 - j0 + 1);
    for (size_t i = i0; i < i1; ++i) {
        current[0] = MatchCounts{};
        for (size_t j = j0; j < j1; ++j) {
            const size_t k = j - j0 + 1;
            MatchCounts best = Better(current[k - 1], previous[k]) ? current[k - 1] : previous[k];
            const qint64 difference = std::abs(a[i] - b[j]);
            if (difference <= tolerance) {
                MatchCounts paired = previous[k - 1];
                ++paired.matched;
                paired.differenceSum += difference;
                paired.largestDifference = std::max(paired.largestDifference, difference);
                if (Better(paired, best))
                    best = paired;
            }
            current[k] = best;
        }
        std::swap(previous, current);
    }
    return previous.back();
}

// Pairs as many presses as the tolerance allows and, of the pairings with that many pairs, takes the one
// whose differences sum least. Presses more than the tolerance apart from everything before them start
// a stretch of their own, so the work grows with the stretches, not with the whole recording.
MatchCounts MatchPresses(const std::vector<qint64>& a, const std::vector<qint64>& b, qint64 tolerance) {
    MatchCounts counts;
    size_t i0 = 0, j0 = 0;
    while (i0 < a.size() || j0 < b.size()) {
        size_t i1 = i0, j1 = j0;
        qint64 reach = std::numeric_limits<qint64>::min(); // the latest press of the stretch so far
        while (i1 < a.size() || j1 < b.size()) {
            const bool takeA = j1 == b.size() || (i1 < a.size() && a[i1] <= b[j1]);
            const qint64 time = takeA ? a[i1] : b[j1];
            if (i1 + j1 > i0 + j0 && time - reach > tolerance)
                break;
            reach = time;
            (takeA ? i1 : j1) += 1;
        }
        if (i1 > i0 && j1 > j0)
            counts += BestPairing(a, i0, i1, b, j0, j1, tolerance);
        i0 = i1;
        j0 = j1;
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
