#include "minimize/chart/petrick.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <utility>

#include "base/prompter.h"
#include "base/stop_flag.h"
#include "minimize/chart/petrick_first.h"
#include "minimize/chart/petrick_order.h"
#include "minimize/chart/petrick_search.h"
#include "minimize/chart/pi_chart.h"

namespace vrx {

namespace {

constexpr char kTooManyImplicants[] =
    "Exceeded the maximum number of 256 prime implicants allowed for the Petrick Routine";

std::uint32_t implicant_weight(const ChartTerm& implicant) { return 1u + implicant.cost; }

PiSet product_of(const ImplicantRow& cover, const std::vector<ChartTerm>& implicants)
{
    PiSet product;
    for (std::size_t w = 0; w < cover.size(); ++w)
        for (std::uint64_t bits = cover[w]; bits != 0; bits &= bits - 1) {
            const std::size_t number = w * 64 + static_cast<std::size_t>(std::countr_zero(bits));
            product.members.set(number);
            ++product.count;
            if (implicants[number].cost != 0)
                ++product.costly;
            product.total_cost += implicant_weight(implicants[number]);
        }
    return product;
}

thread_local std::optional<std::uint64_t> budget_exceeded;

// Up to this many covers, the first few wanted are taken from all covers sorted: making them
// all is then quicker than walking to the first few in order, which tests at every step whether
// a cover of least cost lies ahead.
constexpr std::uint64_t kSortedOutright = 1000;

void keep_in_order(const MultipliedOrder& order, PetrickResult& result)
{
    result.products.reserve(std::min(order.size(), result.wanted));
    order.for_each_in_order([&result](const ImplicantRow& cover) {
        if (result.products.size() < result.wanted)
            result.products.push_back(product_of(cover, result.implicants));
    });
}

// Every cover of cost `least` in list order, or the first `wanted` of them; false on a stop
// request.
bool collect_products(const ChartSums& sums, const std::vector<std::uint32_t>& weights, const CoverSearch& search,
                      std::uint32_t least, PetrickResult& result, StopFlag& stop)
{
    const bool all = result.wanted == kAllPetrickProducts;
    MultipliedOrder order(sums);
    const CoverSearch::Walked walked = search.for_each_cover(least, all ? kPetrickProductBudget : kSortedOutright, stop,
                                                             [&order](const ImplicantRow& cover) { order.add(cover); });
    switch (walked.end) {
    case CoverSearch::WalkEnd::Stopped:
        return false;
    case CoverSearch::WalkEnd::Finished:
        keep_in_order(order, result);
        return true;
    case CoverSearch::WalkEnd::Exceeded:
        break;
    }
    if (all) {
        budget_exceeded = walked.covers;
        throw PetrickBudgetExceeded(walked.covers);
    }
    const std::optional<std::vector<ImplicantRow>> first =
        first_covers_in_order(sums, weights, search, least, result.wanted, stop);
    if (!first)
        return false;
    for (const ImplicantRow& cover : *first)
        result.products.push_back(product_of(cover, result.implicants));
    return true;
}

}  // namespace

std::optional<std::uint64_t> take_petrick_budget_exceeded() { return std::exchange(budget_exceeded, std::nullopt); }

std::vector<int> product_members(const PiSet& product)
{
    std::vector<int> members;
    for (int number = 0; number < kMaxPetrickImplicants; ++number)
        if (product.members.test(static_cast<std::size_t>(number)))
            members.push_back(number);
    return members;
}

PetrickStatus petrick_prepare(PiChart& chart, PetrickResult& result, Prompter& prompter, std::size_t wanted)
{
    result = {};
    result.wanted = wanted;
    if (!chart.targets_remain())
        return PetrickStatus::Solved;

    // Row dominance is not applied: an implicant it would drop may belong to a minimal cover.
    chart.column_dominance();

    result.implicants = chart.remaining_primes();
    if (result.implicants.size() > static_cast<std::size_t>(kMaxPetrickImplicants)) {
        prompter.show(kTooManyImplicants);
        result = {};
        return PetrickStatus::TooManyImplicants;
    }
    for (std::size_t number = 0; number < result.implicants.size(); ++number)
        result.implicants[number].index = static_cast<std::uint16_t>(number);
    return PetrickStatus::Solved;
}

PetrickStatus petrick_solve(const PiChart& chart, PetrickResult& result, StopFlag& stop)
{
    if (!chart.targets_remain())
        return PetrickStatus::Solved;

    // Multiplied out with absorption, the product of sums leaves every irredundant cover, and
    // of those the ones of least total cost remain. They are found here directly, by a search
    // for the least cost and then for every cover of that cost, put into the order the
    // multiplication would list them in; when only the first few are wanted, by a walk that
    // makes the covers in that order and stops after them.
    const ChartSums sums = chart.covering_implicants();
    std::vector<std::uint32_t> weights;
    for (const ChartTerm& implicant : result.implicants)
        weights.push_back(implicant_weight(implicant));
    const CoverSearch search(sums, weights);
    const std::optional<std::uint32_t> least = search.minimum_cost(stop);
    if (!least || !collect_products(sums, weights, search, *least, result, stop) || (sums.size() > 1 && stop.take())) {
        result = {};
        return PetrickStatus::Stopped;
    }
    return PetrickStatus::Solved;
}

PetrickStatus petrick(PiChart& chart, PetrickResult& result, StopFlag& stop, Prompter& prompter, std::size_t wanted)
{
    const PetrickStatus prepared = petrick_prepare(chart, result, prompter, wanted);
    return prepared == PetrickStatus::Solved ? petrick_solve(chart, result, stop) : prepared;
}

}  // namespace vrx
