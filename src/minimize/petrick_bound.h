#pragma once
// Cost bounds that let Petrick's multiplication leave out products that can never become a
// cover of least cost: the least cost of covering the reduced chart, and a lower bound of
// what a partial product still has to pay for the minterms it does not cover yet.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace vrx {

class StopFlag;

class CoverCostBound {
public:
    // sums[m]: the numbers of the implicants that cover minterm m; weights[i]: one plus the
    // cost of implicant i; products are rows of `words` 64-bit words over implicant numbers.
    CoverCostBound(const std::vector<std::vector<std::size_t>>& sums, std::vector<std::uint32_t> weights,
                   std::size_t words);

    // The least cost of a cover of every minterm (branch and bound); none when a stop was
    // requested or a minterm has no implicant.
    std::optional<std::uint32_t> minimum_cost(StopFlag& stop) const;

    // A lower bound of the cost a product must add to cover the minterms from `first` on that
    // it does not cover: minterms whose implicant sets are pairwise disjoint each need an
    // implicant of their own.
    std::uint32_t remaining_cost(const std::uint64_t* product, std::size_t first) const;

    // Products span at most this many words (256 implicant numbers, one spare word).
    static constexpr std::size_t kMaxWords = 5;

private:
    std::size_t minterms() const { return cheapest_.size(); }

    std::size_t words_;
    std::size_t minterm_words_;
    std::vector<std::uint32_t> weights_;
    std::vector<std::uint64_t> covering_;  // per minterm: implicant bit row
    std::vector<std::uint64_t> covered_;   // per implicant: minterm bit row
    std::vector<std::vector<std::size_t>> sums_;
    std::vector<std::uint32_t> cheapest_;  // per minterm: least weight among its implicants
};

}  // namespace vrx
