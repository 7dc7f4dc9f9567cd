#include "minimize/chart/petrick_order.h"

#include <algorithm>
#include <bit>
#include <numeric>

namespace vrx {

// After minterm m the product list holds exactly the irredundant covers of minterms 0..m
// (the pruned list leaves none out that a cover of least cost grows from). Each product q of
// that list came from one product p of the list before: p itself when p already covers m, or
// else p plus one implicant s of m, and then p is q less the one implicant that alone covers
// m and no earlier minterm. A final product therefore has a derivation: the implicant it
// started from at minterm 0, and each later minterm that added an implicant, with it.
//
// Two final products compare where their derivations part, at some minterm d: up to there
// they share the product of minterm d - 1 (or none for d = 0). The sum of minterm 0 lists its
// implicants in reverse order, and one product's extensions enter the list front first in
// reverse implicant order, so the smaller added implicant ends nearer the front. Each later
// minterm walks the list front first and puts what it makes at the front of the new list,
// which reverses the order of products that came from different products.
bool smaller_first_at(std::size_t minterm, std::size_t last)
{
    const bool reversed = (last - minterm) % 2 == 1;
    return (minterm != 0) != reversed;
}

MultipliedOrder::MultipliedOrder(const ChartSums& sums)
    : minterms_(sums.size()), minterm_words_(sums.size() / 64 + 1), covering_(sums.size(), 0)
{
    for (std::size_t m = 0; m < sums.size(); ++m)
        for (std::size_t i : sums[m]) {
            if (covered_.size() < (i + 1) * minterm_words_)
                covered_.resize((i + 1) * minterm_words_, 0);
            covered_[i * minterm_words_ + m / 64] |= std::uint64_t{1} << (m % 64);
        }
    alone_.resize(minterm_words_);
}

template <typename F>
void MultipliedOrder::for_each_minterm(std::size_t implicant, F&& f) const
{
    for (std::size_t w = 0; w < minterm_words_; ++w)
        for (std::uint64_t bits = row(implicant)[w]; bits != 0; bits &= bits - 1)
            f(w * 64 + static_cast<std::size_t>(std::countr_zero(bits)));
}

std::size_t MultipliedOrder::first_alone_minterm(std::size_t implicant) const
{
    for (std::size_t w = 0; w < minterm_words_; ++w)
        if (const std::uint64_t alone = row(implicant)[w] & alone_[w]; alone != 0)
            return w * 64 + static_cast<std::size_t>(std::countr_zero(alone));
    return SIZE_MAX;  // an irredundant cover has none such
}

std::uint8_t MultipliedOrder::key_byte(std::size_t minterm, std::size_t implicant) const
{
    const auto number = static_cast<std::uint8_t>(implicant);
    return smaller_first_at(minterm, minterms_ - 1) ? number : static_cast<std::uint8_t>(255 - number);
}

// Walks the derivation backwards: the implicant added last is the one whose first minterm
// covered by it alone comes latest; without it the rest covers every earlier minterm.
void MultipliedOrder::add(const ImplicantRow& cover)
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
    added_.clear();
    while (!left.empty()) {
        const std::size_t last = static_cast<std::size_t>(
            std::max_element(first_alone.begin(), first_alone.end()) - first_alone.begin());
        const std::size_t implicant = left[last];
        added_.push_back(key_byte(first_alone[last], implicant));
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
    starts_.push_back(keys_.size());
    keys_.insert(keys_.end(), added_.rbegin(), added_.rend());
}

// Replays the derivation: each implicant is added at the first minterm left uncovered.
MultipliedOrder::Key MultipliedOrder::key(std::size_t cover) const
{
    const std::size_t end = cover + 1 < starts_.size() ? starts_[cover + 1] : keys_.size();
    return Key(keys_.data() + starts_[cover], keys_.data() + end);
}

ImplicantRow MultipliedOrder::cover_of(Key key) const
{
    ImplicantRow cover{};
    std::vector<std::uint64_t> covered(minterm_words_, 0);
    std::size_t minterm = 0;
    for (std::uint8_t byte : key) {
        const std::size_t implicant = smaller_first_at(minterm, minterms_ - 1) ? byte : 255u - byte;
        cover[implicant / 64] |= std::uint64_t{1} << (implicant % 64);
        for (std::size_t w = 0; w < minterm_words_; ++w)
            covered[w] |= row(implicant)[w];
        while (minterm < minterms_ && (covered[minterm / 64] >> (minterm % 64) & 1u) != 0)
            ++minterm;
    }
    return cover;
}

void MultipliedOrder::for_each_in_order(const std::function<void(const ImplicantRow&)>& f) const
{
    std::vector<std::uint32_t> sorted(size());
    std::iota(sorted.begin(), sorted.end(), std::uint32_t{0});
    std::sort(sorted.begin(), sorted.end(), [&](std::uint32_t a, std::uint32_t b) {
        const Key ka = key(a);
        const Key kb = key(b);
        return std::lexicographical_compare(ka.begin(), ka.end(), kb.begin(), kb.end());
    });
    for (std::uint32_t c : sorted)
        f(cover_of(key(c)));
}

void order_as_multiplied(std::vector<ImplicantRow>& covers, const ChartSums& sums)
{
    MultipliedOrder order(sums);
    for (const ImplicantRow& cover : covers)
        order.add(cover);
    covers.clear();
    order.for_each_in_order([&covers](const ImplicantRow& cover) { covers.push_back(cover); });
}

}  // namespace vrx
