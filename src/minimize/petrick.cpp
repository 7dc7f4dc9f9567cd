#include "minimize/petrick.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "base/prompter.h"
#include "base/stop_flag.h"
#include "minimize/petrick_bound.h"
#include "minimize/pi_chart.h"

namespace vrx {

namespace {

constexpr char kTooManyImplicants[] =
    "Exceeded the maximum number of 256 prime implicants allowed for the Petrick Routine";


// Products as rows of w 64-bit words, kept in the order they entered the product list.
class ProductTable {
public:
    explicit ProductTable(std::size_t words) : words_(words) {}

    std::size_t size() const { return alive_.size(); }
    bool alive(std::size_t i) const { return alive_[i]; }
    const std::uint64_t* row(std::size_t i) const { return &bits_[i * words_]; }
    std::uint32_t cost(std::size_t i) const { return costs_[i]; }

    // Enters q unless a product already present is a subset of it; releases every present
    // product that q is a subset of. The products form an antichain, so q cannot both absorb
    // and be absorbed (an equal product is released), and the scan order does not matter.
    void enter_absorbing(const std::uint64_t* q, std::uint32_t cost)
    {
        for (std::size_t i = 0; i < size(); ++i) {
            if (!alive_[i])
                continue;
            const std::uint64_t* r = row(i);
            if (subset(q, r)) {
                alive_[i] = false;
                --live_;
            } else if (subset(r, q)) {
                return;
            }
        }
        bits_.insert(bits_.end(), q, q + words_);
        costs_.push_back(cost);
        alive_.push_back(true);
        ++live_;
        if (live_ * 2 < size() && size() > 64)
            compact();
    }

    // Enters q, known to be neither a subset nor a superset of any product present.
    void append(const std::uint64_t* q, std::uint32_t cost)
    {
        bits_.insert(bits_.end(), q, q + words_);
        costs_.push_back(cost);
        alive_.push_back(true);
        ++live_;
    }

    // The live products, newest first (the order of a list each product entered at its front).
    PiSetList to_list() const
    {
        PiSetList list;
        for (std::size_t i = 0; i < size(); ++i) {
            if (!alive_[i])
                continue;
            PiSet set;
            for (std::size_t w = 0; w < words_; ++w)
                for (std::uint64_t word = row(i)[w]; word != 0; word &= word - 1)
                    set.members.set(w * 64 + static_cast<std::size_t>(std::countr_zero(word)));
            list.push_front(set);
        }
        return list;
    }

private:
    bool subset(const std::uint64_t* a, const std::uint64_t* b) const
    {
        for (std::size_t w = 0; w < words_; ++w)
            if ((a[w] & ~b[w]) != 0)
                return false;
        return true;
    }
    void compact()
    {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < size(); ++i) {
            if (!alive_[i])
                continue;
            std::copy(row(i), row(i) + words_, bits_.begin() + static_cast<std::ptrdiff_t>(kept * words_));
            costs_[kept] = costs_[i];
            ++kept;
        }
        bits_.resize(kept * words_);
        costs_.resize(kept);
        alive_.assign(kept, true);
    }

