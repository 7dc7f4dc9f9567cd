#pragma once
// Branch and bound over a reduced prime implicant chart: the least cost of a cover, and every
// cover of a given cost.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace vrx {

class StopFlag;

// A set of implicant numbers (0..255, one spare word) as a bit row.
using ImplicantRow = std::array<std::uint64_t, 5>;

class CoverSearch {
public:
    // sums[m]: the numbers of the implicants that cover minterm m; weights[i]: one plus the
    // cost of implicant i.
    CoverSearch(const std::vector<std::vector<std::size_t>>& sums, std::vector<std::uint32_t> weights);

    // The least cost of a cover of every minterm; none when a stop was requested or a
    // minterm has no implicant.
    std::optional<std::uint32_t> minimum_cost(StopFlag& stop) const;

    // Calls `found` once with every cover of exactly `cost`, given the least cost: each is
    // irredundant, since dropping an implicant would give a cheaper cover. False when a stop
    // was requested.
    bool for_each_cover(std::uint32_t cost, StopFlag& stop, const std::function<void(const ImplicantRow&)>& found) const;

    // The same for at most `most` covers: when there are more, the walk ends early (before
    // `found` has seen them all) and says how many covers it has made out at least. Covers
    // of independent parts of the chart are counted by multiplying, so that number can be
    // far above `most` at little cost.
    enum class WalkEnd { Finished, Stopped, Exceeded };
    struct Walked {
        WalkEnd end;
        std::uint64_t covers;  // given to `found`; when Exceeded, a lower bound of how many there are
    };
    Walked for_each_cover(std::uint32_t cost, std::uint64_t most, StopFlag& stop,
                          const std::function<void(const ImplicantRow&)>& found) const;

    // Whether some cover that holds every implicant of `chosen` costs at most `ceiling`; none
    // when a stop was requested.
    std::optional<bool> extends(const ImplicantRow& chosen, std::uint32_t ceiling, StopFlag& stop) const;

private:
    class Walk;

    std::size_t words_;          // of an implicant row
    std::size_t minterm_words_;  // of a minterm row
    std::vector<std::uint32_t> weights_;
    std::vector<std::uint64_t> covering_;  // per minterm: implicant row
    std::vector<std::uint64_t> covered_;   // per implicant: minterm row
};

}  // namespace vrx
