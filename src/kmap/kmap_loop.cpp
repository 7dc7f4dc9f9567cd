/*
 * Builds loops from terms, decides whether cells form a loop, and assigns drawing levels.
 * merge_to_cube reduces minterms to one term, and loop_of_term expands a term into a grid plus
 * mask and data. The grid answers questions about cells and the mask and data those about terms,
 * so the two must describe the same cube. A grid can be read back only with the layout that filled
 * it.
 */
#include "kmap/kmap_loop.h"

#include "terms/bits.h"

namespace vrx {

bool CKMapLoop::shares_cell(const CKMapLoop& other) const
{
    for (std::size_t i = 0; i < grid.size(); ++i)
        if (grid[i] != 0 && other.grid[i] != 0)
            return true;
    return false;
}

bool CKMapLoop::matches(const ChartTerm& term) const
{
    return term.mask == mask && ((term.data ^ data) & mask) == 0;
}

std::vector<int> loop_minterms(const CKMapLoop& loop, const KMapLayout& layout)
{
    std::vector<int> minterms;
    for (int m = 0; m < layout.cell_count(); ++m)
        if (loop.contains(layout.place(m)))
            minterms.push_back(m);
    return minterms;
}

CKMapLoop loop_of_term(const ChartTerm& term, const KMapLayout& layout)
{
    CKMapLoop loop;
    const int n = layout.variables();
    for (int m = 0; m < layout.cell_count(); ++m)
        if (term_contains(term, minterm(static_cast<std::uint32_t>(m), n)))
            loop.grid[static_cast<std::size_t>(grid_index(layout.place(m)))] = 1;
    loop.mask = static_cast<std::uint8_t>(term.mask & full_mask(n));
    // Positions without a literal are stored as 1, so equal terms give equal data whatever they
    // held there.
    loop.data = static_cast<std::uint8_t>((term.data | ~term.mask) & full_mask(n));
    return loop;
}

namespace {

// Two terms of one shape that differ in a single literal merge into their consensus.
std::optional<ChartTerm> merged(const ChartTerm& a, const ChartTerm& b)
{
    // Consensus alone would also join terms of different shape: AB and A'C give BC, which is not
    // their union.
    if (a.mask != b.mask)
        return std::nullopt;
    return term_consensus(a, b);
}

}  // namespace

std::optional<ChartTerm> merge_to_cube(const std::vector<int>& minterms, int n)
{
    std::vector<ChartTerm> terms;
    for (int m : minterms)
        terms.push_back(minterm(static_cast<std::uint32_t>(m), n));
    // Minterms 0, 1, 2, 3 merge as 0 with 1, 2 with 3, then the two pairs; 0 and 3 alone differ in
    // two literals and stay apart.
    std::size_t i = 1;
    while (i < terms.size()) {
        bool merged_one = false;
        for (std::size_t j = 0; j < i; ++j) {
            if (auto term = merged(terms[j], terms[i])) {
                terms[j] = *term;
                terms.erase(terms.begin() + static_cast<std::ptrdiff_t>(i));
                merged_one = true;
                break;
            }
        }
        i = merged_one ? 1 : i + 1;
    }
    // Empty input also ends here without a term.
    if (terms.size() != 1)
        return std::nullopt;
    return terms.front();
}

void assign_levels(std::vector<CKMapLoop>& loops)
{
    for (std::size_t i = 0; i < loops.size(); ++i) {
        unsigned used = 0;
        for (std::size_t j = 0; j < i; ++j)
            if (loops[j].shares_cell(loops[i]))
                used |= 1u << loops[j].level;
        int level = 0;
        // If levels 0 and 2 are used, the loop gets 1. Once 0 to 3 are used it gets 4, even when
        // an overlapping loop has that level already.
        while (level < kMaxLoopLevel && (used >> level & 1u) != 0)
            ++level;
        loops[i].level = static_cast<std::uint8_t>(level);
    }
}

}  // namespace vrx