    std::size_t words_;
    std::vector<std::uint64_t> bits_;
    std::vector<std::uint32_t> costs_;  // number of implicants plus their costs
    std::vector<bool> alive_;
    std::size_t live_ = 0;
};

// Calls f with each implicant number of a product row, in increasing order.
template <typename F>
void for_each_member(const std::uint64_t* row, std::size_t words, F&& f)
{
    for (std::size_t w = 0; w < words; ++w)
        for (std::uint64_t word = row[w]; word != 0; word &= word - 1)
            f(w * 64 + static_cast<std::size_t>(std::countr_zero(word)));
}

std::uint32_t implicant_weight(const std::vector<ChartTerm>& implicants, std::size_t number)
{
    return 1u + implicants[number].cost;
}

// P times S with absorption, for the sum of minterm `m`. P and S are walked in list order:
// P newest-entered first; S in reverse implicant order.
//
// P is an antichain, which leaves little to compare. A product p that already holds an
// implicant of S survives as p itself (every p + s is a superset of it); its last copy is
// made by the last such implicant, within p's own block of the walk, so it keeps p's place.
// A product p that holds none gives p + s for each s; two of those from different products
// are never subsets of each other (that would need s in the other product), so the only
// absorption left is of p + s by a surviving product r holding s with r - s inside p.
//
// A product that cannot be completed to a cover within `bound` (the least cost of a cover)
// is left out. Every product it could absorb, and everything grown from either, is just as
// hopeless, while every subset of a product that can still become a least-cost cover can
// too; so leaving hopeless products out changes neither which least-cost products remain
// nor their order.
//
// One multiplication can take seconds on a large chart: a stop request ends it early (the
// caller then discards the partial result).
ProductTable multiply(const ProductTable& products, const std::vector<std::size_t>& sum, std::size_t m,
                      const std::vector<ChartTerm>& implicants, const CoverCostBound& bounds, std::uint32_t bound,
                      std::size_t words, const StopFlag& stop)
{
    std::vector<std::uint64_t> sum_bits(words, 0);
    for (std::size_t s : sum)
        sum_bits[s / 64] |= std::uint64_t{1} << (s % 64);
    auto holds = [](const std::uint64_t* row, std::size_t number) {
        return (row[number / 64] >> (number % 64) & 1u) != 0;
    };
    auto meets_sum = [&](const std::uint64_t* row) {
        for (std::size_t w = 0; w < words; ++w)
            if ((row[w] & sum_bits[w]) != 0)
                return true;
        return false;
    };

    // The products that already hold an implicant of S stay. For the absorption test each
    // staying product r is filed, for every implicant s of S it holds, under s and its key:
    // the implicant of r - s rarest among the products (none when r is s alone). r - s can
    // lie inside p only when p holds the key, so a test looks only under p's own implicants.
    const std::size_t n = implicants.size();
    std::vector<std::size_t> frequency(n, 0);
    for (std::size_t p = 0; p < products.size(); ++p)
        if (products.alive(p))
            for_each_member(products.row(p), words, [&](std::size_t i) { ++frequency[i]; });
    std::vector<bool> stays(products.size(), false);
    std::vector<std::pair<std::size_t, std::size_t>> filed;  // (s * (n + 1) + key, r)
    for (std::size_t p = 0; p < products.size(); ++p) {
        if (!products.alive(p) || !meets_sum(products.row(p)))
            continue;
        if (products.cost(p) + bounds.remaining_cost(products.row(p), m + 1) > bound)
            continue;
        stays[p] = true;
        for (std::size_t s : sum) {
            if (!holds(products.row(p), s))
                continue;
            std::size_t key = n;
            for_each_member(products.row(p), words, [&](std::size_t i) {
                if (i != s && (key == n || frequency[i] < frequency[key]))
                    key = i;
            });
            filed.emplace_back(s * (n + 1) + key, p);
        }
    }
    std::sort(filed.begin(), filed.end());
    // first[k]: where the products filed under key number k begin.
    std::vector<std::size_t> first(n * (n + 1) + 1, filed.size());
    for (std::size_t f = filed.size(); f-- > 0;)
        first[filed[f].first] = f;
    for (std::size_t k = first.size() - 1; k-- > 0;)
        first[k] = std::min(first[k], first[k + 1]);
    auto absorbed = [&](const std::uint64_t* q, std::size_t p, std::size_t s) {
        auto absorbs = [&](std::size_t key) {
            const std::size_t k = s * (n + 1) + key;
            for (std::size_t f = first[k]; f < first[k + 1]; ++f) {
                const std::uint64_t* row = products.row(filed[f].second);
                bool inside = true;
                for (std::size_t w = 0; w < words && inside; ++w)
                    inside = (row[w] & ~q[w]) == 0;
                if (inside)
                    return true;
            }
            return false;
        };
        if (absorbs(n))
            return true;
        bool found = false;
        for_each_member(products.row(p), words, [&](std::size_t i) { found = found || absorbs(i); });
        return found;
    };

    ProductTable result(words);
    std::vector<std::uint64_t> q(words);
    for (std::size_t p = products.size(); p-- > 0;) {
        if (stop.pending())
            break;
        if (!products.alive(p))
            continue;
        if (stays[p]) {
            result.append(products.row(p), products.cost(p));
            continue;
        }
        for (auto s = sum.rbegin(); s != sum.rend(); ++s) {
            const std::uint32_t cost = products.cost(p) + implicant_weight(implicants, *s);
            if (cost > bound)
                continue;
            std::copy(products.row(p), products.row(p) + words, q.begin());
            q[*s / 64] |= std::uint64_t{1} << (*s % 64);
            if (cost + bounds.remaining_cost(q.data(), m + 1) > bound || absorbed(q.data(), p, *s))
                continue;
            result.append(q.data(), cost);
        }
    }
    return result;
}

void keep_cheapest(PiSetList& products, const std::vector<ChartTerm>& implicants)
{
    for (PiSet& product : products) {
        product.count = 0;
        product.costly = 0;
        product.total_cost = 0;
        for (int number : product_members(product)) {
            const std::uint16_t cost = implicants[static_cast<std::size_t>(number)].cost;
            ++product.count;
            if (cost != 0)
                ++product.costly;
            product.total_cost += cost;
        }
        product.total_cost += product.count;
    }
    if (products.empty())
        return;
    const auto cheapest = std::min_element(products.begin(), products.end(), [](const PiSet& a, const PiSet& b) {
                              return a.total_cost < b.total_cost;
                          })->total_cost;
    products.remove_if([cheapest](const PiSet& p) { return p.total_cost != cheapest; });
}

}  // namespace

