#include "minimize/petrick_bound.h"

#include <algorithm>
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
    std::vector<std::uint64_t> used(words_, 0);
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

    // Lower bound for a set of open minterms, as remaining_cost.
    auto open_bound = [this](const std::vector<std::uint64_t>& open) {
        std::vector<std::uint64_t> used(words_, 0);
        std::uint32_t cost = 0;
        for (std::size_t w = 0; w < minterm_words_; ++w)
            for (std::uint64_t bits = open[w]; bits != 0; bits &= bits - 1) {
                const std::size_t m = w * 64 + static_cast<std::size_t>(std::countr_zero(bits));
                const std::uint64_t* covering = &covering_[m * words_];
                if (!disjoint(covering, used.data(), words_))
                    continue;
                cost += cheapest_[m];
                for (std::size_t u = 0; u < words_; ++u)
                    used[u] |= covering[u];
            }
        return cost;
    };

    std::uint32_t best = UINT32_MAX;
    std::uint64_t nodes = 0;
    bool stopped = false;
    auto search = [&](auto&& self, const std::vector<std::uint64_t>& open, std::uint32_t cost) -> void {
        if (stopped)
            return;
        if (++nodes % kStopPollNodes == 0 && stop.take()) {
            stopped = true;
            return;
        }
        if (cost + open_bound(open) >= best)
            return;
        // Branch on the open minterm with the fewest implicants.
        std::size_t chosen = minterms();
        for (std::size_t w = 0; w < minterm_words_; ++w)
            for (std::uint64_t bits = open[w]; bits != 0; bits &= bits - 1) {
                const std::size_t m = w * 64 + static_cast<std::size_t>(std::countr_zero(bits));
                if (chosen == minterms() || sums_[m].size() < sums_[chosen].size())
                    chosen = m;
            }
        if (chosen == minterms()) {
            best = cost;
            return;
        }
        std::vector<std::uint64_t> next(minterm_words_);
        for (std::size_t i : sums_[chosen]) {
            const std::uint64_t* covered = &covered_[i * minterm_words_];
            for (std::size_t w = 0; w < minterm_words_; ++w)
                next[w] = open[w] & ~covered[w];
            self(self, next, cost + weights_[i]);
        }
    };
    std::vector<std::uint64_t> all(minterm_words_, 0);
    for (std::size_t m = 0; m < minterms(); ++m)
        all[m / 64] |= std::uint64_t{1} << (m % 64);
    search(search, all, 0);
    if (stopped)
        return std::nullopt;
    return best;
}

}  // namespace vrx
