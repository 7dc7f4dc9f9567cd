#pragma once
// Exact state reduction of incompletely specified machines: states are compatible when no
// input sequence makes them give different specified outputs. The compatible pairs come from
// the implication chart, the compatibles from its cliques; a closed cover of fewest
// compatibles (every state covered, every class a chosen compatible implies inside a chosen
// compatible) becomes the reduced table. Unlike the classic reduction, where '-' is a value of
// its own, a don't-care here may take whichever value helps.

#include <optional>
#include <string>
#include <vector>

#include "sequential/state_table.h"

namespace vrx {

class StopFlag;

// The implication chart of the rows: for every pair (i > j) whether it is compatible and the
// pairs it implies.
struct ImplicationChart {
    struct Cell {
        bool compatible = true;
        std::vector<std::pair<int, int>> implied;  // (larger, smaller) row indexes
    };
    std::vector<std::vector<Cell>> cells;  // cells[i][j] for j < i
};

ImplicationChart BuildImplicationChart(const std::vector<StateRow>& rows, const StateTableParams& params);

// The chart as students draw it: one line per row from the second, one cell per earlier row,
// "X" for an incompatible pair, "V" for a compatible pair that implies nothing, else the
// implied pairs; the names of the earlier rows underneath.
std::string ImplicationChartText(const ImplicationChart& chart, const std::vector<StateRow>& rows);

struct ExactReduction {
    std::vector<StateRow> rows;  // the reduced rows, the one of the first row's state first
    std::vector<int> reducedIndex;  // for each given row, the first reduced row that holds its state
    std::string error;           // why there are none (empty after a stop request)
};

// The reduced rows of a minimum closed cover. Refused when the machine has more compatibles
// than can be searched.
ExactReduction ReduceRowsExactly(const std::vector<StateRow>& rows, const StateTableParams& params, StopFlag* stop);

}  // namespace vrx
