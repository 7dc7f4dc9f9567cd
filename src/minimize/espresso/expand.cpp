/*
 * Grows a cube by deciding which literals to drop and which outputs to add, with all positions
 * packed in one 64-bit word. Off-set cubes become blocking rows, which must each keep a position
 * lowered, and other cubes become covering rows, listing what must be raised to swallow them. The
 * rows are added first; solve() then alternates forced lowerings with chosen raises, and trims the
 * rows so that they hold undecided positions only. expand() rewrites the cover in place, so later
 * cubes see earlier growth.
 */
#include "minimize/espresso/expand.h"

#include <algorithm>
#include <array>
#include <bit>

#include "minimize/espresso/blocking.h"
#include "minimize/espresso/cube_math.h"
#include "terms/bits.h"

namespace vrx {

namespace {

// Positions: input variable i in bit i, output k in bit 32 + k.
constexpr int kOutputShift = 32;

std::uint64_t output_positions(std::uint32_t outputs) { return std::uint64_t{outputs} << kOutputShift; }

struct Candidate {
    std::uint64_t raise;
    int count;
};

class CubeExpansion {
public:
    CubeExpansion(const Cube& c, int n, int m) : cube_(c), inputs_(full_mask(n))
    {
        // Undecided at the start are the literals c has, which may be dropped, and the outputs it
        // lacks, which may be added.
        free_ = (c.mask & inputs_) | output_positions(~c.outputs & full_mask(m));
    }

    void reserve(std::size_t blocking, std::size_t covering)
    {
        blocking_.reserve(blocking);
        covering_.reserve(covering);
        infeasible_.reserve(covering);
    }

    // Positions where r and c conflict, and the outputs r has that c lacks.
    void add_blocking(const Cube& r)
    {
        // For an off-set cube with one output, leaving any one of these positions unraised keeps
        // the two apart. If c has data 11 and mask 11, and the off-set cube data 10 and mask 01,
        // the row is 01, so the literal at bit 0 must stay.
        const std::uint64_t row =
            (cube_.mask & r.mask & (cube_.data ^ r.data) & inputs_) | output_positions(r.outputs & ~cube_.outputs);
        if (row != 0)  // an empty row would be an off-set cube meeting c
            blocking_.push_back(row & free_);
    }

    // What c must raise to contain f.
    void add_covering(const Cube& f)
    {
        // A literal of c is in the way where f is free or holds the opposite value. For c with
        // data 11 and mask 11, and f with data 01 and mask 11, need is 10: dropping the literal at
        // bit 1 swallows f. A zero need means that c already contains f.
        const std::uint64_t need = (cube_.mask & (~f.mask | (f.data ^ cube_.data)) & inputs_) |
                                   output_positions(f.outputs & ~cube_.outputs);
        if (need != 0) {
            covering_.push_back(need & free_);
            infeasible_.push_back(0);
        }
    }

    // Each pass settles the forced positions, then raises a set that swallows a whole cube, or
    // failing that the single most wanted position. One position cannot empty a blocking row,
    // because after lower_essentials() the remaining rows have at least two.
    Cube solve()
    {
        sort_blocking();
        while (free_ != 0 && !blocking_.empty() && !covering_.empty()) {
            lower_essentials();
            if (free_ == 0 || blocking_.empty() || covering_.empty())
                break;
            std::uint64_t chosen = best_feasible_cover();
            if (chosen == 0)
                chosen = most_needed_position();
            // Free positions that are in no blocking row are raised along with the choice, since
            // they cannot lead into the off-set.
            raise(chosen | (free_ & ~blocked_positions()));
        }
        // Here no covering row is left to guide the choice, so the set returned stays lowered and
        // the other free positions are raised. Without blocking rows, everything still free is
        // raised.
        if (!blocking_.empty() && free_ != 0)
            lowered_ |= smallest_blocking_set(blocking_);
        return raised_cube(free_ & ~lowered_);
    }

private:
    static bool single(std::uint64_t row) { return row != 0 && (row & (row - 1)) == 0; }

