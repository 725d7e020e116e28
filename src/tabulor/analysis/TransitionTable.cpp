/*
 * Counts transitions from one event to another at a given lag, and fits a log-linear model to the
 * resulting square table. TransitionCounter adds counts recording by recording, widening its table
 * as higher event numbers appear. It can also add in another counter through a renumbering of
 * events. AnalyseTransitions takes a finished count table, works out its totals and P(j | i), then
 * fills in expected counts and adjusted residuals. These come either from plain independence or
 * from quasi-independence without the diagonal, which FitRowColumnModel fits.
 */
#include "TransitionTable.h"

#include <algorithm>
#include <cmath>

namespace {

// Below this an expected count or 1 - h is taken for 0.
constexpr double kZero = 1e-9;

TransitionTable::Cells EmptyCells(size_t k) {
    return TransitionTable::Cells(k, std::vector<std::optional<double>>(k));
}

// Example: observed 10, expected 4 and leverage 0.5 give a spread of 0.5 and z = 6 / sqrt(2) ≈
// 4.24. A cell with no expected count, or with leverage near 1, has no residual.
std::optional<double> Residual(double observed, double expected, double leverage) {
    const double spread = 1 - leverage;
    if (expected < kZero || spread < kZero)
        return std::nullopt;
    return (observed - expected) / std::sqrt(expected * spread);
}

// E = r c / n, and the leverage is 1 - (1 - r/n)(1 - c/n). For r = 20, c = 30, n = 100 this gives
// E = 6 and h = 1 - 0.8 × 0.7 = 0.44. An empty table leaves expected and residual cells empty.
void IndependenceModel(TransitionTable& table) {
    const size_t k = table.counts.size();
    if (table.total <= 0)
        return;
    for (size_t i = 0; i < k; ++i) {
        for (size_t j = 0; j < k; ++j) {
            const double r = table.rowTotals[i], c = table.columnTotals[j], n = table.total;
            const double expected = r * c / n;
            table.expected[i][j] = expected;
            table.residual[i][j] = Residual(table.counts[i][j], expected, 1 - (1 - r / n) * (1 - c / n));
        }
    }
}

// Marks the diagonal, and every cell the totals force to zero, as structural zeros before fitting.
// It then copies the fitted counts and leverages into the off-diagonal cells only, so diagonal
// cells stay empty.
void QuasiIndependenceModel(TransitionTable& table) {
    const size_t k = table.counts.size();
    if (table.total <= 0)
        return;
    table.forcedZeros = CellsForcedToZero(table.rowTotals, table.columnTotals);
    std::vector<std::vector<bool>> structuralZero(k, std::vector<bool>(k, false));
    for (size_t i = 0; i < k; ++i)
        structuralZero[i][i] = true;
    for (const auto& [i, j] : table.forcedZeros)
        structuralZero[size_t(i)][size_t(j)] = true;
    const RowColumnFit fit = FitRowColumnModel(table.counts, structuralZero);
    table.fitConverged = fit.converged;
    for (size_t i = 0; i < k; ++i) {
        for (size_t j = 0; j < k; ++j) {
            if (i == j)
                continue;
            table.expected[i][j] = fit.fitted[i][j];
            table.residual[i][j] = Residual(table.counts[i][j], fit.fitted[i][j], fit.leverage[i][j]);
        }
    }
}

} // namespace

TransitionCounter::TransitionCounter(int eventCount, int lag, bool noRepeats)
    : m_lag(lag), m_noRepeats(noRepeats) {
    Widen(eventCount);
}

void TransitionCounter::Widen(int eventCount) {
    // A negative count becomes 0. The table only grows: existing rows are lengthened in place and
    // new rows are appended, so counts already made keep their indexes.
    const size_t k = size_t(std::max(eventCount, 0));
    if (k <= m_counts.size())
        return;
    for (std::vector<double>& row : m_counts)
        row.resize(k, 0.0);
    m_counts.resize(k, std::vector<double>(k, 0.0));
    m_occurrences.resize(k, 0.0);
}

void TransitionCounter::Add(const std::vector<int>& sequence) {
    // Only runs to merge need a sequence of their own.
    std::vector<int> merged;
    // For example, with noRepeats the sequence 2 2 3 3 3 2 becomes 2 3 2 before anything is
    // counted.
    if (m_noRepeats) {
        for (int event : sequence) {
            if (merged.empty() || merged.back() != event)
                merged.push_back(event);
        }
    }
    const std::vector<int>& events = m_noRepeats ? merged : sequence;
    if (!events.empty())
        Widen(*std::max_element(events.begin(), events.end()) + 1);
    for (int event : events)
        m_occurrences[size_t(event)] += 1;
    // At lag 2 the sequence 0 1 2 3 adds the pairs (0,2) and (1,3); a sequence no longer than the
    // lag adds no transitions, though its occurrences are still counted.
    for (size_t t = 0; t + size_t(m_lag) < events.size(); ++t)
        m_counts[size_t(events[t])][size_t(events[t + size_t(m_lag)])] += 1;
}

// numbers needs an entry for each of counted's events. Rows and columns are both mapped, so two
// source events given the same number add into the same cells.
void TransitionCounter::Add(const TransitionCounter& counted, const std::vector<int>& numbers) {
    const size_t k = counted.m_counts.size();
    for (size_t e = 0; e < k; ++e)
        Widen(numbers[e] + 1);
    for (size_t i = 0; i < k; ++i) {
        const size_t row = size_t(numbers[i]);
        m_occurrences[row] += counted.m_occurrences[i];
        for (size_t j = 0; j < k; ++j)
            m_counts[row][size_t(numbers[j])] += counted.m_counts[i][j];
    }
}

TransitionTable AnalyseTransitions(const CellTable& counts, bool diagonalExcluded) {
    const size_t k = counts.size();
    TransitionTable table;
    table.counts = counts;
    table.diagonalExcluded = diagonalExcluded;
    table.rowTotals.assign(k, 0.0);
    table.columnTotals.assign(k, 0.0);
    // Totals include every cell, the diagonal too, whichever model is fitted afterwards.
    for (size_t i = 0; i < k; ++i) {
        for (size_t j = 0; j < k; ++j) {
            table.rowTotals[i] += counts[i][j];
            table.columnTotals[j] += counts[i][j];
            table.total += counts[i][j];
        }
    }
    table.probability = EmptyCells(k);
    table.expected = EmptyCells(k);
    table.residual = EmptyCells(k);
    for (size_t i = 0; i < k; ++i) {
        for (size_t j = 0; j < k; ++j) {
            // A row with no transitions out keeps empty probabilities instead of dividing by zero.
            if (table.rowTotals[i] > 0)
                table.probability[i][j] = counts[i][j] / table.rowTotals[i];
        }
    }
    if (diagonalExcluded)
        QuasiIndependenceModel(table);
    else
        IndependenceModel(table);
    return table;
}
