#include "minimize/petrick_bound.h"

#include <algorithm>
#include <array>
#include <bit>

#include "base/stop_flag.h"

namespace vrx {

namespace {

constexpr std::uint64_t kStopPollNodes = 4096;

bool disjoint(const std::uint64_t* a, const std::uint64_t* b, std::size_t words)
{
    for (std::size_t w = 0; w < words; ++w)
        if ((a[w] & b[w]) != 0)
            return false;
    return true;
}

}  // namespace

CoverCostBound::CoverCostBound(const std::vector<std::vector<std::size_t>>& sums, std::vector<std::uint32_t> weights,
                               std::size_t words)
    : words_(words), minterm_words_(sums.size() / 64 + 1), weights_(std::move(weights)), sums_(sums)
{
    covering_.assign(sums.size() * words_, 0);
    covered_.assign(weights_.size() * minterm_words_, 0);
    cheapest_.assign(sums.size(), UINT32_MAX);
    for (std::size_t m = 0; m < sums.size(); ++m) {
        for (std::size_t i : sums[m]) {
            covering_[m * words_ + i / 64] |= std::uint64_t{1} << (i % 64);
            covered_[i * minterm_words_ + m / 64] |= std::uint64_t{1} << (m % 64);
            cheapest_[m] = std::min(cheapest_[m], weights_[i]);
        }
    }
}

std::uint32_t CoverCostBound::remaining_cost(const std::uint64_t* product, std::size_t first) const
{
    // Called for every candidate product: a fixed buffer instead of an allocation.
    std::array<std::uint64_t, kMaxWords> used{};
    std::uint32_t cost = 0;
    for (std::size_t m = first; m < minterms(); ++m) {
        const std::uint64_t* covering = &covering_[m * words_];
        if (!disjoint(covering, product, words_) || !disjoint(covering, used.data(), words_))
            continue;
        cost += cheapest_[m];
        for (std::size_t w = 0; w < words_; ++w)
            used[w] |= covering[w];
    }
    return cost;
}

std::optional<std::uint32_t> CoverCostBound::minimum_cost(StopFlag& stop) const
{
    if (std::find(cheapest_.begin(), cheapest_.end(), UINT32_MAX) != cheapest_.end())
        return std::nullopt;

    using Implicants = std::array<std::uint64_t, kMaxWords>;
    // The open minterms of each depth of the search; a node covers at least one minterm, so
    // the depth never exceeds the number of minterms.
    std::vector<std::vector<std::uint64_t>> open_at(minterms() + 1, std::vector<std::uint64_t>(minterm_words_, 0));
    for (std::size_t m = 0; m < minterms(); ++m)
        open_at[0][m / 64] |= std::uint64_t{1} << (m % 64);

    std::uint32_t best = UINT32_MAX;
    std::uint64_t nodes = 0;
    bool stopped = false;
    // Below a node, the implicants its earlier branches took are excluded: every cover that
    // holds one of them has been searched there.
    auto search = [&](auto&& self, std::size_t depth, Implicants excluded, std::uint32_t cost) -> void {
        if (stopped)
            return;
        if (++nodes % kStopPollNodes == 0 && stop.take()) {
            stopped = true;
            return;
        }
        const std::vector<std::uint64_t>& open = open_at[depth];
        // One walk over the open minterms gives the lower bound (open minterms whose available
        // implicants are pairwise disjoint each need one of their own) and the minterm with the
        // fewest available implicants to branch on.
        Implicants used{};
        std::uint32_t lower = 0;
        std::size_t chosen = minterms();
        int fewest = 0;
        for (std::size_t w = 0; w < minterm_words_; ++w)
            for (std::uint64_t bits = open[w]; bits != 0; bits &= bits - 1) {
                const std::size_t m = w * 64 + static_cast<std::size_t>(std::countr_zero(bits));
                const std::uint64_t* covering = &covering_[m * words_];
                Implicants available{};
                int count = 0;
                for (std::size_t u = 0; u < words_; ++u) {
                    available[u] = covering[u] & ~excluded[u];
                    count += std::popcount(available[u]);
                }
                if (count == 0)
                    return;
                if (chosen == minterms() || count < fewest) {
                    chosen = m;
                    fewest = count;
                }
                if (disjoint(available.data(), used.data(), words_)) {
                    lower += cheapest_[m];
                    for (std::size_t u = 0; u < words_; ++u)
                        used[u] |= available[u];
                }
            }
        if (cost + lower >= best)
            return;
        if (chosen == minterms()) {
            best = cost;
            return;
        }
        std::vector<std::uint64_t>& next = open_at[depth + 1];
        for (std::size_t i : sums_[chosen]) {
            const std::uint64_t bit = std::uint64_t{1} << (i % 64);
            if ((excluded[i / 64] & bit) != 0)
                continue;
            const std::uint64_t* covered = &covered_[i * minterm_words_];
            for (std::size_t w = 0; w < minterm_words_; ++w)
                next[w] = open[w] & ~covered[w];
            self(self, depth + 1, excluded, cost + weights_[i]);
            excluded[i / 64] |= bit;
        }
    };
    search(search, 0, Implicants{}, 0);
    if (stopped)
        return std::nullopt;
    return best;
}

}  // namespace vrx
