/*
 * Draws loops on Karnaugh maps by selecting cells and checks what the map keeps: the loops with
 * their levels and colours, the kind of loop and the selection. An accepted candidate becomes a
 * loop and empties the selection, while a refused one shows a message and leaves the selection
 * standing. Drawing an existing loop again takes it away. Two tests go below the map, to
 * merge_to_cube, which turns a set of cells into a term, and to assign_levels.
 */
#include <gtest/gtest.h>

#include <bit>

#include "kmap/kmap_messages.h"
#include "kmap_test_support.h"
#include "support/scripted_prompter.h"

namespace vrx {
namespace {

using test::loop_cells;
using test::map_of;
using test::ScriptedPrompter;

TEST(KMapLoops, FourCornersMakeTheLoopBPrimeDPrime)
{
    ScriptedPrompter prompter;
    CKMap kmap = map_of("1X1.....1.1.....");
    // The cells 0000, 0010, 1000 and 1010 agree in B = 0 and D = 0, which leaves the term -0-0.
    loop_cells(kmap, {0, 2, 8, 10}, prompter);
    ASSERT_EQ(kmap.map().loops().size(), 1u);
    const CKMapLoop& loop = kmap.map().loops().front();
    EXPECT_TRUE(loop.matches(*parse_term("-0-0", 4)));
    EXPECT_EQ(kmap.map().loop_kind(), LoopKind::Ones);
    EXPECT_TRUE(kmap.map().selection().empty());
    EXPECT_EQ(test::equation_text({loop.term()}, 4, false), "F = B' D'.");
    EXPECT_TRUE(prompter.prompts.empty());
}

TEST(KMapLoops, DrawingALoopAgainRemovesIt)
{
    ScriptedPrompter prompter;
    CKMap kmap = map_of("11110000");
    loop_cells(kmap, {0, 1}, prompter);
    loop_cells(kmap, {0, 1, 2, 3}, prompter);
    ASSERT_EQ(kmap.map().loops().size(), 2u);
    EXPECT_EQ(kmap.map().loops()[0].level, 0);
    EXPECT_EQ(kmap.map().loops()[1].level, 1);  // shares cells with the first
    EXPECT_EQ(kmap.map().loops()[1].colour, 1);
    // This removes the first loop. The larger one then shares cells with no other, so its level
    // has to drop from 1 back to 0.
    loop_cells(kmap, {0, 1}, prompter);
    ASSERT_EQ(kmap.map().loops().size(), 1u);
    EXPECT_EQ(kmap.map().loops()[0].level, 0);
    loop_cells(kmap, {0, 1, 2, 3}, prompter);
    EXPECT_TRUE(kmap.map().loops().empty());
    // Once the last loop is gone the map is no longer tied to ones or zeros, and either may be
    // looped next.
    EXPECT_EQ(kmap.map().loop_kind(), LoopKind::None);
}

TEST(KMapLoops, RefusedCandidatesKeepTheSelection)
{
    struct Case {
        std::string map;
        std::vector<int> first_loop;  // drawn before, may be empty
        std::vector<int> cells;
        std::string_view message;
    };
    // In the last two cases an accepted loop has already fixed the kind, so a candidate that would
    // be fine on an empty map is refused.
    const Case cases[] = {
        {"11100000", {}, {0, 1, 2}, kmap_text::kNotALoop},         // three cells never make a loop
        {"10010000", {}, {0, 3}, kmap_text::kNotALoop},            // not adjacent
        {"10000000", {}, {0, 1}, kmap_text::kOneAndZeroInLoop},
        {"11000000", {0, 1}, {2, 3}, kmap_text::kOnlyOnesInLoop},
        {"00110000", {0, 1}, {2, 3}, kmap_text::kOnlyZerosInLoop},
    };
    for (const Case& c : cases) {
        ScriptedPrompter prompter;
        CKMap kmap = map_of(c.map);
        if (!c.first_loop.empty())
            loop_cells(kmap, c.first_loop, prompter);
        loop_cells(kmap, c.cells, prompter);
        // Just one message may have appeared, so drawing the first loop must have been silent.
        EXPECT_EQ(prompter.only_text(), c.message) << c.map;
        EXPECT_EQ(kmap.map().selection(), c.cells) << c.map;
        EXPECT_EQ(kmap.map().loops().size(), c.first_loop.empty() ? 0u : 1u) << c.map;
    }
}

TEST(KMapLoops, TheCubeTestAcceptsExactlyTheCubes)
{
    // Every set of cells of a 4-variable map: a loop exactly when the set is a cube.
    for (std::uint32_t set = 1; set < (1u << 16); ++set) {
        std::vector<int> minterms;
        for (int m = 0; m < 16; ++m)
            if ((set >> m & 1u) != 0)
                minterms.push_back(m);
        // The AND starts with all four bits set and the OR with none, so the first minterm
        // determines both.
        std::uint32_t all_and = 15, all_or = 0;
        for (int m : minterms) {
            all_and &= static_cast<std::uint32_t>(m);
            all_or |= static_cast<std::uint32_t>(m);
        }
        // Bits set in some minterms but not in all are the free variables. The set is a cube when
        // it holds all 2^k combinations of its k free bits. {1, 3} gives AND 1, OR 3 and one free
        // bit, so two cells suffice; {0, 3} has two free bits and would need four.
        const std::uint32_t free = all_or & ~all_and;
        const bool cube = minterms.size() == (std::size_t{1} << std::popcount(free));
        const std::optional<ChartTerm> term = merge_to_cube(minterms, 4);
        ASSERT_EQ(term.has_value(), cube) << set;
        if (cube) {
            // The mask marks the fixed variables: for {1, 3} it is 13, with data 1. Data is
            // compared under the mask because its bits at free variables carry no meaning here.
            EXPECT_EQ(term->mask, 15u & ~free) << set;
            EXPECT_EQ(term->data & term->mask, all_and & term->mask) << set;
        }
    }
}

TEST(KMapLoops, FiveVariableFormsLoopAcrossTheirSeams)
{
    ScriptedPrompter prompter;
    // Mirror Imaged: 0, 4, 16, 20 lie in the columns "000", "001", "101", "100" at both ends;
    // 4 and 20 in "001" and "101", mirror images across the centre line.
    CKMap mirror = map_of(std::string(32, '1'), MapForm::MirrorImaged);
    loop_cells(mirror, {0, 4, 16, 20}, prompter);
    loop_cells(mirror, {4, 20}, prompter);
    // The second loop lies wholly inside the first, yet it has different cells and must be added,
    // not taken as a repeat.
    EXPECT_EQ(mirror.map().loops().size(), 2u);
    // Diagonal: 5 and 21 share a square, one in each triangle.
    CKMap diagonal = map_of(std::string(32, '1'), MapForm::Diagonal);
    // 00101 and 10101 differ in the first variable alone, so the pair merges to -0101.
    loop_cells(diagonal, {5, 21}, prompter);
    ASSERT_EQ(diagonal.map().loops().size(), 1u);
    EXPECT_TRUE(diagonal.map().loops().front().matches(*parse_term("-0101", 5)));
    EXPECT_TRUE(prompter.prompts.empty());
}

TEST(KMapLoops, LevelsStayBelowFive)
{
    // All seven loops occupy the same grid position, so each needs a level above the one before,
    // until the limit holds the last ones at kMaxLoopLevel.
    std::vector<CKMapLoop> loops(7);
    for (CKMapLoop& loop : loops)
        loop.grid[0] = 1;
    assign_levels(loops);
    EXPECT_EQ(loops[0].level, 0);
    EXPECT_EQ(loops[3].level, 3);
    EXPECT_EQ(loops[6].level, kMaxLoopLevel);
}

}  // namespace
}  // namespace vrx
