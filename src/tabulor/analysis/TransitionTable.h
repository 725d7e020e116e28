#pragma once

#include "RowColumnFit.h"

#include <optional>
#include <utility>
#include <vector>

// One table of transitions between k events: how often event j came lag places after event i, with
// what a log-linear model expects and how far each cell is from it. Empty cells are nullopt.
struct TransitionTable {
    using Cells = std::vector<std::vector<std::optional<double>>>;

    CellTable counts;
    std::vector<double> rowTotals;
    std::vector<double> columnTotals;
    double total = 0;
    // Without repeats at lag 1 an event cannot follow itself: the diagonal is no part of the model
    // (quasi-independence); otherwise rows and columns are independent.
    bool diagonalExcluded = false;
    Cells probability; // P(j | i): the count over its row's total
    Cells expected;    // E under the model; empty on an excluded diagonal
    Cells residual;    // adjusted residual (N - E) / sqrt(E (1 - h)); empty where E or 1 - h is 0
    // Cells no table with a zero diagonal and these totals can fill: held at 0 in the fit.
    std::vector<std::pair<int, int>> forcedZeros;
    bool fitConverged = true;
};

// The counts of one or more sequences of event numbers, added up. Its events are those given and any a
// sequence brings: the table widens to the highest number seen.
class TransitionCounter {
public:
    TransitionCounter(int eventCount, int lag, bool noRepeats);
    // Adds the transitions of one recording's sequence; with noRepeats a run of one event counts once.
    void Add(const std::vector<int>& sequence);
    // Adds what another counter counted, its event e being event numbers[e] here.
    void Add(const TransitionCounter& counted, const std::vector<int>& numbers);
    // Widens the table to at least eventCount events, the new ones never counted.
    void Widen(int eventCount);
    int eventCount() const { return int(m_counts.size()); }
    const CellTable& counts() const { return m_counts; }
    // How often each event was counted as one: runs merged into one without repeats.
    const std::vector<double>& occurrences() const { return m_occurrences; }

private:
    int m_lag;
    bool m_noRepeats;
    CellTable m_counts;
    std::vector<double> m_occurrences;
};

TransitionTable AnalyseTransitions(const CellTable& counts, bool diagonalExcluded);
