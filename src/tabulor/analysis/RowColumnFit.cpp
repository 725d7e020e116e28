#include "RowColumnFit.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

constexpr double kTolerance = 1e-9;
constexpr int kMaxSweeps = 200000;
// A parameter whose pivot is this small beside its own weight adds nothing the others do not carry.
constexpr double kDependentPivot = 1e-10;

// Scales each line (row, or column with byColumn) of fitted to its observed total; returns the largest
// relative miss before scaling over the lines with a positive total.
double ScaleLines(CellTable& fitted, const std::vector<double>& totals, bool byColumn) {
    const size_t k = fitted.size();
    double worst = 0;
    for (size_t a = 0; a < k; ++a) {
        double sum = 0;
        for (size_t b = 0; b < k; ++b)
            sum += byColumn ? fitted[b][a] : fitted[a][b];
        if (totals[a] > 0)
            worst = std::max(worst, std::abs(sum - totals[a]) / totals[a]);
        const double factor = sum > 0 ? totals[a] / sum : 0;
        for (size_t b = 0; b < k; ++b)
            (byColumn ? fitted[b][a] : fitted[a][b]) *= factor;
    }
    return worst;
}

// Leverages from the model's information matrix X'WX (row effects, then column effects). Parameters
// that depend on earlier ones (one per connected part of the table, and those of empty rows and
// columns) are dropped as the Cholesky factor is built, which leaves the hat matrix as it is.
CellTable Leverages(const CellTable& fitted) {
    const size_t k = fitted.size();
    const size_t p = 2 * k;
    std::vector<std::vector<double>> information(p, std::vector<double>(p, 0.0));
    for (size_t i = 0; i < k; ++i) {
        for (size_t j = 0; j < k; ++j) {
            information[i][i] += fitted[i][j];
            information[k + j][k + j] += fitted[i][j];
            information[i][k + j] = information[k + j][i] = fitted[i][j];
        }
    }
    std::vector<size_t> kept;             // parameters in the factor, in its order
    std::vector<int> place(p, -1);        // a parameter's index in kept
    std::vector<std::vector<double>> low; // the factor's rows
    for (size_t c = 0; c < p; ++c) {
        const double weight = information[c][c];
        if (weight <= 0)
            continue;
        std::vector<double> row(kept.size() + 1, 0.0);
        double pivot = weight;
        for (size_t a = 0; a < kept.size(); ++a) {
            double v = information[c][kept[a]];
            for (size_t b = 0; b < a; ++b)
                v -= row[b] * low[a][b];
            row[a] = v / low[a][a];
            pivot -= row[a] * row[a];
        }
        if (pivot <= kDependentPivot * weight)
            continue;
        row.back() = std::sqrt(pivot);
        place[c] = int(kept.size());
        kept.push_back(c);
        low.push_back(std::move(row));
    }
    CellTable leverage(k, std::vector<double>(k, 0.0));
    for (size_t i = 0; i < k; ++i) {
        for (size_t j = 0; j < k; ++j) {
            if (fitted[i][j] <= 0)
                continue;
            // h = fitted x'(X'WX)^-1 x = fitted |L^-1 x|^2, x the cell's row and column indicators.
            std::vector<double> y(kept.size(), 0.0);
            double squares = 0;
            for (size_t a = 0; a < kept.size(); ++a) {
                double v = (kept[a] == i || kept[a] == k + j) ? 1.0 : 0.0;
                for (size_t b = 0; b < a; ++b)
                    v -= low[a][b] * y[b];
                y[a] = v / low[a][a];
                squares += y[a] * y[a];
            }
            leverage[i][j] = fitted[i][j] * squares;
        }
    }
    return leverage;
}

} // namespace

RowColumnFit FitRowColumnModel(const CellTable& counts,
                               const std::vector<std::vector<bool>>& structuralZero) {
    const size_t k = counts.size();
    std::vector<double> rowTotals(k, 0.0), columnTotals(k, 0.0);
    RowColumnFit fit;
    fit.fitted = CellTable(k, std::vector<double>(k, 0.0));
    for (size_t i = 0; i < k; ++i) {
        for (size_t j = 0; j < k; ++j) {
            if (structuralZero[i][j])
                continue;
            rowTotals[i] += counts[i][j];
            columnTotals[j] += counts[i][j];
            fit.fitted[i][j] = 1;
        }
    }
    for (int sweep = 0; sweep < kMaxSweeps && !fit.converged; ++sweep) {
        const double rowMiss = ScaleLines(fit.fitted, rowTotals, false);
        ScaleLines(fit.fitted, columnTotals, true);
        // Columns are exact after their scaling; rows are checked once more after it.
        fit.converged = sweep > 0 && rowMiss < kTolerance;
    }
    fit.leverage = Leverages(fit.fitted);
    return fit;
}

std::vector<std::pair<int, int>> CellsForcedToZero(const std::vector<double>& rowTotals,
                                                   const std::vector<double>& columnTotals) {
    // A zero-diagonal table with these totals exists when the largest flow from the rows to the columns
    // along off-diagonal edges carries the grand total n. Its smallest cut gives the condition: every
    // set of two rows or more reaches every column, one row i all but its own column, so the flow is
    // whole exactly when row i + column i <= n for every event i. A cell (i, j) can be positive when the
    // condition still holds with one taken from row i, column j and n: it fails only where some third
    // event m has row m + column m = n (every transition starts or ends at m).
    const size_t k = rowTotals.size();
    const double n = std::accumulate(rowTotals.begin(), rowTotals.end(), 0.0);
    std::vector<bool> inEveryTransition(k, false);
    for (size_t m = 0; m < k; ++m)
        inEveryTransition[m] = n > 0 && rowTotals[m] + columnTotals[m] >= n;
    std::vector<std::pair<int, int>> forced;
    for (size_t i = 0; i < k; ++i) {
        for (size_t j = 0; j < k; ++j) {
            if (i == j || rowTotals[i] <= 0 || columnTotals[j] <= 0)
                continue;
            for (size_t m = 0; m < k; ++m) {
                if (m != i && m != j && inEveryTransition[m]) {
                    forced.emplace_back(int(i), int(j));
                    break;
                }
            }
        }
    }
    return forced;
}
