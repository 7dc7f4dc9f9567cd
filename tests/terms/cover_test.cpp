#include "terms/cover.h"

#include <gtest/gtest.h>

#include "cube_test_support.h"

namespace vrx {
namespace {

using test::cover;
using test::texts;
using Texts = std::vector<std::string>;

TEST(CoverCofactor, KeepsNonConflictingCubesInReverseOrder)
{
    const Cover f = cover(3, 2, {"1-0 10", "0-1 01", "--1 11", "11- 01"});
    const Cover g = cover_cofactor(f, test::cube("1--", "10"));
    EXPECT_EQ(g.variables, 3);
    EXPECT_EQ(g.outputs, 2);
    EXPECT_EQ(texts(g), (Texts{"-1- 01", "--1 11", "--0 11"}));
}

TEST(CoverCofactor, SingleOutputForm)
{
    SingleCover f{{}, 3, 1};
    for (const char* text : {"1-0", "0-1", "--1", "11-"})
        f.cubes.push_back(test::single(text));
    const SingleCover g = cover_cofactor(f, test::single("1--"));
    ASSERT_EQ(g.cubes.size(), 3U);
    EXPECT_EQ(g.cubes[0], test::single("-1-"));
    EXPECT_EQ(g.cubes[1], test::single("--1"));
    EXPECT_EQ(g.cubes[2], test::single("--0"));
}

struct BinateCase {
    std::initializer_list<const char*> cubes;
    std::uint32_t expected;
};

TEST(SelectBinateVariable, MostLiteralsWinsTiesGoToTheLowestBit)
{
    const BinateCase cases[] = {
        {{"11- 1", "0-0 1"}, 0b100},                // ab + a'c': binate in a
        {{"11- 1", "1-1 1"}, 0},                    // ab + ac: unate
        {{"1-1 1", "0-0 1"}, 0b001},                // a and c tie: lowest bit
        {{"11- 1", "0-- 1", "1-0 1", "0-1 1"}, 0b100},  // a has four literals, c two
        {{}, 0},
    };
    for (const BinateCase& c : cases) {
        const Cover f = cover(3, 1, c.cubes);
        EXPECT_EQ(select_binate_variable(f), c.expected);
        SingleCover s{{}, 3, 1};
        for (const Cube& cube : f.cubes)
            s.cubes.push_back(SingleCube{cube.data, cube.mask});
        EXPECT_EQ(select_binate_variable(s), c.expected);
    }
}

TEST(CoverCost, CountsCubesLiteralsAndOutputBits)
{
    const Cover f = cover(3, 2, {"1-0 11", "--- 01", "110 10"});
    EXPECT_EQ(cover_cost(f), (CoverCost{3, 5, 4}));
    EXPECT_EQ(cover_cost(Cover{{}, 3, 2}), CoverCost{});
}

TEST(SplitOutputs, LowestBitStaysHigherBitsArePushedAtTheFront)
{
    Cover f = cover(3, 3, {"1-- 111", "0-- 010", "-1- 101", "--0 000"});
    split_outputs(f);
    EXPECT_EQ(texts(f), (Texts{"-1- 001", "1-- 001", "1-- 010", "1-- 100", "0-- 010", "-1- 100", "--0 000"}));
}

TEST(SelectOutput, CubesWithTheBitInReverseOrder)
{
    const Cover f = cover(3, 3, {"1-- 110", "0-- 010", "-1- 101"});
    EXPECT_EQ(texts(select_output(f, 1, OutputReset::ToBit)), (Texts{"0-- 010", "1-- 010"}));

    const Cover one = select_output(f, 1, OutputReset::ToOne);
    EXPECT_EQ(one.outputs, 1);
    EXPECT_EQ(texts(one), (Texts{"0-- 1", "1-- 1"}));

    const SingleCover s = select_output_single(f, 0);
    ASSERT_EQ(s.cubes.size(), 2U);
    EXPECT_EQ(s.cubes[0], test::single("-1-"));
    EXPECT_EQ(s.cubes[1], test::single("1--"));

    EXPECT_TRUE(select_output(f, 3, OutputReset::ToBit).cubes.empty());
}

TEST(CoverSurgery, MoveAppendPushAndRemoveKeepOrder)
{
    Cover f = cover(2, 1, {"00 1", "01 1", "10 1"});
    Cover g = cover(2, 1, {"11 1"});

    move_to_front(f, 1, g);
    EXPECT_EQ(texts(f), (Texts{"00 1", "10 1"}));
    EXPECT_EQ(texts(g), (Texts{"01 1", "11 1"}));

    const Cover copy = g;  // deep copy, same order
    push_front_copy(g, test::cube("--", "1"));
    EXPECT_EQ(texts(g), (Texts{"-- 1", "01 1", "11 1"}));
    EXPECT_EQ(texts(copy), (Texts{"01 1", "11 1"}));

    append_all(f, g);
    EXPECT_TRUE(g.cubes.empty());
    EXPECT_EQ(texts(f), (Texts{"00 1", "10 1", "-- 1", "01 1", "11 1"}));

    remove_cube(f, 2);
    EXPECT_EQ(texts(f), (Texts{"00 1", "10 1", "01 1", "11 1"}));
}

}  // namespace
}  // namespace vrx
