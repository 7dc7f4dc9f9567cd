#include "minimize/espresso/blocking.h"
#include "minimize/espresso/cube_math.h"

#include <algorithm>
#include <bit>

namespace vrx {

namespace {

int size_of(std::uint64_t row) { return espresso_detail::bit_count(row); }

// Keeps the rows that contain no other row, in increasing (size, value) order: a row that
// contains another is met whenever that one is.
void reduce_rows(std::vector<std::uint64_t>& rows)
{
    std::sort(rows.begin(), rows.end(), [](std::uint64_t a, std::uint64_t b) {
        return size_of(a) != size_of(b) ? size_of(a) < size_of(b) : a < b;
    });
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    std::vector<std::uint64_t> kept;
    kept.reserve(rows.size());
    for (std::uint64_t row : rows)
        if (std::none_of(kept.begin(), kept.end(), [&](std::uint64_t k) { return (k & ~row) == 0; }))
            kept.push_back(row);
    rows.swap(kept);
}

class Search {
public:
    explicit Search(const std::vector<std::uint64_t>& rows) : rows_(rows) {}

    // A set of at most `budget` positions (beyond `chosen`) meeting every row, avoiding
    // `excluded`.
    bool run(std::uint64_t chosen, std::uint64_t excluded, int budget)
    {
        // The shortest unmet row, and a lower bound from pairwise disjoint unmet rows.
        std::uint64_t branch = 0;
        int branch_size = 65;
        std::uint64_t packed = 0;
        int disjoint = 0;
        for (std::uint64_t row : rows_) {
            if ((row & chosen) != 0)
                continue;
            const std::uint64_t open = row & ~excluded;
            if (open == 0)
                return false;
            if (budget == 0)
                return false;
            if ((open & packed) == 0) {
                packed |= open;
                if (++disjoint > budget)
                    return false;
            }
            if (size_of(open) < branch_size) {
                branch_size = size_of(open);
                branch = open;
            }
        }
        if (branch == 0) {
            answer_ = chosen;
            return true;
        }
        // Trying the positions in order, a later branch need not take an earlier position.
        std::uint64_t tried = 0;
        for (std::uint64_t rest = branch; rest != 0; rest &= rest - 1) {
            const std::uint64_t position = rest & (~rest + 1);
            if (run(chosen | position, excluded | tried, budget - 1))
                return true;
            tried |= position;
        }
        return false;
    }

    std::uint64_t answer() const { return answer_; }

private:
    const std::vector<std::uint64_t>& rows_;
    std::uint64_t answer_ = 0;
};

}  // namespace

std::uint64_t smallest_blocking_set(std::vector<std::uint64_t> rows)
{
    std::erase(rows, std::uint64_t{0});
    reduce_rows(rows);
    // A row of one position forces it.
    std::uint64_t forced = 0;
    for (std::uint64_t row : rows)
        if (size_of(row) == 1)
            forced |= row;
    std::erase_if(rows, [&](std::uint64_t row) { return (row & forced) != 0; });
    if (rows.empty())
        return forced;

    Search search(rows);
    for (int budget = 1;; ++budget)
        if (search.run(0, 0, budget))
            return forced | search.answer();
}

}  // namespace vrx