    // Keeps the blocking rows in increasing size, with the end of each size class, so that
    // the feasibility test only looks at rows small enough to lie inside a raise set.
    void sort_blocking()
    {
        // Rows are tallied one slot above their size, so the prefix sums give the start of each
        // size class, and placing the rows turns each start into an end. Sizes 2, 1, 2 give starts
        // 0 and 1 for sizes 1 and 2, then ends 1 and 3. Size 64 needs slot 65, hence 66 entries.
        std::array<std::size_t, 66> count{};
        for (std::uint64_t row : blocking_)
            ++count[static_cast<std::size_t>(espresso_detail::bit_count(row)) + 1];
        for (std::size_t s = 1; s < count.size(); ++s)
            count[s] += count[s - 1];
        sorted_.resize(blocking_.size());
        for (std::uint64_t row : blocking_)
            sorted_[count[static_cast<std::size_t>(espresso_detail::bit_count(row))]++] = row;
        blocking_.swap(sorted_);
        // count[s] is now the end of the rows of size s.
        size_end_ = count;
    }

    std::size_t rows_up_to(int size) const
    {
        return size >= 64 ? blocking_.size() : size_end_[static_cast<std::size_t>(size)];
    }

    // A blocking row with one free position forces it to stay lowered. Rows that hold it are then
    // satisfied and leave, and covering rows that need it can no longer be met and leave too. The
    // positions are collected before any row is erased.
    void lower_essentials()
    {
        std::uint64_t lower = 0;
        for (std::size_t i = 0; i < rows_up_to(1); ++i)
            if (single(blocking_[i]))
                lower |= blocking_[i];
        if (lower == 0)
            return;
        lowered_ |= lower;
        free_ &= ~lower;
        std::erase_if(blocking_, [&](std::uint64_t row) { return (row & lower) != 0; });
        sort_blocking();
        keep_covering([&](std::uint64_t need) { return (need & lower) == 0; });
    }

    // After raising `raise`, every blocking row keeps a free position that is not raised.
    bool feasible(std::uint64_t raise) const
    {
        const std::size_t end = rows_up_to(espresso_detail::bit_count(raise));
        for (std::size_t i = 0; i < end; ++i)
            if ((blocking_[i] & ~raise) == 0)
                return false;
        return true;
    }

    // The candidate raise sets made from the covering rows; the one covering most rows.
    std::uint64_t best_feasible_cover()
    {
        candidates_.clear();  // the back is the front of the list
        for (std::size_t i = 0; i < covering_.size(); ++i) {
            if (infeasible_[i])
                continue;
            const std::uint64_t need = covering_[i];
            bool inside = false;
            for (Candidate& candidate : candidates_)
                if ((need & ~candidate.raise) == 0) {
                    ++candidate.count;
                    inside = true;
                }
            if (inside)
                continue;
            if (!feasible(need)) {
                infeasible_[i] = 1;  // raising only shrinks the rows' free parts: it stays so
                continue;
            }
            // A need that contains older candidates replaces them and starts with one point for
            // each it absorbs.
            Candidate made{need, 0};
            std::erase_if(candidates_, [&](const Candidate& old) {
                const bool absorbed = (old.raise & ~need) == 0;
                made.count += absorbed ? 1 : 0;
                return absorbed;
            });
            candidates_.push_back(made);
        }
        const Candidate* best = nullptr;
        // Going from the newest back with strict comparisons settles full ties for the newest
        // candidate.
        for (auto it = candidates_.rbegin(); it != candidates_.rend(); ++it)
            if (best == nullptr || it->count > best->count ||
                (it->count == best->count &&
                 espresso_detail::bit_count(it->raise) > espresso_detail::bit_count(best->raise)))
                best = &*it;
        return best == nullptr ? 0 : best->raise;
    }

    // The free position the most covering rows need; inputs win ties with outputs, and the
    // lowest bit wins among positions of one kind.
    std::uint64_t most_needed_position() const
    {
        std::array<int, 64> counts{};
        for (std::uint64_t need : covering_)
            for (std::uint64_t rest = need; rest != 0; rest &= rest - 1)
                ++counts[static_cast<std::size_t>(std::countr_zero(rest))];
        std::size_t best_input = 0;
        std::size_t best_output = kOutputShift;
        for (std::size_t p = 1; p < kOutputShift; ++p)
            if (counts[p] > counts[best_input])
                best_input = p;
        for (std::size_t p = kOutputShift + 1; p < 64; ++p)
            if (counts[p] > counts[best_output])
                best_output = p;
        const std::size_t best = counts[best_input] >= counts[best_output] ? best_input : best_output;
        return counts[best] == 0 ? 0 : std::uint64_t{1} << best;
    }

