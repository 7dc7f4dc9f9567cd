/*
 * Reduces a covering chart until every minterm is covered, a stop is requested or no useful choice
 * is left. The constructor records which implicant contains which minterm, by row and by column;
 * these tables then stay fixed, and only the live masks and their counts shrink. Each pass reads
 * the tables through the masks, so what one pass releases can expose essential or dominated
 * entries to the next. choose_irredundant_cover drives the passes, and the remaining_* and
 * covering_implicants getters describe what is still live.
 */
#include "minimize/chart/pi_chart.h"

#include <algorithm>

#include "base/stop_flag.h"

namespace vrx {

PiChart::PiChart(const TermList& primes, const TermList& targets)
    : primes_(primes.begin(), primes.end()), targets_(targets.begin(), targets.end())
{
    row_covers_.assign(rows(), BitRow(columns()));
    column_covers_.assign(columns(), BitRow(rows()));
    for (std::size_t r = 0; r < rows(); ++r)
        for (std::size_t c = 0; c < columns(); ++c)
            if (term_contains(primes_[r], targets_[c])) {
                row_covers_[r].set(c);
                column_covers_[c].set(r);
            }
    live_rows_ = BitRow(rows());
    for (std::size_t r = 0; r < rows(); ++r)
        live_rows_.set(r);
    live_columns_bits_ = BitRow(columns());
    for (std::size_t c = 0; c < columns(); ++c)
        live_columns_bits_.set(c);
    live_rows_count_ = rows();
    live_columns_ = columns();
}

void PiChart::release_row(std::size_t row)
{
    live_rows_.reset(row);
    --live_rows_count_;
}

// The column must still be live: a second release would lower live_columns_ again, and
// targets_remain() could end the main loop too early.
void PiChart::release_column(std::size_t column)
{
    live_columns_bits_.reset(column);
    --live_columns_;
}

// The minterms the row covers leave with it, so no remaining minterm loses an implicant here.
void PiChart::choose(std::size_t row, std::uint16_t mark)
{
    row_covers_[row].for_each_within(live_columns_bits_, [this](std::size_t c) { release_column(c); });
    release_row(row);
    ChartTerm chosen = primes_[row];
    chosen.index = mark;
    solution_.append(chosen);
}

int PiChart::essential_pass(std::uint16_t mark)
{
    int chosen = 0;
    for (std::size_t c = 0; c < columns(); ++c) {
        // An earlier choice may already have covered this column. If row 0 alone covers column 0,
        // and rows 0 and 1 cover column 1, choosing row 0 leaves column 1 a count of 1, yet row 1
        // is not needed.
        if (!live_columns_bits_.test(c) || column_covers_[c].count_within(live_rows_) != 1)
            continue;
        std::size_t only = 0;
        column_covers_[c].for_each_within(live_rows_, [&only](std::size_t r) { only = r; });
        choose(only, mark);
        ++chosen;
    }
    return chosen;
}

// Of two implicants with equal remaining minterms and cost, the earlier is released at once and
// can then no longer release the later, so one stays.
bool PiChart::row_dominance()
{
    bool changed = false;
    for (std::size_t p = 0; p < rows(); ++p) {
        if (!live_rows_.test(p))
            continue;
        // Any implicant that covers P's remaining minterms covers the first of them, so the
        // candidates are the implicants of that minterm's column.
        std::size_t first_column = columns();
        row_covers_[p].for_each_within(live_columns_bits_,
                                       [&first_column](std::size_t c) { first_column = std::min(first_column, c); });
        bool dominated = false;
        auto check = [&](std::size_t q) {
            if (dominated || q == p || primes_[q].cost > primes_[p].cost)
                return;
            if (row_covers_[p].subset_within(row_covers_[q], live_columns_bits_))
                dominated = true;
        };
        // A row with no remaining minterms is a subset of any row, so every live row is a
        // candidate and cost alone decides.
        if (first_column == columns())
            live_rows_.for_each_within(live_rows_, check);
        else
            column_covers_[first_column].for_each_within(live_rows_, check);
        if (dominated) {
            release_row(p);
            changed = true;
        }
    }
    return changed;
}

bool PiChart::column_dominance()
{
    bool changed = false;
    for (std::size_t a = 0; a < columns(); ++a) {
        if (!live_columns_bits_.test(a))
            continue;
        // Every column that dominates a is covered by each implicant of a, in particular by
        // the first one.
        std::size_t first_row = rows();
        column_covers_[a].for_each_within(live_rows_, [&first_row](std::size_t r) { first_row = std::min(first_row, r); });
        // A minterm without live implicants stays in the chart, so the main loop cannot report
        // success while it is uncovered.
        if (first_row == rows())
            continue;
        row_covers_[first_row].for_each_within(live_columns_bits_, [&](std::size_t b) {
            if (b != a && column_covers_[a].subset_within(column_covers_[b], live_rows_)) {
                release_column(b);
                changed = true;
            }
        });
    }
    return changed;
}

bool PiChart::heuristic_choice()
{
    std::size_t best = rows();
    std::size_t best_count = 0;
    for (std::size_t r = 0; r < rows(); ++r) {
        if (!live_rows_.test(r))
            continue;
        const std::size_t count = row_covers_[r].count_within(live_columns_bits_);
        // Skipping such rows means each choice covers at least one minterm.
        if (count == 0)
            continue;
        if (best == rows() || count > best_count || (count == best_count && primes_[r].cost < primes_[best].cost)) {
            best = r;
            best_count = count;
        }
    }
    if (best == rows())
        return false;
    choose(best, 0);
    return true;
}

std::vector<ChartTerm> PiChart::remaining_primes() const
{
    std::vector<ChartTerm> remaining;
    live_rows_.for_each_within(live_rows_, [&](std::size_t r) { remaining.push_back(primes_[r]); });
    return remaining;
}

std::vector<ChartTerm> PiChart::remaining_targets() const
{
    std::vector<ChartTerm> remaining;
    live_columns_bits_.for_each_within(live_columns_bits_, [&](std::size_t c) { remaining.push_back(targets_[c]); });
    return remaining;
}

std::vector<std::vector<std::size_t>> PiChart::covering_implicants() const
{
    // Positions among the remaining implicants.
    std::vector<std::size_t> position(rows(), 0);
    std::size_t next = 0;
    // Live rows 0, 2 and 5 get positions 0, 1 and 2; released rows keep 0 but are not looked up
    // below.
    live_rows_.for_each_within(live_rows_, [&](std::size_t r) { position[r] = next++; });

    std::vector<std::vector<std::size_t>> covering;
    live_columns_bits_.for_each_within(live_columns_bits_, [&](std::size_t c) {
        std::vector<std::size_t>& rows_of_column = covering.emplace_back();
        column_covers_[c].for_each_within(live_rows_, [&](std::size_t r) { rows_of_column.push_back(position[r]); });
    });
    return covering;
}

// Each repetition releases a row or column, or returns, so the loop ends. On false, the solution
// keeps the rows chosen so far.
bool choose_irredundant_cover(PiChart& chart, StopFlag& stop)
{
    chart.essential_pass(1);
    while (chart.targets_remain()) {
        if (stop.take())
            return false;
        bool changed = chart.essential_pass(0) > 0;
        // The call stands left of || so that it runs even when changed is already true.
        changed = chart.row_dominance() || changed;
        changed = chart.column_dominance() || changed;
        // A minterm that no implicant covers would leave nothing to choose.
        if (chart.targets_remain() && !changed && !chart.heuristic_choice())
            return false;
    }
    return true;
}

}  // namespace vrx
