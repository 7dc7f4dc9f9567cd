#pragma once
// The prime implicant chart of one function: rows are the prime implicants in list order,
// columns the target minterms in list order; a row covers a column when the implicant
// contains the minterm. Chosen rows move to the solution in the order chosen; released rows
// and covered or dominated columns leave the chart.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "minimize/chart/bit_row.h"
#include "terms/chart_term.h"
#include "terms/term_list.h"

namespace vrx {

class StopFlag;

class PiChart {
public:
    PiChart(const TermList& primes, const TermList& targets);

    // Chooses every implicant that alone covers a remaining minterm (minterms in list order);
    // chosen implicants carry `mark` in their index. Answers how many were chosen.
    int essential_pass(std::uint16_t mark);
    // Releases every implicant whose remaining minterms another implicant of no higher cost
    // also covers. True when one was released.
    bool row_dominance();
    // Releases every minterm b for which some minterm a exists whose covering implicants all
    // cover b. True when one was released.
    bool column_dominance();
    // Chooses the implicant covering the most remaining minterms (then the cheaper, then the
    // earlier one). True when one was chosen.
    bool heuristic_choice();

    bool targets_remain() const { return live_columns_ > 0; }

    // The remaining implicants and minterms, in list order.
    std::vector<ChartTerm> remaining_primes() const;
    std::vector<ChartTerm> remaining_targets() const;
    // Positions (into remaining_primes()) of the implicants that cover each remaining
    // minterm, per minterm in list order.
    std::vector<std::vector<std::size_t>> covering_implicants() const;

    const TermList& solution() const { return solution_; }
    TermList take_solution() { return std::move(solution_); }

private:
    void choose(std::size_t row, std::uint16_t mark);
    void release_row(std::size_t row);
    void release_column(std::size_t column);
    std::size_t rows() const { return primes_.size(); }
    std::size_t columns() const { return targets_.size(); }

    std::vector<ChartTerm> primes_;
    std::vector<ChartTerm> targets_;
    std::vector<BitRow> row_covers_;     // per implicant: the minterms it covers
    std::vector<BitRow> column_covers_;  // per minterm: the implicants that cover it
    BitRow live_rows_;
    BitRow live_columns_bits_;
    std::size_t live_rows_count_ = 0;
    std::size_t live_columns_ = 0;
    TermList solution_;
};

// The PI-chart routine after the consensus step: first essential pass (mark 1), then
// essential passes, row and column dominance and heuristic choices until every minterm is
// covered. Answers false when a stop was requested (tested once per repetition) or a
// minterm is covered by no implicant.
bool choose_irredundant_cover(PiChart& chart, StopFlag& stop);

}  // namespace vrx
