#pragma once

#include "Scoring.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// How closely two observers who scored the same animal agree, in two ways:
// - time units: the compared time is cut into bins, and for each bin and event each observer either
//   had the event (held or toggled on during some of the bin, or pressed within it) or not; the four
//   counts give the percentage agreement and Cohen's kappa;
// - event matching: each press (point or held event) of observer A is paired with at most one press of
//   the same event by B within the tolerance: as many pairs as possible and, of those pairings, the one
//   whose time differences sum least.
// Both end where the shorter of the two recordings ends.

struct AgreementSettings {
    qint64 bin = 10;        // hundredths of a second
    qint64 tolerance = 100; // hundredths of a second
};

// Bins (time units) by what the two observers scored in them.
struct ConfusionCounts {
    qint64 both = 0;
    qint64 onlyA = 0;
    qint64 onlyB = 0;
    qint64 neither = 0;

    qint64 units() const { return both + onlyA + onlyB + neither; }
    ConfusionCounts& operator+=(const ConfusionCounts& other);
};
// 100 × (both + neither) ÷ units; none without units.
std::optional<double> PercentAgreement(const ConfusionCounts& counts);
// (po − pe) ÷ (1 − pe), po the observed agreement and pe the agreement expected by chance from each
// observer's own proportions; none when pe is 1 (both scored the event in every unit, or in none).
std::optional<double> CohensKappa(const ConfusionCounts& counts);

// Presses of one event paired between the observers.
struct MatchCounts {
    int matched = 0;
    int onlyA = 0;
    int onlyB = 0;
    qint64 differenceSum = 0; // of the matched pairs' time differences, hundredths
    qint64 largestDifference = 0;

    MatchCounts& operator+=(const MatchCounts& other);
    // Mean of the matched pairs' differences in seconds; none without a matched pair.
    std::optional<double> MeanDifference() const;
};

struct EventAgreement {
    QString label;      // lower case
    QString shownLabel; // as the first observer to score it wrote it
    ConfusionCounts units;
    bool pressed = false; // scored as a point or held event by either observer: matching applies
    MatchCounts matches;
};

// Kappa over several events of the same units: (mean po − mean pe) ÷ (1 − mean pe), the pooled kappa
// of De Vries et al. (2008). Unlike the kappa of the summed counts it does not grow merely because both
// observers find some events more frequent than others.
std::optional<double> PooledKappa(const QList<EventAgreement>& events);

struct Agreement {
    qint64 lengthA = 0; // hundredths
    qint64 lengthB = 0;
    qint64 compared = 0; // the shorter of the two
    qint64 bins = 0;     // units of the compared time; the last may be shorter than the others
    QList<EventAgreement> events;
    ConfusionCounts allUnits; // the counts of every event summed
    MatchCounts allMatches;
};

// Compares the events named (lower case, in that order), or when none are named every event either
// observer scored, A's first. settings.bin must be above 0.
Agreement CompareScorings(const Scoring& a, const Scoring& b, const AgreementSettings& settings,
                          const QStringList& labels = {});
