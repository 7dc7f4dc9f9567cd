// Petrick's search for the covers of least cost and their order, against the product of sums
// multiplied out term by term with absorption.

#include <gtest/gtest.h>

#include <bitset>
#include <list>
#include <random>
#include <string>
#include <vector>

#include "base/stop_flag.h"
#include "minimize/petrick_order.h"
#include "minimize/petrick_search.h"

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
    auto sum_list = [](const std::vector<std::size_t>& sum) {
        std::list<Product> list;
        for (std::size_t i : sum)
            list.push_front(Product().set(i));
        return list;
    };
    std::list<Product> products = sum_list(sums.front());
    for (std::size_t m = 1; m < sums.size(); ++m) {
        std::list<Product> next;
        for (const Product& p : products)
            for (const Product& s : sum_list(sums[m])) {
                const Product q = p | s;
                bool absorbed = false;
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
    std::uint32_t least = UINT32_MAX;
    for (const Product& p : products)
        least = std::min(least, cost(p));
    std::vector<Product> cheapest;
    for (const Product& p : products)
        if (cost(p) == least)
            cheapest.push_back(p);
    return cheapest;
}

std::vector<Product> searched(const Sums& sums, const std::vector<std::uint32_t>& weights)
{
    StopFlag stop;
    const CoverSearch search(sums, weights);
    const std::optional<std::uint32_t> least = search.minimum_cost(stop);
    EXPECT_TRUE(least.has_value());
    std::vector<ImplicantRow> covers;
    EXPECT_TRUE(search.for_each_cover(*least, stop, [&covers](const ImplicantRow& cover) { covers.push_back(cover); }));
    order_as_multiplied(covers, sums);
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

TEST(PetrickSearch, FindsTheCheapestProductsInTheOrderOfTheMultiplication)
{
    std::mt19937 random(20261218);
    for (int round = 0; round < 3000; ++round) {
        // Small charts, with implicant numbers spread over all words of a row in some.
        const std::size_t implicants = 2 + random() % 12;
        const std::size_t minterms = 1 + random() % 10;
        const bool spread = round % 3 == 0;
        std::vector<std::size_t> number(implicants);
        for (std::size_t i = 0; i < implicants; ++i)
            number[i] = spread ? i * 255 / (implicants - 1) : i;
        std::vector<std::uint32_t> weights(number.back() + 1, 1);
        const std::uint32_t heaviest = 1 + random() % 4;  // equal weights give ties
        for (std::size_t i : number)
            weights[i] = 1 + random() % heaviest;
        Sums sums(minterms);
        for (auto& sum : sums) {
            for (std::size_t i = 0; i < implicants; ++i)
                if (random() % 3 == 0)
                    sum.push_back(number[i]);
            if (sum.empty())
                sum.push_back(number[random() % implicants]);
        }
        ASSERT_EQ(searched(sums, weights), multiplied_out(sums, weights)) << describe(sums, weights);
    }
}

TEST(PetrickSearch, StopRequestEndsTheSearch)
{
    // Twelve minterms with two implicants each: 4096 covers of equal cost.
    Sums sums;
    for (std::size_t m = 0; m < 12; ++m)
        sums.push_back({2 * m, 2 * m + 1});
    const CoverSearch search(sums, std::vector<std::uint32_t>(24, 1));
    StopFlag stop;
    std::size_t found = 0;
    auto count = [&found](const ImplicantRow&) { ++found; };
    EXPECT_TRUE(search.for_each_cover(12, stop, count));
    EXPECT_EQ(found, 4096u);

    found = 0;
    stop.request();
    EXPECT_FALSE(search.for_each_cover(12, stop, count));
    EXPECT_EQ(found, 0u);
    EXPECT_FALSE(stop.pending());
    stop.request();
    EXPECT_FALSE(search.minimum_cost(stop).has_value());
}

}  // namespace
}  // namespace vrx
