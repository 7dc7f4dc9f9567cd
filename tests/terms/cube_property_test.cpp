// Cube and cover operations against brute-force sets of (minterm, output) pairs, on random
// cubes of up to 5 inputs and 3 outputs.

#include <gtest/gtest.h>

#include <bitset>
#include <random>

#include "terms/bits.h"
#include "terms/cover.h"
#include "terms/tautology.h"

namespace vrx {
namespace {

constexpr int max_n = 5;
constexpr int max_m = 3;
using Pairs = std::bitset<32 * max_m>;  // bit o * 32 + x: minterm x of output o

std::size_t pair_index(std::uint32_t x, int o) { return static_cast<std::size_t>(o) * 32 + x; }

bool input_holds(std::uint32_t data, std::uint32_t mask, std::uint32_t x, int n)
{
    const bool has_void = (~(data | mask) & full_mask(n)) != 0;
    return !has_void && ((x ^ data) & mask) == 0;
}

Pairs pairs_of(const Cube& c, int n, int m)
{
    Pairs p;
    for (std::uint32_t x = 0; x < (1U << n); ++x)
        if (input_holds(c.data, c.mask, x, n))
            for (int o = 0; o < m; ++o)
                if ((c.outputs >> o) & 1U)
                    p.set(pair_index(x, o));
    return p;
}

Pairs pairs_of(const Cover& f)
{
    Pairs p;
    for (const Cube& c : f.cubes)
        p |= pairs_of(c, f.variables, f.outputs);
    return p;
}

std::uint32_t minterms_of(const SingleCover& f)
{
    std::uint32_t set = 0;
    for (std::uint32_t x = 0; x < (1U << f.variables); ++x)
        for (const SingleCube& c : f.cubes)
            if (input_holds(c.data, c.mask, x, f.variables))
                set |= 1U << x;
    return set;
}

class CubeProperties : public ::testing::Test {
protected:
    std::mt19937 rng{20240611};

    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }

    // Positions are literal 0, literal 1 or don't care (void when allowed, rarely).
    Cube random_cube(int n, int m, bool allow_void = false, bool allow_no_outputs = false)
    {
        Cube c;
        for (int bit = 0; bit < n; ++bit) {
            const std::uint32_t b = 1U << bit;
            switch (pick(0, allow_void ? 19 : 17) % 20) {
            case 0: case 1: case 2: case 3: case 4: case 5: c.mask |= b; break;                 // literal 0
            case 6: case 7: case 8: case 9: case 10: case 11: c.data |= b; c.mask |= b; break;  // literal 1
            case 19: break;                                                                    // void
            default: c.data |= b; break;                                                       // don't care
            }
        }
        const std::uint32_t all = full_mask(m);
        do
            c.outputs = static_cast<std::uint32_t>(pick(0, static_cast<int>(all)));
        while (c.outputs == 0 && !allow_no_outputs);
        return c;
    }

