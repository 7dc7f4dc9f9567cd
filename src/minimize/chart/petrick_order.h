#pragma once
// The order in which multiplying out the product of sums lists its products, found from the
// products themselves.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "minimize/chart/petrick_search.h"

namespace vrx {

using ChartSums = std::vector<std::vector<std::size_t>>;  // [m]: the implicants covering minterm m

// Whether, among the products of one product of the list before minterm `minterm` that each add
// an implicant for it, the one adding the smaller implicant number ends nearer the front of the
// final list (whose last minterm is `last`).
bool smaller_first_at(std::size_t minterm, std::size_t last);

// Irredundant covers, collected and then given in the order of the final product list. Each
// is kept as its sort key: one byte per implicant, in the order the multiplication adds them,
// so that comparing two keys byte by byte gives the order of the list.
class MultipliedOrder {
public:
    explicit MultipliedOrder(const ChartSums& sums);

    void add(const ImplicantRow& cover);
    std::size_t size() const { return starts_.size(); }
    // Calls `f` with every cover added, in list order.
    void for_each_in_order(const std::function<void(const ImplicantRow&)>& f) const;

private:
    using Key = std::span<const std::uint8_t>;

    const std::uint64_t* row(std::size_t implicant) const { return &covered_[implicant * minterm_words_]; }
    template <typename F>
    void for_each_minterm(std::size_t implicant, F&& f) const;
    std::size_t first_alone_minterm(std::size_t implicant) const;
    std::uint8_t key_byte(std::size_t minterm, std::size_t implicant) const;
    Key key(std::size_t cover) const;
    ImplicantRow cover_of(Key key) const;

    std::size_t minterms_;
    std::size_t minterm_words_;
    std::vector<std::uint64_t> covered_;  // per implicant: minterm bit row
    std::vector<std::uint8_t> keys_;       // the keys of the covers, one after the other
    std::vector<std::size_t> starts_;      // where each key begins
    // Scratch of add().
    std::vector<std::uint32_t> covering_;  // per minterm: implicants of the cover left on it
    std::vector<std::uint64_t> alone_;     // minterms that one implicant left covers
    std::vector<std::size_t> left_;
    std::vector<std::size_t> first_alone_;
    std::vector<std::uint8_t> added_;
};

// Sorts irredundant covers of the sums into the order of the product list that the
// multiplication with absorption leaves after the last minterm.
void order_as_multiplied(std::vector<ImplicantRow>& covers, const ChartSums& sums);

}  // namespace vrx
