// Petrick's search for the covers of least cost and their order, against the product of sums
// multiplied out term by term with absorption.

#include <gtest/gtest.h>

#include <bitset>
#include <list>
#include <random>
#include <string>
#include <vector>

#include "base/stop_flag.h"
#include "minimize/chart/petrick.h"
#include "minimize/chart/petrick_first.h"
#include "minimize/chart/petrick_order.h"
#include "minimize/chart/petrick_search.h"
#include "minimize/chart/pi_chart.h"
#include "support/scripted_prompter.h"
#include "terms/bits.h"

namespace vrx {
namespace {

using Sums = std::vector<std::vector<std::size_t>>;
using Product = std::bitset<256>;

// The multiplication as the routine describes it: each sum lists its implicants in reverse
// order; every product of the list times every implicant of the sum is compared with the new
// list from the front (a product it is inside of is released, one inside it absorbs it) and
// otherwise put at the front. The products of least total cost remain, in list order.
std::vector<Product> multiplied_out(const Sums& sums, const std::vector<std::uint32_t>& weights)
{
    // Pushing to the front reverses the sum: implicants 1 and 4 give the list 4, 1. The order
    // matters because the tests compare lists and not sets.
    auto sum_list = [](const std::vector<std::size_t>& sum) {
        std::list<Product> list;
        for (std::size_t i : sum)
            list.push_front(Product().set(i));
        return list;
    };
    // Begins with the first sum, so there must be at least one.
    std::list<Product> products = sum_list(sums.front());
    for (std::size_t m = 1; m < sums.size(); ++m) {
        std::list<Product> next;
        for (const Product& p : products)
            for (const Product& s : sum_list(sums[m])) {
                const Product q = p | s;
                bool absorbed = false;
                // Compares q with the products kept so far. When q lies inside r, r is erased;
                // otherwise, when r lies inside q, q is dropped and the scan stops. Equal products
                // take the first branch, so the old copy goes and q returns at the front: with
                // {1,2} in the middle of the list, a second {1,2} moves it to the head.
                for (auto r = next.begin(); r != next.end() && !absorbed;) {
                    if ((q & ~*r).none())
                        r = next.erase(r);
                    else
                        absorbed = (*r & ~q).none(), ++r;
                }
                if (!absorbed)
                    next.push_front(q);
            }
        products = std::move(next);
    }
    auto cost = [&weights](const Product& p) {
        std::uint32_t total = 0;
        for (std::size_t i = 0; i < weights.size(); ++i)
            total += p.test(i) ? weights[i] : 0;
        return total;
    };
    // The least cost is known only after all sums are multiplied, so the filter is a second pass,
    // which keeps the list order.
    std::uint32_t least = UINT32_MAX;
    for (const Product& p : products)
        least = std::min(least, cost(p));
    std::vector<Product> cheapest;
    for (const Product& p : products)
        if (cost(p) == least)
            cheapest.push_back(p);
    return cheapest;
}

// Turns rows of 64-bit words into bitsets that can be compared with the reference: implicant 70 is
// bit 6 of word 1. It reads four words of a row, for implicants 0 to 255.
std::vector<Product> products_of(const std::vector<ImplicantRow>& covers)
{
    std::vector<Product> products;
    for (const ImplicantRow& cover : covers) {
        Product p;
        for (std::size_t i = 0; i < 256; ++i)
            if ((cover[i / 64] >> (i % 64) & 1u) != 0)
                p.set(i);
        products.push_back(p);
    }
    return products;
}

// Runs the search in its required order: the least cost first, then the covers of that cost, then
// sorting. The covers arrive in the order of the search, so order_as_multiplied has to arrange
// them before they are compared with the multiplied list.
std::vector<Product> searched(const Sums& sums, const std::vector<std::uint32_t>& weights)
{
    StopFlag stop;
    const CoverSearch search(sums, weights);
    const std::optional<std::uint32_t> least = search.minimum_cost(stop);
    EXPECT_TRUE(least.has_value());
    std::vector<ImplicantRow> covers;
    EXPECT_TRUE(search.for_each_cover(*least, stop, [&covers](const ImplicantRow& cover) { covers.push_back(cover); }));
    order_as_multiplied(covers, sums);
    return products_of(covers);
}

// Writes a failing chart as text, such as ( 0w1 3w2 ) for a minterm covered by implicant 0 of
// weight 1 or implicant 3 of weight 2.
std::string describe(const Sums& sums, const std::vector<std::uint32_t>& weights)
{
    std::string text;
    for (const auto& sum : sums) {
        text += "(";
        for (std::size_t i : sum)
            text += " " + std::to_string(i) + "w" + std::to_string(weights[i]);
        text += " )";
    }
    return text;
}

struct Chart {
    Sums sums;
    std::vector<std::uint32_t> weights;
};

// Small charts, with implicant numbers spread over all words of a row in some.
Chart random_chart(std::mt19937& random, int round)
{
    // Gives 2 to 13 implicants and 1 to 10 minterms, small enough to multiply out. At least two
    // implicants also keep the divisor of the spread numbers above zero.
    const std::size_t implicants = 2 + random() % 12;
    const std::size_t minterms = 1 + random() % 10;
    const bool spread = round % 3 == 0;
    std::vector<std::size_t> number(implicants);
    // With four implicants the spread numbers are 0, 85, 170 and 255, one in each 64-bit word. The
    // largest is 255, which still fits the reference bitset.
    for (std::size_t i = 0; i < implicants; ++i)
        number[i] = spread ? i * 255 / (implicants - 1) : i;
    // Weights are indexed by implicant number, so the table reaches the highest number; the gaps
    // keep weight 1 and occur in no sum.
    Chart chart{Sums(minterms), std::vector<std::uint32_t>(number.back() + 1, 1)};
    const std::uint32_t heaviest = 1 + random() % 4;  // equal weights give ties
    for (std::size_t i : number)
        chart.weights[i] = 1 + random() % heaviest;
    for (auto& sum : chart.sums) {
        for (std::size_t i = 0; i < implicants; ++i)
            if (random() % 3 == 0)
                sum.push_back(number[i]);
        // An empty sum would be a minterm that nothing covers, and the chart would have no
        // solution.
        if (sum.empty())
            sum.push_back(number[random() % implicants]);
    }
    return chart;
}

TEST(PetrickSearch, FindsTheCheapestProductsInTheOrderOfTheMultiplication)
{
    std::mt19937 random(20261218);
    for (int round = 0; round < 3000; ++round) {
        const auto [sums, weights] = random_chart(random, round);
        ASSERT_EQ(searched(sums, weights), multiplied_out(sums, weights)) << describe(sums, weights);
    }
}

TEST(PetrickSearch, FirstProductsAreTheFirstOfTheMultipliedList)
{
    std::mt19937 random(20261219);
    for (int round = 0; round < 3000; ++round) {
        const auto [sums, weights] = random_chart(random, round);
        const std::vector<Product> all = multiplied_out(sums, weights);
        StopFlag stop;
        const CoverSearch search(sums, weights);
        const std::uint32_t least = *search.minimum_cost(stop);
        // Asks for one to six products in turn, so some charts have fewer than wanted; the
        // expected list is then cut to what exists.
        const std::size_t wanted = 1 + static_cast<std::size_t>(round) % 6;
        const std::optional<std::vector<ImplicantRow>> first =
            first_covers_in_order(sums, weights, search, least, wanted, stop);
        ASSERT_TRUE(first.has_value());
        const std::vector<Product> expected(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(std::min(wanted, all.size())));
        ASSERT_EQ(products_of(*first), expected) << describe(sums, weights) << " first " << wanted;
    }
}

TEST(PetrickSearch, WalkOverTheLimitSaysSoWithALowerBound)
{
    std::mt19937 random(20261220);
    for (int round = 0; round < 1000; ++round) {
        const auto [sums, weights] = random_chart(random, round);
        StopFlag stop;
        const CoverSearch search(sums, weights);
        const std::uint32_t least = *search.minimum_cost(stop);
        std::uint64_t total = 0;
        ASSERT_TRUE(search.for_each_cover(least, stop, [&total](const ImplicantRow&) { ++total; }));
        // Tries a limit that just suffices and one too small by one. A chart has at least one
        // cheapest cover, so total - 1 does not wrap below zero.
        for (const std::uint64_t most : {total, total - 1}) {
            std::uint64_t given = 0;
            const CoverSearch::Walked walked =
                search.for_each_cover(least, most, stop, [&given](const ImplicantRow&) { ++given; });
            EXPECT_LE(given, most);
            if (most == total) {
                EXPECT_EQ(walked.end, CoverSearch::WalkEnd::Finished);
                EXPECT_EQ(walked.covers, total);
                EXPECT_EQ(given, total);
            } else {
                // The reported count must lie above the limit and not above the true total; with
                // the limit at total - 1 that leaves exactly total.
                EXPECT_EQ(walked.end, CoverSearch::WalkEnd::Exceeded);
                EXPECT_GT(walked.covers, most);
                EXPECT_LE(walked.covers, total);
            }
        }
    }
}

TEST(PetrickSearch, StopRequestEndsTheSearch)
{
    // Twelve minterms with two implicants each: 4096 covers of equal cost.
    Sums sums;
    // Minterm m has implicants 2m and 2m + 1 to itself, so a cover picks one of two twelve times:
    // 2^12 covers, each of cost 12.
    for (std::size_t m = 0; m < 12; ++m)
        sums.push_back({2 * m, 2 * m + 1});
    const CoverSearch search(sums, std::vector<std::uint32_t>(24, 1));
    StopFlag stop;
    std::size_t found = 0;
    auto count = [&found](const ImplicantRow&) { ++found; };
    EXPECT_TRUE(search.for_each_cover(12, stop, count));
    EXPECT_EQ(found, 4096u);

    found = 0;
    // The request is made before the walk, so no cover may be delivered. The interrupted walk also
    // uses the request up, which is why a second one is needed for minimum_cost.
    stop.request();
    EXPECT_FALSE(search.for_each_cover(12, stop, count));
    EXPECT_EQ(found, 0u);
    EXPECT_FALSE(stop.pending());
    stop.request();
    EXPECT_FALSE(search.minimum_cost(stop).has_value());
}

// Twenty minterms over seven variables, each covered by two implicants of its own of equal
// cost: 2^20 minimal products, one more than a million.
PiChart chart_of_twenty_pairs()
{
    TermList primes;
    TermList targets;
    // The numbers 0 to 19 fit in the low five bits, so bits 5 and 6 are 0 in every target. Freeing
    // bit 5 or 6 adds the minterm t + 32 or t + 64, neither of them a target, so no prime covers
    // two targets.
    for (std::uint32_t t = 0; t < 20; ++t) {
        targets.append(minterm(t, 7));
        for (std::uint32_t free_bit : {5u, 6u}) {
            ChartTerm prime{t, full_mask(7) & ~(std::uint32_t{1} << free_bit), 0, 0};
            prime.cost = term_cost(prime, 7);
            primes.append(prime);
        }
    }
    PiChart chart(primes, targets);
    chart.essential_pass(1);
    return chart;
}

TEST(PetrickSearch, MoreProductsThanTheBudgetEndLikeAnAllocationFailure)
{
    // Ensures that the chart's 2^20 products exceed the budget; with a larger budget the throw
    // below would not come.
    static_assert(kPetrickProductBudget < (1u << 20));
    StopFlag stop;
    test::ScriptedPrompter prompter;
    PetrickResult result;
    // Reading the record also clears it, so this discards a count left by an earlier test.
    take_petrick_budget_exceeded();
    PiChart all = chart_of_twenty_pairs();
    EXPECT_THROW(petrick(all, result, stop, prompter), std::bad_alloc);
    // The first call returns the number of products and the second finds nothing, which shows that
    // the record is handed out once.
    EXPECT_EQ(take_petrick_budget_exceeded(), std::optional<std::uint64_t>(1u << 20));
    EXPECT_EQ(take_petrick_budget_exceeded(), std::nullopt);

    // The first five need no budget.
    PiChart five = chart_of_twenty_pairs();
    ASSERT_EQ(petrick(five, result, stop, prompter, kPetrick5Products), PetrickStatus::Solved);
    ASSERT_EQ(result.products.size(), 5u);
    // A product takes one prime for each of the twenty minterms, and a prime costs 7, so every
    // total is 140.
    for (const PiSet& product : result.products)
        EXPECT_EQ(product.total_cost, 20u * 7u);
    EXPECT_TRUE(prompter.prompts.empty());
    EXPECT_EQ(take_petrick_budget_exceeded(), std::nullopt);
}

}  // namespace
}  // namespace vrx
