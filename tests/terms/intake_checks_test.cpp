#include "terms/intake_checks.h"

#include <gtest/gtest.h>

#include <string>

#include "terms/completeness.h"

namespace vrx {
namespace {

constexpr std::string_view conflict_text =
    "This input term has at least one minterm in common with another input term which has a conflicting output";

TEST(IntakeMessage, TextsAreExact)
{
    EXPECT_EQ(intake_message(IntakeCheck::Duplicate), "Duplicate term");
    EXPECT_EQ(intake_message(IntakeCheck::Conflict), conflict_text);
    EXPECT_TRUE(intake_message(IntakeCheck::Accepted).empty());
}

struct DuplicateCase {
    int n;
    std::uint32_t first;
    std::uint32_t second;
    IntakeCheck second_check;
};

class DuplicateMinterm : public ::testing::TestWithParam<DuplicateCase> {};

TEST_P(DuplicateMinterm, SecondEntryOfTheSameMintermIsADuplicate)
{
    const DuplicateCase& c = GetParam();
    DuplicateTable table;
    EXPECT_EQ(check_duplicate_minterm(table, c.first, c.n), IntakeCheck::Accepted);
    EXPECT_EQ(check_duplicate_minterm(table, c.second, c.n), c.second_check);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, DuplicateMinterm,
    ::testing::Values(DuplicateCase{3, 5, 5, IntakeCheck::Duplicate}, DuplicateCase{3, 5, 4, IntakeCheck::Accepted},
                      DuplicateCase{12, 4095, 4095, IntakeCheck::Duplicate},
                      DuplicateCase{12, 0, 4095, IntakeCheck::Accepted},
                      // 13..15 variables share cells: v and v + 4096 sit in one cell, different bits.
                      DuplicateCase{13, 5, 5 + 4096, IntakeCheck::Accepted},
                      DuplicateCase{13, 5 + 4096, 5 + 4096, IntakeCheck::Duplicate},
                      DuplicateCase{15, 7 * 4096 + 5, 5, IntakeCheck::Accepted},
                      DuplicateCase{15, 32767, 32767, IntakeCheck::Duplicate},
                      // 16 variables and more are not checked.
                      DuplicateCase{16, 5, 5, IntakeCheck::Accepted},
                      DuplicateCase{32, 0xFFFFFFFFU, 0xFFFFFFFFU, IntakeCheck::Accepted}));

TEST(DuplicateTable, ClearForgetsAndSixteenVariablesCanBeMarked)
{
    DuplicateTable table;
    EXPECT_TRUE(table.mark(9, 4));
    table.clear();
    EXPECT_TRUE(table.mark(9, 4));
    EXPECT_FALSE(table.mark(9, 4));

    // Completion marks up to 16 variables in the bit-packed cells.
    EXPECT_TRUE(table.mark(65535, 16));
    EXPECT_TRUE(table.marked(65535, 16));
    EXPECT_FALSE(table.marked(4095, 16));
    EXPECT_FALSE(table.marked(0, 17));
}

ChartTerm term(const char* text) { return *parse_term(text, 3); }

struct ConflictCase {
    TermListKind existing_list;
    const char* existing;
    TermListKind new_list;
    const char* incoming;
    IntakeCheck expected;
};

class ConflictCheck : public ::testing::TestWithParam<ConflictCase> {};

TEST_P(ConflictCheck, NewTermIsCheckedAgainstTheOtherTwoLists)
{
    const ConflictCase& c = GetParam();
    iArray lists(2);
    lists.list(1, c.existing_list).enter(term(c.existing));
    EXPECT_EQ(check_conflict(lists, 1, c.new_list, term(c.incoming)), c.expected);
    EXPECT_EQ(check_conflict(lists, 0, c.new_list, term(c.incoming)), IntakeCheck::Accepted);  // other function
}

using K = TermListKind;
INSTANTIATE_TEST_SUITE_P(
    Lists, ConflictCheck,
    ::testing::Values(ConflictCase{K::Zero, "1-0", K::One, "110", IntakeCheck::Conflict},
                      ConflictCase{K::DontCare, "1-0", K::One, "--0", IntakeCheck::Conflict},
                      ConflictCase{K::One, "1-0", K::Zero, "1--", IntakeCheck::Conflict},
                      ConflictCase{K::DontCare, "0--", K::Zero, "00-", IntakeCheck::Conflict},
                      ConflictCase{K::One, "1-0", K::DontCare, "1-0", IntakeCheck::Conflict},
                      ConflictCase{K::Zero, "111", K::DontCare, "---", IntakeCheck::Conflict},
                      ConflictCase{K::One, "1-0", K::DontCare, "0--", IntakeCheck::Accepted},
                      ConflictCase{K::Zero, "1-0", K::One, "1-1", IntakeCheck::Accepted},
                      // Terms of the same list may overlap.
                      ConflictCase{K::One, "1-0", K::One, "110", IntakeCheck::Accepted}));

TEST(EqualTermCheck, ComparesDataAndMaskAcrossAllThreeLists)
{
    iArray lists(1);
    lists.list(0, TermListKind::DontCare).enter(ChartTerm{0b110, 0b101, 3, 2});
    EXPECT_EQ(check_equal_term(lists, 0, term("1-0")), IntakeCheck::Duplicate);
    EXPECT_EQ(check_equal_term(lists, 0, term("110")), IntakeCheck::Accepted);
    EXPECT_EQ(check_equal_term(lists, 0, term("1--")), IntakeCheck::Accepted);
}

TEST(Completeness, ThreeVariablesNeedEveryMintermInSomeList)
{
    iArray lists(1);
    for (std::uint32_t v : {0U, 1U, 2U})
        lists.list(0, TermListKind::One).enter(minterm(v, 3));
    lists.list(0, TermListKind::Zero).enter(term("-11"));  // 3, 7
    lists.list(0, TermListKind::DontCare).enter(term("10-"));  // 4, 5
    EXPECT_FALSE(lists_cover_all_minterms(lists, 0, 3));  // 6 missing
    lists.list(0, TermListKind::DontCare).enter(minterm(6, 3));
    EXPECT_TRUE(lists_cover_all_minterms(lists, 0, 3));
    EXPECT_FALSE(lists_cover_all_minterms(iArray(1), 0, 3));
}

TEST(Completeness, ThirtyTwoVariablesWithOneMintermMissing)
{
    // Cube i has variables 1 .. i-1 at 1 and variable i at 0: together everything but 1...1.
    iArray lists(1);
    for (int i = 0; i < 32; ++i) {
        std::string text(32, '-');
        std::fill_n(text.begin(), i, '1');
        text[static_cast<std::size_t>(i)] = '0';
        const TermListKind kind = i % 2 == 0 ? TermListKind::One : TermListKind::Zero;
        lists.list(0, kind).enter(*parse_term(text, 32));
    }
    EXPECT_FALSE(lists_cover_all_minterms(lists, 0, 32));
    lists.list(0, TermListKind::DontCare).enter(minterm(0xFFFFFFFEU, 32));
    EXPECT_FALSE(lists_cover_all_minterms(lists, 0, 32));
    lists.list(0, TermListKind::DontCare).enter(minterm(0xFFFFFFFFU, 32));
    EXPECT_TRUE(lists_cover_all_minterms(lists, 0, 32));

    iArray halves(1);
    halves.list(0, TermListKind::One).enter(*parse_term("1" + std::string(31, '-'), 32));
    halves.list(0, TermListKind::Zero).enter(*parse_term("0" + std::string(31, '-'), 32));
    EXPECT_TRUE(lists_cover_all_minterms(halves, 0, 32));
}

}  // namespace
}  // namespace vrx