    std::uint64_t blocked_positions() const
    {
        std::uint64_t all = 0;
        for (std::uint64_t row : blocking_)
            all |= row;
        return all;
    }

    void raise(std::uint64_t positions)
    {
        positions &= free_;
        free_ &= ~positions;
        raised_ |= positions;
        for (std::uint64_t& row : blocking_)
            row &= ~positions;
        // Trimmed rows drop into smaller size classes, so size_end_ must be rebuilt before
        // feasible() or lower_essentials() reads it.
        sort_blocking();
        for (std::uint64_t& need : covering_)
            need &= ~positions;
        keep_covering([](std::uint64_t need) { return need != 0; });
    }

    template <class Keep>
    void keep_covering(Keep keep)
    {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < covering_.size(); ++i)
            if (keep(covering_[i])) {
                covering_[kept] = covering_[i];
                infeasible_[kept] = infeasible_[i];
                ++kept;
            }
        covering_.resize(kept);
        infeasible_.resize(kept);
    }

    Cube raised_cube(std::uint64_t also) const
    {
        const std::uint64_t all = raised_ | also;
        const auto in = static_cast<std::uint32_t>(all) & inputs_;
        const auto out = static_cast<std::uint32_t>(all >> kOutputShift);
        // A free input is stored as data 1 and mask 0: raising bit 1 of data 01, mask 11 gives
        // data 11, mask 01.
        return Cube{cube_.data | in, cube_.mask & ~in, cube_.outputs | out};
    }

    Cube cube_;
    std::uint32_t inputs_;
    std::uint64_t free_ = 0;
    std::uint64_t lowered_ = 0;
    std::uint64_t raised_ = 0;
    std::vector<std::uint64_t> blocking_;
    std::vector<std::uint64_t> sorted_;
    std::array<std::size_t, 66> size_end_{};
    std::vector<std::uint64_t> covering_;
    // Parallel to covering_, so both are compacted together. A flag also outlives a lowering: a
    // blocking row inside the need can leave only through a position the need holds too, and then
    // the need is dropped with it.
    std::vector<char> infeasible_;
    std::vector<Candidate> candidates_;
};

}  // namespace

Cube expand_cube(const Cube& c, std::size_t self, const Cover& f, const Cover& r)
{
    CubeExpansion expansion(c, f.variables, f.outputs);
    for (const Cube& off : r.cubes)
        expansion.add_blocking(off);
    for (std::size_t i = 0; i < f.cubes.size(); ++i)
        if (i != self)
            expansion.add_covering(f.cubes[i]);
    return expansion.solve();
}

void expand(Cover& f, const Cover& r, std::vector<Cube>* origins)
{
    std::stable_sort(f.cubes.begin(), f.cubes.end(), [](const Cube& a, const Cube& b) {
        return espresso_detail::free_positions(a) > espresso_detail::free_positions(b);
    });
    // Copied after the sort, so that index i pairs each expanded cube with its source.
    std::vector<Cube> from = f.cubes;
    std::vector<char> deleted(f.cubes.size(), 0);
    for (std::size_t i = 0; i < f.cubes.size(); ++i) {
        if (deleted[i])
            continue;
        // The covering rows come from the cubes still in F.
        CubeExpansion expansion(f.cubes[i], f.variables, f.outputs);
        expansion.reserve(r.cubes.size(), f.cubes.size());
        for (const Cube& off : r.cubes)
            expansion.add_blocking(off);
        for (std::size_t j = 0; j < f.cubes.size(); ++j)
            if (j != i && !deleted[j])
                expansion.add_covering(f.cubes[j]);
        const Cube grown = expansion.solve();
        f.cubes[i] = grown;
        // Cubes before i, already expanded, can be deleted here as well as those still waiting.
        for (std::size_t j = 0; j < f.cubes.size(); ++j)
            if (j != i && !deleted[j] && espresso_detail::contains(grown, f.cubes[j]))
                deleted[j] = 1;
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < f.cubes.size(); ++i)
        if (!deleted[i]) {
            f.cubes[kept] = f.cubes[i];
            from[kept] = from[i];
            ++kept;
        }
    f.cubes.resize(kept);
    from.resize(kept);
    if (origins != nullptr)
        *origins = std::move(from);
}

}  // namespace vrx
