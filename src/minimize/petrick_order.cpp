#include "minimize/petrick_order.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <span>

namespace vrx {

namespace {

// After minterm m the product list holds exactly the irredundant covers of minterms 0..m
// (the pruned list leaves none out that a cover of least cost grows from). Each product q of
// that list came from one product p of the list before: p itself when p already covers m, or
// else p plus one implicant s of m, and then p is q less the one implicant that alone covers
// m and no earlier minterm. A final product therefore has a derivation: the implicant it
// started from at minterm 0, and each later minterm that added an implicant, with it.
struct Step {
    std::uint32_t minterm;
    std::uint32_t implicant;
    friend bool operator==(const Step&, const Step&) = default;
};

using Derivation = std::vector<Step>;

class Derivations {
public:
    explicit Derivations(const std::vector<std::vector<std::size_t>>& sums)
        : minterm_words_(sums.size() / 64 + 1), covering_(sums.size(), 0)
    {
        for (std::size_t m = 0; m < sums.size(); ++m)
            for (std::size_t i : sums[m]) {
                if (covered_.size() < (i + 1) * minterm_words_)
                    covered_.resize((i + 1) * minterm_words_, 0);
                covered_[i * minterm_words_ + m / 64] |= std::uint64_t{1} << (m % 64);
            }
        alone_.resize(minterm_words_);
    }

    // Walks the derivation backwards: the implicant added last is the one whose first minterm
    // covered by it alone comes latest; without it the rest covers every earlier minterm.
    void append(const ImplicantRow& cover, Derivation& steps)
    {
        std::vector<std::size_t>& left = left_;
        left.clear();
        for (std::size_t w = 0; w < cover.size(); ++w)
            for (std::uint64_t bits = cover[w]; bits != 0; bits &= bits - 1)
                left.push_back(w * 64 + static_cast<std::size_t>(std::countr_zero(bits)));
        // How many implicants left cover each minterm, and the minterms covered by one alone.
        std::fill(covering_.begin(), covering_.end(), 0);
        for (std::size_t i : left)
            for_each_minterm(i, [&](std::size_t m) { ++covering_[m]; });
        std::fill(alone_.begin(), alone_.end(), 0);
        for (std::size_t m = 0; m < covering_.size(); ++m)
            if (covering_[m] == 1)
                alone_[m / 64] |= std::uint64_t{1} << (m % 64);

        // Each implicant's first minterm covered by it alone; removing an implicant only adds
        // minterms covered alone, so the others' values only come down.
        std::vector<std::size_t>& first_alone = first_alone_;
        first_alone.clear();
        for (std::size_t i : left)
            first_alone.push_back(first_alone_minterm(i));
        const std::size_t first = steps.size();
        while (!left.empty()) {
            const std::size_t last = static_cast<std::size_t>(
                std::max_element(first_alone.begin(), first_alone.end()) - first_alone.begin());
            const std::size_t implicant = left[last];
            steps.push_back({static_cast<std::uint32_t>(first_alone[last]), static_cast<std::uint32_t>(implicant)});
            left[last] = left.back();
            left.pop_back();
            first_alone[last] = first_alone.back();
            first_alone.pop_back();
            for_each_minterm(implicant, [&](std::size_t m) {
                if (--covering_[m] != 1)
                    return;
                for (std::size_t j = 0; j < left.size(); ++j)
                    if ((row(left[j])[m / 64] >> (m % 64) & 1u) != 0)
                        first_alone[j] = std::min(first_alone[j], m);
            });
        }
        std::reverse(steps.begin() + static_cast<std::ptrdiff_t>(first), steps.end());
    }

private:
    const std::uint64_t* row(std::size_t implicant) const { return &covered_[implicant * minterm_words_]; }

    template <typename F>
    void for_each_minterm(std::size_t implicant, F&& f) const
    {
        for (std::size_t w = 0; w < minterm_words_; ++w)
            for (std::uint64_t bits = row(implicant)[w]; bits != 0; bits &= bits - 1)
                f(w * 64 + static_cast<std::size_t>(std::countr_zero(bits)));
    }

    std::size_t first_alone_minterm(std::size_t implicant) const
    {
        for (std::size_t w = 0; w < minterm_words_; ++w)
            if (const std::uint64_t alone = row(implicant)[w] & alone_[w]; alone != 0)
                return w * 64 + static_cast<std::size_t>(std::countr_zero(alone));
        return SIZE_MAX;  // an irredundant cover has none such
    }

    std::size_t minterm_words_;
    std::vector<std::uint64_t> covered_;  // per implicant: minterm bit row
    std::vector<std::uint32_t> covering_;  // per minterm: implicants of the cover left on it
    std::vector<std::uint64_t> alone_;     // minterms that one implicant left covers
    std::vector<std::size_t> left_;
    std::vector<std::size_t> first_alone_;
};

// Whether a comes before b in the final list. Where their derivations part, at minterm d,
// they share the product of minterm d - 1 (or none for d = 0): the sum of minterm 0 lists its
// implicants in reverse order, and one product's extensions enter the list front first in
// reverse implicant order, so the smaller added implicant ends nearer the front. Each later
// minterm walks the list front first and puts what it makes at the front of the new list,
// which reverses the order of products that came from different products.
bool comes_before(std::span<const Step> a, std::span<const Step> b, std::size_t last_minterm)
{
    const auto [ia, ib] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    if (ia == a.end() || ib == b.end())
        return ia == a.end() && ib != b.end();  // never for two irredundant covers
    if (ia->minterm != ib->minterm)
        return ia->minterm < ib->minterm;  // never for two irredundant covers
    const std::size_t d = ia->minterm;
    const bool before_at_d = d == 0 ? ia->implicant > ib->implicant : ia->implicant < ib->implicant;
    const bool reversed = (last_minterm - d) % 2 == 1;
    return before_at_d != reversed;
}

}  // namespace

void order_as_multiplied(std::vector<ImplicantRow>& covers, const std::vector<std::vector<std::size_t>>& sums)
{
    if (covers.size() < 2)
        return;
    // All derivations in one array; derivation c is steps[start[c] .. start[c + 1]).
    Derivations derivations(sums);
    Derivation steps;
    std::vector<std::size_t> start;
    std::size_t size = 0;
    for (std::uint64_t word : covers.front())
        size += static_cast<std::size_t>(std::popcount(word));
    steps.reserve(covers.size() * (size + 1));
    for (const ImplicantRow& cover : covers) {
        start.push_back(steps.size());
        derivations.append(cover, steps);
    }
    start.push_back(steps.size());

    std::vector<std::size_t> order(covers.size());
    for (std::size_t c = 0; c < order.size(); ++c)
        order[c] = c;
    const std::size_t last_minterm = sums.size() - 1;
    auto derivation = [&](std::size_t c) {
        return std::span<const Step>(steps.data() + start[c], steps.data() + start[c + 1]);
    };
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return comes_before(derivation(a), derivation(b), last_minterm);
    });
    std::vector<ImplicantRow> sorted;
    sorted.reserve(covers.size());
    for (std::size_t c : order)
        sorted.push_back(covers[c]);
    covers = std::move(sorted);
}

}  // namespace vrx
