#include "minimize/chart/petrick_first.h"

#include <algorithm>
#include <bit>

namespace vrx {

namespace {

// The multiplication's products as a tree: a product grows, at the first minterm it leaves
// uncovered, by one implicant of that minterm, as long as every implicant in it still covers
// one of the minterms so far alone (otherwise a smaller product absorbs it). The final list
// holds the tree's covers of least cost in depth-first order, the children of a product taken
// in the order smaller_first_at gives for its minterm. The walk goes down only where a cover
// of least cost holding the product exists, and ends after the wanted number of covers.
class FirstCovers {
public:
    FirstCovers(const ChartSums& sums, const std::vector<std::uint32_t>& weights, const CoverSearch& search,
                std::uint32_t least, std::size_t wanted, StopFlag& stop)
        : sums_(sums), weights_(weights), search_(search), least_(least), wanted_(wanted), stop_(stop),
          words_(sums.size() / 64 + 1)
    {
        for (std::size_t m = 0; m < sums.size(); ++m)
            for (std::size_t i : sums[m]) {
                if (rows_.size() < (i + 1) * words_)
                    rows_.resize((i + 1) * words_, 0);
                rows_[i * words_ + m / 64] |= std::uint64_t{1} << (m % 64);
            }
    }

    std::optional<std::vector<ImplicantRow>> run()
    {
        Product start{{}, {}, std::vector<std::uint64_t>(words_, 0), std::vector<std::uint64_t>(words_, 0), 0};
        grow(start);
        if (stopped_)
            return std::nullopt;
        return std::move(found_);
    }

private:
    struct Product {
        ImplicantRow chosen;
        std::vector<std::size_t> members;  // the chosen implicants
        std::vector<std::uint64_t> covered;
        std::vector<std::uint64_t> once;  // covered by one member alone
        std::uint32_t cost;
    };

    const std::uint64_t* row(std::size_t implicant) const { return &rows_[implicant * words_]; }

    std::size_t first_uncovered(const Product& product) const
    {
        for (std::size_t w = 0; w < words_; ++w)
            if (product.covered[w] != ~std::uint64_t{0})
                return std::min(sums_.size(), w * 64 + static_cast<std::size_t>(std::countr_one(product.covered[w])));
        return sums_.size();
    }

    // Whether every member still covers one of the minterms before `minterm` alone once
    // `added` joins them.
    bool stays_irredundant(const Product& product, std::size_t added, std::size_t minterm) const
    {
        return std::all_of(product.members.begin(), product.members.end(), [&](std::size_t member) {
            for (std::size_t w = 0; w * 64 < minterm; ++w) {
                const std::uint64_t before = minterm - w * 64 >= 64 ? ~std::uint64_t{0}
                                                                    : (std::uint64_t{1} << (minterm - w * 64)) - 1;
                if ((row(member)[w] & product.once[w] & ~row(added)[w] & before) != 0)
                    return true;
            }
            return false;
        });
    }

    Product with(const Product& product, std::size_t implicant) const
    {
        Product grown = product;
        grown.chosen[implicant / 64] |= std::uint64_t{1} << (implicant % 64);
        grown.members.push_back(implicant);
        for (std::size_t w = 0; w < words_; ++w) {
            grown.once[w] = (product.once[w] & ~row(implicant)[w]) | (row(implicant)[w] & ~product.covered[w]);
            grown.covered[w] |= row(implicant)[w];
        }
        grown.cost += weights_[implicant];
        return grown;
    }

    // False once the walk is over: enough covers found, or a stop requested.
    bool grow(const Product& product)
    {
        const std::size_t minterm = first_uncovered(product);
        if (minterm == sums_.size()) {
            found_.push_back(product.chosen);
            return found_.size() < wanted_;
        }
        std::vector<std::size_t> children = sums_[minterm];
        std::sort(children.begin(), children.end());
        if (!smaller_first_at(minterm, sums_.size() - 1))
            std::reverse(children.begin(), children.end());
        for (std::size_t implicant : children) {
            if (product.cost + weights_[implicant] > least_ || !stays_irredundant(product, implicant, minterm))
                continue;
            const Product child = with(product, implicant);
            const std::optional<bool> reachable = search_.extends(child.chosen, least_, stop_);
            if (!reachable) {
                stopped_ = true;
                return false;
            }
            if (*reachable && !grow(child))
                return false;
        }
        return true;
    }

    const ChartSums& sums_;
    const std::vector<std::uint32_t>& weights_;
    const CoverSearch& search_;
    std::uint32_t least_;
    std::size_t wanted_;
    StopFlag& stop_;
    std::size_t words_;
    std::vector<std::uint64_t> rows_;  // per implicant: minterm bit row
    std::vector<ImplicantRow> found_;
    bool stopped_ = false;
};

}  // namespace

std::optional<std::vector<ImplicantRow>> first_covers_in_order(const ChartSums& sums,
                                                               const std::vector<std::uint32_t>& weights,
                                                               const CoverSearch& search, std::uint32_t least,
                                                               std::size_t wanted, StopFlag& stop)
{
    if (wanted == 0 || sums.empty())
        return std::vector<ImplicantRow>{};
    return FirstCovers(sums, weights, search, least, wanted, stop).run();
}

}  // namespace vrx
