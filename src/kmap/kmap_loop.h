#pragma once
// A loop drawn on a Karnaugh map, and the test that decides whether a set of cells is one.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "kmap/kmap_layout.h"
#include "terms/chart_term.h"

namespace vrx {

// Loops take the colours of this cycle in the order they are drawn.
struct LoopColour {
    std::uint8_t red, green, blue;
};
inline constexpr std::array<LoopColour, 6> kLoopColours{{
    {0, 0, 255}, {0, 255, 0}, {0, 143, 255}, {255, 0, 0}, {255, 0, 255}, {64, 64, 64}}};

inline constexpr int kMaxLoopLevel = 4;

struct CKMapLoop {
    std::array<std::uint8_t, kGridSize> grid{};  // 1 where a cell of the loop lies
    std::uint8_t level = 0;  // inset at which the loop is drawn
    std::uint8_t mask = 0;   // the loop's product term (ChartTerm meaning, n <= 5 variables)
    std::uint8_t data = 0;
    int colour = 0;          // index into kLoopColours; not stored

    bool contains(const CellPlace& place) const { return grid[static_cast<std::size_t>(grid_index(place))] != 0; }
    bool shares_cell(const CKMapLoop& other) const;
    bool same_cells(const CKMapLoop& other) const { return grid == other.grid; }
    ChartTerm term() const { return ChartTerm{data, mask, 0, 0}; }
    // Same mask and the same data on the mask.
    bool matches(const ChartTerm& term) const;

    friend bool operator==(const CKMapLoop&, const CKMapLoop&) = default;
};

// The loop's cells as minterm numbers, in increasing order.
std::vector<int> loop_minterms(const CKMapLoop& loop, const KMapLayout& layout);

// The loop over the minterms of a term.
CKMapLoop loop_of_term(const ChartTerm& term, const KMapLayout& layout);

// The cube test: the minterms (in increasing order) are merged pairwise as in a Quine-McCluskey
// step (equal masks, one differing literal), each term tried against every earlier one and
// the scan restarted after each merge. The single term left, or none when more remain.
std::optional<ChartTerm> merge_to_cube(const std::vector<int>& minterms, int n);

// Sets each loop's level: the smallest level that no earlier loop sharing a cell uses
// (at most kMaxLoopLevel).
void assign_levels(std::vector<CKMapLoop>& loops);

}  // namespace vrx
