#include "minimize/petrick_order.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace vrx {

namespace {

// After minterm m the product list holds exactly the irredundant covers of minterms 0..m
// (the pruned list leaves none out that a cover of least cost grows from). Each product q of
// that list came from one product p of the list before: p itself when p already covers m, or
// else p plus one implicant s of m, and then p is q less the one implicant that alone covers
// m and no earlier minterm. A final product therefore has a derivation: the implicant it
// started from at minterm 0, and each later minterm that added an implicant, with it.
struct Step {
    std::size_t minterm;
    std::size_t implicant;
    friend bool operator==(const Step&, const Step&) = default;
};

using Derivation = std::vector<Step>;

class Derivations {
public:
    explicit Derivations(const std::vector<std::vector<std::size_t>>& sums)
        : minterm_words_(sums.size() / 64 + 1)
    {
        for (std::size_t m = 0; m < sums.size(); ++m)
            for (std::size_t i : sums[m]) {
                if (covered_.size() < (i + 1) * minterm_words_)
                    covered_.resize((i + 1) * minterm_words_, 0);
                covered_[i * minterm_words_ + m / 64] |= std::uint64_t{1} << (m % 64);
            }
    }

    // Walks the derivation backwards: the implicant added last is the one whose first minterm
    // covered by it alone comes latest; without it the rest covers every earlier minterm.
    Derivation of(const ImplicantRow& cover) const
    {
        std::vector<std::size_t> left;
        for (std::size_t w = 0; w < cover.size(); ++w)
            for (std::uint64_t bits = cover[w]; bits != 0; bits &= bits - 1)
                left.push_back(w * 64 + static_cast<std::size_t>(std::countr_zero(bits)));

        Derivation steps;
        std::vector<std::uint64_t> before;  // per position: the minterms the earlier ones cover
        std::vector<std::uint64_t> after;   // per position: the minterms the later ones cover
        while (!left.empty()) {
            const std::size_t k = left.size();
            before.assign((k + 1) * minterm_words_, 0);
            after.assign((k + 1) * minterm_words_, 0);
            for (std::size_t j = 0; j < k; ++j)
                for (std::size_t w = 0; w < minterm_words_; ++w) {
                    before[(j + 1) * minterm_words_ + w] = before[j * minterm_words_ + w] | row(left[j])[w];
                    after[(k - j - 1) * minterm_words_ + w] = after[(k - j) * minterm_words_ + w] | row(left[k - j - 1])[w];
                }
            std::size_t last = 0;
            std::size_t last_minterm = 0;
            for (std::size_t j = 0; j < k; ++j) {
                const std::size_t first_alone = first_alone_minterm(left[j], &before[j * minterm_words_],
                                                                    &after[(j + 1) * minterm_words_]);
                if (j == 0 || first_alone > last_minterm) {
                    last = j;
                    last_minterm = first_alone;
                }
            }
            steps.push_back({last_minterm, left[last]});
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(last));
        }
        std::reverse(steps.begin(), steps.end());
        return steps;
    }

private:
    const std::uint64_t* row(std::size_t implicant) const { return &covered_[implicant * minterm_words_]; }

    std::size_t first_alone_minterm(std::size_t implicant, const std::uint64_t* others_before,
                                    const std::uint64_t* others_after) const
    {
        for (std::size_t w = 0; w < minterm_words_; ++w) {
            const std::uint64_t alone = row(implicant)[w] & ~others_before[w] & ~others_after[w];
            if (alone != 0)
                return w * 64 + static_cast<std::size_t>(std::countr_zero(alone));
        }
        return SIZE_MAX;  // an irredundant cover has none such
    }

    std::size_t minterm_words_;
    std::vector<std::uint64_t> covered_;  // per implicant: minterm bit row
};

// Whether a comes before b in the final list. Where their derivations part, at minterm d,
// they share the product of minterm d - 1 (or none for d = 0): the sum of minterm 0 lists its
// implicants in reverse order, and one product's extensions enter the list front first in
// reverse implicant order, so the smaller added implicant ends nearer the front. Each later
// minterm walks the list front first and puts what it makes at the front of the new list,
// which reverses the order of products that came from different products.
bool comes_before(const Derivation& a, const Derivation& b, std::size_t last_minterm)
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
    const Derivations derivations(sums);
    std::vector<std::pair<Derivation, ImplicantRow>> keyed;
    keyed.reserve(covers.size());
    for (const ImplicantRow& cover : covers)
        keyed.emplace_back(derivations.of(cover), cover);
    const std::size_t last_minterm = sums.size() - 1;
    std::sort(keyed.begin(), keyed.end(), [last_minterm](const auto& a, const auto& b) {
        return comes_before(a.first, b.first, last_minterm);
    });
    for (std::size_t c = 0; c < covers.size(); ++c)
        covers[c] = keyed[c].second;
}

}  // namespace vrx
