#pragma once

#include <utility>
#include <vector>

// A square table of cells, [row][column].
using CellTable = std::vector<std::vector<double>>;

// Fitted values and leverages of the Poisson log-linear model with row and column effects only,
// fitted to the cells that are not structural zeros.
struct RowColumnFit {
    CellTable fitted;   // 0 on structural zeros
    CellTable leverage; // the diagonal of the hat matrix; 0 on structural zeros
    bool converged = false;
};

// structuralZero[i][j]: the cell is left out of the model. Fitted by iterative proportional fitting
// until every fitted row and column total is within 1e-9 (relative) of the observed non-zero one.
RowColumnFit FitRowColumnModel(const CellTable& counts, const std::vector<std::vector<bool>>& structuralZero);

// The off-diagonal cells (row, column) that no table of non-negative counts with a zero diagonal and
// these row and column totals can hold positive, among those whose row and column totals are positive.
std::vector<std::pair<int, int>> CellsForcedToZero(const std::vector<double>& rowTotals,
                                                   const std::vector<double>& columnTotals);
