// The building blocks of Espresso against brute force: complement, smallest containing cube,
// tautology and the smallest blocking set.

#include <gtest/gtest.h>

#include <bit>
#include <random>

#include "minimize/espresso/blocking.h"
#include "minimize/espresso/complement.h"
#include "minimize/espresso/tautology.h"
#include "minimize/espresso/test_support.h"

namespace vrx {
namespace {

// Mask marks the positions that hold a literal and data gives its value. A free position leaves
// data at 1, and outputs are redrawn until the cube drives at least one function.
Cube random_cube(std::mt19937& rng, int n, int m)
{
    Cube c{full_mask(n), 0, 0};
    for (int i = 0; i < n; ++i) {
        const std::uint32_t bit = std::uint32_t{1} << i;
        const auto pick = rng() % 3;
        if (pick == 0)
            c.mask |= bit, c.data &= ~bit;
        else if (pick == 1)
            c.mask |= bit;
    }
    while (c.outputs == 0)
        c.outputs = static_cast<std::uint32_t>(rng()) & full_mask(m);
    return c;
}

Cover random_cover(std::mt19937& rng, int n, int m, int max_cubes)
{
    Cover f{{}, n, m};
    // The count runs from 0 to max_cubes inclusive, so empty covers are part of the tests.
    const int count = static_cast<int>(rng() % static_cast<unsigned>(max_cubes + 1));
    for (int i = 0; i < count; ++i)
        f.cubes.push_back(random_cube(rng, n, m));
    return f;
}

TEST(EspressoPartsTest, ComplementPerOutputIsExact)
{
    std::mt19937 rng(7);
    for (int trial = 0; trial < 200; ++trial) {
        const int n = 1 + static_cast<int>(rng() % 7);
        const int m = 1 + static_cast<int>(rng() % 3);
        const Cover f = random_cover(rng, n, m, 8);
        const Cover d = random_cover(rng, n, m, 3);
        const Cover r = complement_per_output(f, d);
        for (std::uint32_t p = 0; p < (std::uint32_t{1} << n); ++p) {
            const std::uint32_t on = test::outputs_at(f, p) | test::outputs_at(d, p);
            // At each point the complement must set exactly the outputs that neither f nor d sets.
            // With on = 01 and m = 2, r must give 10. Masking keeps the bits above m out of the
            // comparison.
            ASSERT_EQ(test::outputs_at(r, p), ~on & full_mask(m)) << "trial " << trial << " point " << p;
        }
    }
}

TEST(EspressoPartsTest, TautologyMatchesEnumeration)
{
    std::mt19937 rng(11);
    for (int trial = 0; trial < 400; ++trial) {
        const int n = 1 + static_cast<int>(rng() % 5);
        const int m = 1 + static_cast<int>(rng() % 3);
        const Cover f = random_cover(rng, n, m, 10);
        // The cover is a tautology only if every point has all m outputs set; one output missing
        // at one point is enough to make it false.
        bool all = true;
        for (std::uint32_t p = 0; p < (std::uint32_t{1} << n); ++p)
            all = all && test::outputs_at(f, p) == full_mask(m);
        EXPECT_EQ(is_cover_tautology(f.cubes, n, full_mask(m)), all) << "trial " << trial;
    }
}

TEST(EspressoPartsTest, MintermCountShortcutWorksForThirtyTwoVariables)
{
    // Two halves of the space over 32 variables, and one half alone.
    const Cube high{~0U, 1U << 31, 1};
    const Cube low{~0U & ~(1U << 31), 1U << 31, 1};
    EXPECT_TRUE(is_cover_tautology(std::vector<Cube>{high, low}, 32, 1));
    EXPECT_FALSE(is_cover_tautology(std::vector<Cube>{high}, 32, 1));
}

TEST(EspressoPartsTest, SmallestContainingCubeBoundsTheComplement)
{
    std::mt19937 rng(5);
    for (int trial = 0; trial < 300; ++trial) {
        const int n = 1 + static_cast<int>(rng() % 6);
        const int m = 1 + static_cast<int>(rng() % 3);
        const Cover f = random_cover(rng, n, m, 6);
        // The exact answer: the supercube of the uncovered points, and their outputs.
        std::uint32_t points_and = full_mask(n);
        std::uint32_t points_or = 0;
        std::uint32_t outputs = 0;
        for (std::uint32_t p = 0; p < (std::uint32_t{1} << n); ++p) {
            const std::uint32_t missing = ~test::outputs_at(f, p) & full_mask(m);
            if (missing != 0) {
                points_and &= p;
                points_or |= p;
                outputs |= missing;
            }
        }
        const std::optional<Cube> box = smallest_cube_containing_complement(f.cubes, n, full_mask(m));
        // A cover that leaves nothing uncovered has no containing cube, which is reported as an
        // empty optional, not as a cube without outputs.
        if (outputs == 0) {
            EXPECT_FALSE(box) << "trial " << trial;
            continue;
        }
        ASSERT_TRUE(box) << "trial " << trial;
        // A literal remains where all uncovered points agree: 1 in the AND, or 0 in the OR.
        // Uncovered points 001 and 011 give AND 001 and OR 011, so the literal bits are 101 and
        // the cube is 0-1.
        const std::uint32_t literals = (points_and | ~points_or) & full_mask(n);
        EXPECT_EQ(box->mask, literals) << "trial " << trial;
        // Data is compared only on literal positions, because its value on free positions has no
        // meaning for the cube.
        EXPECT_EQ(box->data & literals, points_and & literals) << "trial " << trial;
        EXPECT_EQ(box->outputs, outputs) << "trial " << trial;
    }
}

TEST(EspressoPartsTest, SmallestBlockingSetIsMinimal)
{
    std::mt19937 rng(3);
    for (int trial = 0; trial < 200; ++trial) {
        const int positions = 2 + static_cast<int>(rng() % 9);
        std::vector<std::uint64_t> rows;
        for (int i = 0, count = 1 + static_cast<int>(rng() % 8); i < count; ++i) {
            // A row of zeros could not be hit by any set, so it is drawn again. With at most 10
            // positions the search below tries no more than 1024 sets.
            std::uint64_t row = 0;
            while (row == 0)
                row = rng() & ((std::uint64_t{1} << positions) - 1);
            rows.push_back(row);
        }
        // The start value is always replaced, because the set of all positions hits every nonzero
        // row.
        int best = 64;
        for (std::uint64_t set = 0; set < (std::uint64_t{1} << positions); ++set)
            if (std::all_of(rows.begin(), rows.end(), [&](std::uint64_t r) { return (r & set) != 0; }))
                best = std::min(best, std::popcount(set));
        const std::uint64_t answer = smallest_blocking_set(rows);
        // Size and coverage are checked separately: the answer must be as small as the best set
        // found by enumeration, and it must also share a position with each row.
        EXPECT_EQ(std::popcount(answer), best) << "trial " << trial;
        for (std::uint64_t r : rows)
            EXPECT_NE(r & answer, 0U) << "trial " << trial;
        std::vector<std::uint64_t> reversed(rows.rbegin(), rows.rend());
        // Several sets can have the least size: row 11 alone is blocked by 01 or by 10. Comparing
        // the sets themselves requires ties to be settled independently of the row order.
        EXPECT_EQ(smallest_blocking_set(reversed), answer) << "the row order must not matter";
    }
}

}  // namespace
}  // namespace vrx
