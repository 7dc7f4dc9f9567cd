#include "terms/chart_term.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "terms/bits.h"
#include "terms/term_list.h"

namespace vrx {
namespace {

ChartTerm term(const char* text, int n)
{
    const auto t = parse_term(text, n);
    EXPECT_TRUE(t.has_value()) << text;
    return t.value_or(ChartTerm{});
}

TEST(Bits, FullMaskCoversTheLowBitsWithoutShiftingBy32)
{
    EXPECT_EQ(full_mask(0), 0U);
    EXPECT_EQ(full_mask(1), 1U);
    EXPECT_EQ(full_mask(12), 0xFFFU);
    EXPECT_EQ(full_mask(31), 0x7FFFFFFFU);
    EXPECT_EQ(full_mask(32), 0xFFFFFFFFU);
}

TEST(Bits, IndexOfLargestTakesTheFirstMaximum)
{
    const std::array<std::uint8_t, 5> counts{3, 7, 2, 7, 1};
    EXPECT_EQ(index_of_largest(counts), 1);
    EXPECT_EQ(index_of_largest(std::span<const std::uint8_t>{}), -1);
    EXPECT_EQ(popcount(0xF0F0F0F0U), 16);
}

struct ParseCase {
    const char* text;
    int n;
    std::uint32_t data;
    std::uint32_t mask;
};

class ParseTerm : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseTerm, ReadsOnePositionPerVariableFirstVariableHighest)
{
    const ParseCase& c = GetParam();
    const auto t = parse_term(c.text, c.n);
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(t->data, c.data);
    EXPECT_EQ(t->mask, c.mask);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ParseTerm,
    ::testing::Values(ParseCase{"1-0", 3, 0b110, 0b101}, ParseCase{"12x", 3, 0b111, 0b100},
                      ParseCase{"X01", 3, 0b101, 0b011}, ParseCase{"1 - 0", 3, 0b110, 0b101},
                      ParseCase{"0", 1, 0, 1},
                      ParseCase{"--------------------------------", 32, 0xFFFFFFFFU, 0},
                      ParseCase{"10000000000000000000000000000001", 32, 0x80000001U, 0xFFFFFFFFU}));

TEST(ParseTerm, RefusesATextWithTheWrongNumberOfPositions)
{
    EXPECT_FALSE(parse_term("10", 3).has_value());
    EXPECT_FALSE(parse_term("1010", 3).has_value());
    EXPECT_FALSE(parse_term("1 0", 3).has_value());  // a blank uses up no position
    EXPECT_FALSE(parse_term(std::string(33, '1'), 32).has_value());
    EXPECT_FALSE(parse_term("", 0).has_value());
}

TEST(TermText, WritesLiteralsDontCaresAndVoids)
{
    EXPECT_EQ(term_text(term("1-0", 3), 3), "1-0");
    EXPECT_EQ(term_text(ChartTerm{0b100, 0b100}, 3), "1..");
    EXPECT_EQ(term_text(ChartTerm{0xFFFFFFFFU, 0}, 32), std::string(32, '-'));
}

TEST(ChartTerm, EqualityIgnoresIndexAndCost)
{
    EXPECT_EQ((ChartTerm{0b110, 0b101, 1, 2}), (ChartTerm{0b110, 0b101, 7, 0}));
    EXPECT_NE((ChartTerm{0b110, 0b101}), (ChartTerm{0b111, 0b101}));
}

struct PairCase {
    const char* a;
    const char* b;
    bool a_contains_b;
    bool intersect;
    const char* consensus;  // nullptr: none
};

class TermPair : public ::testing::TestWithParam<PairCase> {};

TEST_P(TermPair, ContainmentIntersectionAndConsensus)
{
    const PairCase& c = GetParam();
    const int n = static_cast<int>(std::string(c.a).size());
    const ChartTerm a = term(c.a, n);
    const ChartTerm b = term(c.b, n);
    EXPECT_EQ(term_contains(a, b), c.a_contains_b);
    EXPECT_EQ(term_intersects(a, b), c.intersect);
    EXPECT_EQ(term_intersects(b, a), c.intersect);
    const auto consensus = term_consensus(a, b);
    if (c.consensus == nullptr) {
        EXPECT_FALSE(consensus.has_value());
    } else {
        ASSERT_TRUE(consensus.has_value());
        EXPECT_EQ(term_text(*consensus, n), c.consensus);
        EXPECT_EQ(term_consensus(b, a), consensus);
    }
}

INSTANTIATE_TEST_SUITE_P(Pairs, TermPair,
                         ::testing::Values(PairCase{"1-0", "1-1", false, false, "1--"},
                                           PairCase{"10", "01", false, false, nullptr},
                                           PairCase{"1-", "0-", false, false, "--"},
                                           PairCase{"1--", "1-0", true, true, nullptr},
                                           PairCase{"1-0", "1--", false, true, nullptr},
                                           PairCase{"---", "010", true, true, nullptr},
                                           PairCase{"1-0", "-01", false, false, "10-"},
                                           PairCase{"11-", "0-1", false, false, "-11"}));

TEST(ChartTerm, UniversalTermAt32VariablesContainsEverything)
{
    const ChartTerm universal = term(std::string(32, '-').c_str(), 32);
    EXPECT_EQ(universal.data, 0xFFFFFFFFU);
    EXPECT_EQ(universal.mask, 0U);
    EXPECT_TRUE(term_contains(universal, minterm(0xDEADBEEFU, 32)));
    EXPECT_EQ(minterm(0xDEADBEEFU, 32).mask, 0xFFFFFFFFU);
}

TEST(ChartTerm, CostCountsLiteralsOnlyFromTwoUp)
{
    struct Case {
        const char* text;
        int literals;
        int cost;
    };
    const Case cases[] = {{"---", 0, 0}, {"1--", 1, 0}, {"1-0", 2, 2}, {"110", 3, 3}};
    for (const Case& c : cases) {
        EXPECT_EQ(literal_count(term(c.text, 3), 3), c.literals) << c.text;
        EXPECT_EQ(term_cost(term(c.text, 3), 3), c.cost) << c.text;
    }
    EXPECT_EQ(term_cost(minterm(0, 32), 32), 32);

    TermList list;
    list.enter(term("110", 3));
    list.enter(term("1--", 3));
    list.enter(ChartTerm{0b111, 0b011, 0, 99});
    recompute_costs(list, 3);
    std::vector<int> costs;
    for (const ChartTerm& t : list)
        costs.push_back(t.cost);
    EXPECT_EQ(costs, (std::vector<int>{2, 0, 3}));
}

}  // namespace
}  // namespace vrx
