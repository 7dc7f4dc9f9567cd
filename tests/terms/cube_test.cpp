#include "terms/cube.h"

#include <gtest/gtest.h>

#include "cube_test_support.h"
#include "terms/bits.h"

namespace vrx {
namespace {

using test::cube;
using test::single;

struct IntersectCase {
    const char* a_in;
    const char* a_out;
    const char* b_in;
    const char* b_out;
    const char* result;  // "inputs outputs", or nullptr when empty
};

class CubeIntersect : public ::testing::TestWithParam<IntersectCase> {};

TEST_P(CubeIntersect, CombinesPositionCodesAndOutputs)
{
    const IntersectCase& c = GetParam();
    const int n = static_cast<int>(std::string_view(c.a_in).size());
    const int m = static_cast<int>(std::string_view(c.a_out).size());
    Cube a = cube(c.a_in, c.a_out);
    const bool non_empty = cube_intersect(a, cube(c.b_in, c.b_out), n);
    if (c.result == nullptr) {
        EXPECT_FALSE(non_empty);
        EXPECT_EQ(a, Cube{});
    } else {
        EXPECT_TRUE(non_empty);
        EXPECT_EQ(cube_text(a, n, m), c.result);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CubeIntersect,
    ::testing::Values(IntersectCase{"1-0-", "11", "-100", "01", "1100 01"},
                      IntersectCase{"1---", "11", "----", "11", "1--- 11"},
                      IntersectCase{"1-0", "10", "1-0", "01", nullptr},  // disjoint outputs, same inputs
                      IntersectCase{"1-0", "11", "0--", "11", nullptr},
                      IntersectCase{"---", "1", "---", "1", "--- 1"}));

TEST(CubeIntersect, SingleCubesAndThirtyTwoVariables)
{
    SingleCube a{0xFFFFFFFFU, 0x80000000U};  // first variable 1
    EXPECT_TRUE(cube_intersect(a, SingleCube{0xFFFFFFFFU, 0x00000001U}, 32));
    EXPECT_EQ(a, (SingleCube{0xFFFFFFFFU, 0x80000001U}));
    EXPECT_FALSE(cube_intersect(a, SingleCube{0x7FFFFFFFU, 0x80000000U}, 32));
    EXPECT_EQ(a, SingleCube{});
}

TEST(CubeContains, InputsAndOutputsMustBothBeContained)
{
    EXPECT_TRUE(cube_contains(cube("1--", "11"), cube("1-0", "01"), 3));
    EXPECT_FALSE(cube_contains(cube("1--", "01"), cube("1-0", "11"), 3));
    EXPECT_FALSE(cube_contains(cube("1-0", "11"), cube("1--", "11"), 3));
    EXPECT_TRUE(cube_contains(cube("1-0", "11"), cube("1-0", "11"), 3));
    EXPECT_FALSE(cube_strictly_contains(cube("1-0", "11"), cube("1-0", "11"), 3));
    EXPECT_TRUE(cube_strictly_contains(cube("1-0", "11"), cube("1-0", "10"), 3));
    EXPECT_TRUE(cube_contains(single("--"), single("01"), 2));
    EXPECT_FALSE(cube_strictly_contains(single("01"), single("01"), 2));
}

struct ConsensusCase {
    const char* a;
    const char* b;
    const char* result;  // nullptr: none
};

class CubeConsensus : public ::testing::TestWithParam<ConsensusCase> {};

TEST_P(CubeConsensus, ByTotalDistance)
{
    const ConsensusCase& c = GetParam();
    const Cover f = test::cover(3, 2, {c.a, c.b});
    const auto result = cube_consensus(f.cubes[0], f.cubes[1], 3);
    if (c.result == nullptr) {
        EXPECT_FALSE(result.has_value());
    } else {
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(cube_text(*result, 3, 2), c.result);
    }
}

INSTANTIATE_TEST_SUITE_P(Distances, CubeConsensus,
                         ::testing::Values(ConsensusCase{"1-0 11", "1-0 11", "1-0 11"},  // with itself
                                           ConsensusCase{"1-- 11", "-10 01", "110 01"},  // distance 0
                                           ConsensusCase{"1-0 11", "0-0 01", "--0 01"},  // inputs 1 apart
                                           ConsensusCase{"11- 11", "0-1 10", "-11 10"},
                                           ConsensusCase{"1-0 10", "1-- 01", "1-0 11"},  // outputs disjoint
                                           ConsensusCase{"1-0 10", "0-0 01", nullptr},   // both
                                           ConsensusCase{"10- 11", "01- 11", nullptr}));  // inputs 2 apart

TEST(Cube, FreeCountAndText)
{
    EXPECT_EQ(free_count(cube("1-0-", "1")), 3);
    EXPECT_EQ(free_count(cube("1010", "1")), 1);
    EXPECT_EQ(free_count(universal_cube(32, 1)), 33);
    EXPECT_EQ(free_count(universal_single_cube(5)), 6);
    EXPECT_EQ(cube_text(Cube{0b100, 0b100, 0b001}, 3, 3), "1.. 100");
}

TEST(OutputPart, FirstCharacterIsTheFirstFunction)
{
    const auto part = read_output_part("1-0x", 4);
    ASSERT_TRUE(part.has_value());
    EXPECT_EQ(part->ones, 0b0001U);
    EXPECT_EQ(part->dont_cares, 0b1010U);
    EXPECT_EQ(output_part_text(0b0001, 4), "1000");
    EXPECT_EQ(output_part_text(0x80000000U, 32), std::string(31, '0') + "1");
    EXPECT_FALSE(read_output_part("10", 3).has_value());
    EXPECT_FALSE(read_output_part("1001", 3).has_value());
}

}  // namespace
}  // namespace vrx