std::vector<int> product_members(const PiSet& product)
{
    std::vector<int> members;
    for (int number = 0; number < kMaxPetrickImplicants; ++number)
        if (product.members.test(static_cast<std::size_t>(number)))
            members.push_back(number);
    return members;
}

PetrickStatus petrick(PiChart& chart, PetrickResult& result, StopFlag& stop, Prompter& prompter)
{
    result = {};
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

    // The sum of a minterm lists its implicants in reverse order (each entered at the front);
    // the first sum is the first product list.
    const std::size_t words = result.implicants.size() / 64 + 1;
    const std::vector<std::vector<std::size_t>> sums = chart.covering_implicants();
    std::vector<std::uint32_t> weights;
    for (std::size_t number = 0; number < result.implicants.size(); ++number)
        weights.push_back(implicant_weight(result.implicants, number));
    const CoverCostBound bounds(sums, weights, words);
    const std::optional<std::uint32_t> least = bounds.minimum_cost(stop);
    if (!least) {
        result = {};
        return PetrickStatus::Stopped;
    }
    const std::uint32_t bound = *least;

    ProductTable table(words);
    {
        std::vector<std::uint64_t> single(words);
        for (std::size_t number : sums.front()) {
            std::fill(single.begin(), single.end(), 0);
            single[number / 64] |= std::uint64_t{1} << (number % 64);
            const std::uint32_t cost = weights[number];
            if (cost + bounds.remaining_cost(single.data(), 1) <= bound)
                table.enter_absorbing(single.data(), cost);
        }
    }
    for (std::size_t m = 1; m < sums.size(); ++m) {
        table = multiply(table, sums[m], m, result.implicants, bounds, bound, words, stop);
        if (stop.take()) {
            result = {};
            return PetrickStatus::Stopped;
        }
    }
    PiSetList products = table.to_list();
    keep_cheapest(products, result.implicants);
    result.products = std::move(products);
    return PetrickStatus::Solved;
}

}  // namespace vrx