    Cover random_cover(int n, int m, int max_cubes)
    {
        Cover f{{}, n, m};
        for (int i = pick(0, max_cubes); i > 0; --i)
            f.cubes.push_back(random_cube(n, m));
        return f;
    }
};

TEST_F(CubeProperties, IntersectIsTheSetIntersection)
{
    for (int trial = 0; trial < 3000; ++trial) {
        const int n = pick(1, max_n), m = pick(1, max_m);
        const Cube a = random_cube(n, m, true, true), b = random_cube(n, m, true, true);
        Cube meet = a;
        const bool non_empty = cube_intersect(meet, b, n);
        const Pairs expected = pairs_of(a, n, m) & pairs_of(b, n, m);
        ASSERT_EQ(pairs_of(meet, n, m), expected);
        ASSERT_EQ(non_empty, expected.any());
        if (!non_empty) {
            ASSERT_EQ(meet, Cube{});
        }
    }
}

TEST_F(CubeProperties, ContainsIsTheSubsetRelation)
{
    for (int trial = 0; trial < 3000; ++trial) {
        const int n = pick(1, max_n), m = pick(1, max_m);
        const Cube a = random_cube(n, m, true), b = random_cube(n, m);
        const Pairs pa = pairs_of(a, n, m), pb = pairs_of(b, n, m);
        ASSERT_EQ(cube_contains(a, b, n), (pb & ~pa).none());
    }
}

TEST_F(CubeProperties, ConsensusLiesInTheUnionAndHoldsTheIntersection)
{
    int found = 0;
    for (int trial = 0; trial < 3000; ++trial) {
        const int n = pick(1, max_n), m = pick(1, max_m);
        const Cube a = random_cube(n, m), b = random_cube(n, m);
        int distance = (a.outputs & b.outputs) == 0 ? 1 : 0;
        for (int bit = 0; bit < n; ++bit)
            if ((a.mask >> bit & 1U) && (b.mask >> bit & 1U) && ((a.data ^ b.data) >> bit & 1U))
                ++distance;
        const auto c = cube_consensus(a, b, n);
        ASSERT_EQ(c.has_value(), distance <= 1);
        if (!c)
            continue;
        ++found;
        const Pairs pa = pairs_of(a, n, m), pb = pairs_of(b, n, m), pc = pairs_of(*c, n, m);
        ASSERT_TRUE(pc.any());
        ASSERT_TRUE((pc & ~(pa | pb)).none());
        ASSERT_TRUE(((pa & pb) & ~pc).none());
    }
    EXPECT_GT(found, 300);
}

TEST_F(CubeProperties, CofactorFixesTheCubesLiterals)
{
    for (int trial = 0; trial < 1000; ++trial) {
        const int n = pick(1, max_n), m = pick(1, max_m);
        const Cover f = random_cover(n, m, 6);
        const Cube c = random_cube(n, m);
        const Cover g = cover_cofactor(f, c);
        SingleCover fs{{}, n, 1};
        for (const Cube& cube : f.cubes)
            fs.cubes.push_back(SingleCube{cube.data, cube.mask});
        const SingleCover gs = cover_cofactor(fs, SingleCube{c.data, c.mask});
        ASSERT_EQ(g.cubes.size(), gs.cubes.size());

        const Pairs pf = pairs_of(f), pg = pairs_of(g);
        const std::uint32_t mf = minterms_of(fs), mg = minterms_of(gs);
        for (std::uint32_t x = 0; x < (1U << n); ++x) {
            const std::uint32_t y = (x & ~c.mask) | (c.data & c.mask);  // x with c's literals
            ASSERT_EQ((mg >> x) & 1U, (mf >> y) & 1U);
            for (int o = 0; o < m; ++o) {
                if ((c.outputs >> o) & 1U) {
                    ASSERT_EQ(pg.test(pair_index(x, o)), pf.test(pair_index(y, o)));
                }
            }
        }
        for (const Cube& cube : g.cubes)
            ASSERT_EQ(cube.mask & c.mask, 0U);
    }
}

TEST_F(CubeProperties, TautologyAgreesWithEnumeration)
{
    int tautologies = 0;
    for (int trial = 0; trial < 3000; ++trial) {
        const int n = pick(1, max_n);
        SingleCover f{{}, n, 1};
        for (int i = pick(0, 10); i > 0; --i) {
            // Mostly large cubes, so that covers of everything are common.
            Cube c = random_cube(n, 1);
            c.mask &= static_cast<std::uint32_t>(pick(0, 31)) | static_cast<std::uint32_t>(pick(0, 31));
            c.data |= ~c.mask & full_mask(n);
            f.cubes.push_back(SingleCube{c.data, c.mask});
        }
        const bool expected = minterms_of(f) == full_mask(1 << n);
        tautologies += expected ? 1 : 0;
        ASSERT_EQ(is_tautology(f), expected);
    }
    EXPECT_GT(tautologies, 300);
    EXPECT_LT(tautologies, 2700);
}

TEST_F(CubeProperties, SplitAndSelectKeepTheSet)
{
    for (int trial = 0; trial < 1000; ++trial) {
        const int n = pick(1, max_n), m = pick(1, max_m);
        const Cover f = random_cover(n, m, 6);
        Cover split = f;
        split_outputs(split);
        ASSERT_EQ(pairs_of(split), pairs_of(f));
        for (const Cube& c : split.cubes)
            ASSERT_EQ(popcount(c.outputs), 1);

        const int k = pick(0, m - 1);
        Pairs only_k;
        for (std::uint32_t x = 0; x < 32; ++x)
            only_k.set(pair_index(x, k));
        ASSERT_EQ(pairs_of(select_output(f, k, OutputReset::ToBit)), pairs_of(f) & only_k);
    }
}

}  // namespace
}  // namespace vrx
