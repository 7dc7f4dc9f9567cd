#include <gtest/gtest.h>

#include "sequential/table_text.h"
#include "support/scripted_prompter.h"
#include "table_fixture.h"

namespace vrx {
namespace {

using test::Machine;
using test::make_table;

constexpr Machine kMealy{};
constexpr Machine kMoore2{2, 1, 2, 2, true};
constexpr Machine kFourColumns{4, 2, 0, 2, false};

void put_caret(CState& table, std::size_t at) { table.selection = {at, at}; }
void caret_at_end(CState& table) { put_caret(table, table.text.size()); }

TEST(FormatTable, SeparatesFieldsBySingleTabsAfterASuccessfulCheck) {
    CState table = make_table("B B B 00\r\nA  B\t\tC 01  \r\nC C C 11", kMoore2);
    caret_at_end(table);
    test::ScriptedPrompter prompter;
    ASSERT_TRUE(table.CheckTable(nullptr, OutputLayout::Packed, check_command::Plain, prompter));
    EXPECT_EQ(table.text, "B\tB\tB\t00\r\nA\tB\tC\t01\r\nC\tC\tC\t11");
    EXPECT_TRUE(table.formatted);

    // A second check without edits does not format again.
    table.text = "B B B 00\r\nA B C 01\r\nC C C 11";
    ASSERT_TRUE(table.CheckTable(nullptr, OutputLayout::Packed, check_command::Plain, prompter));
    EXPECT_EQ(table.text, "B B B 00\r\nA B C 01\r\nC C C 11");
}

TEST(FormatTable, LeavesCommentsBlankLinesAndLeadingBlanksAsTyped) {
    CState table = make_table("{ title }\r\n   \r\n  A {go}  A \tA   0 1 {end}  \r\n", kMealy);
    caret_at_end(table);
    table.FormatTable();
    EXPECT_EQ(table.text, "{ title }\r\n   \r\n  A\t{go}  A\tA\t0\t1\t{end}\r\n");
}

TEST(AlignFirstLine, HoldsTheFirstLineAtTheHeaderWidthWhileTheCaretIsOnIt) {
    // Mealy, two columns, one output: tab stops 5 8 14 16 24 33, so seven fields.
    CState table = make_table("A\tB\tC\t0\t1\r\nB\tA\tA\t1\t1", kMealy);
    ASSERT_EQ(table.TabStops(), (std::vector<int>{5, 8, 14, 16, 24, 33}));
    put_caret(table, 1);
    table.AlignFirstLine();
    EXPECT_EQ(table.text, "A\tB\tC\t0\t1\t\t\r\nB\tA\tA\t1\t1");

    table.text = "A\tB\tC\t0\t1\tx\ty\tz\r\nB";
    table.AlignFirstLine();
    EXPECT_EQ(table.text, "A\tB\tC\t0\t1\tx\ty\r\nB") << "surplus characters are cut from its end";

    CState very_long = make_table(std::string(1100, 'A'), kMealy);
    very_long.AlignFirstLine();
    EXPECT_EQ(very_long.text, std::string(1100, 'A')) << "beyond the counted length a line is left alone";

    CState comment = make_table("A {x} B", kMealy);
    comment.AlignFirstLine();
    EXPECT_EQ(comment.text, "A {x} B") << "a line with a comment is left alone";
    CState elsewhere = make_table("A\tB\r\nC", kMealy);
    caret_at_end(elsewhere);
    elsewhere.AlignFirstLine();
    EXPECT_EQ(elsewhere.text, "A\tB\r\nC") << "so is the first line when the caret is elsewhere";
}

TEST(TableLayout, TabStopsFollowTheColumns) {
    CState moore = make_table("", kMoore2);
    EXPECT_EQ(moore.TabStops(), (std::vector<int>{5, 8, 14, 17, 25}));
    CState shown = make_table("", kMealy);
    shown.assignmentShown = true;
    shown.stateVarCount = 7;
    shown.params.assignmentOption = format_code::Binary;
    EXPECT_EQ(shown.TabStops(), (std::vector<int>{10, 15, 18, 24, 26, 34, 43}));
    shown.params.assignmentOption = format_code::Decimal;
    EXPECT_EQ(shown.TabStops(), (std::vector<int>{9, 14, 17, 23, 25, 33, 42}));
}

TEST(TableLayout, HeaderAndFooterPanes) {
    CState mealy = make_table("", kMealy);
    EXPECT_EQ(mealy.HeaderText(), "PS\tNS\t\tOUTPUTs*\tINPUT-VARs\t\r\n\r\n\t0\t1\t0\t1\tX1");
    EXPECT_EQ(mealy.FooterText(), "*  Z1");

    CState moore = make_table("", Machine{4, 2, 9, 2, true});
    moore.assignmentShown = true;
    EXPECT_EQ(moore.HeaderText(),
              "ASSIGN\tPS\tNS\t\t\t\tOUTPUTs*\t\tINPUT-VARs\t\r\n"
              "\r\n\t\t0\t0\t1\t1\t\t\tX1"
              "\r\n\t\t0\t1\t0\t1\t\t\tX2");

    CState entered = make_table("", Machine{2, 2, 0, 2, false});
    entered.headingValues = {0b01, 0b11};
    entered.headingMasks = {0b10, 0b11};  // "0-" and "11"
    EXPECT_EQ(entered.HeadingText(0), "0-");
    EXPECT_EQ(entered.HeaderText(), "PS\tNS\tINPUT-VARs\t\r\n\r\n\t0\t1\tX1\r\n\t-\t1\tX2");
}

TEST(TableKeys, TabAfterTheLastFieldOfARowStartsTheNextRow) {
    CState table = make_table("X\tX\tX\tX\tX\r\nA B C D E", kFourColumns);
    caret_at_end(table);
    EXPECT_TRUE(PressTab(table));
    EXPECT_EQ(table.text, "X\tX\tX\tX\tX\r\nA B C D E\t\r\n");
    EXPECT_EQ(table.selection.end, table.text.size());

    table.text = "X\tX\tX\tX\tX\r\nA B";
    caret_at_end(table);
    EXPECT_TRUE(PressTab(table));
    EXPECT_EQ(table.text, "X\tX\tX\tX\tX\r\nA B\t") << "inside a row Tab only inserts a tab";
    EXPECT_FALSE(table.formatted);

    put_caret(table, table.text.size());
    EXPECT_FALSE(PressTab(table)) << "behind the trailing tab the caret only moves to the end";
    EXPECT_EQ(table.text, "X\tX\tX\tX\tX\r\nA B\t");
}

TEST(TableKeys, TabOnTheFirstLineKeepsItAtTheHeaderWidth) {
    CState table = make_table("", kFourColumns);  // tab stops 5 8 11 14 26 35: seven fields
    EXPECT_TRUE(TypeText(table, "A"));
    EXPECT_EQ(table.text, "A\t\t\t\t\t\t");
    EXPECT_EQ(table.selection.end, 1u);
    PressTab(table);
    TypeText(table, "B");
    EXPECT_EQ(table.text, "A\tB\t\t\t\t\t");
    EXPECT_EQ(table.selection.end, 3u);
}

TEST(TableKeys, TabElsewhereSelectsTheNextFieldAndWraps) {
    CState table = make_table("{rows}\r\nA\tB\r\nC\tD", kMealy);
    put_caret(table, 0);
    auto selected = [&table] { return table.text.substr(table.selection.start, table.selection.end - table.selection.start); };
    PressTab(table);
    EXPECT_EQ(selected(), "A");
    PressTab(table);
    EXPECT_EQ(selected(), "B");
    PressTab(table);
    EXPECT_EQ(selected(), "C");
    PressTab(table);
    EXPECT_EQ(selected(), "D");
    table.selection = {table.text.size() - 1, table.text.size()};  // D selected: the last field
    table.text += "\t";  // not at the end of the text any more
    PressTab(table);
    EXPECT_EQ(selected(), "{rows}") << "after the last field Tab wraps to the first";
}

TEST(TableKeys, TabFromTheVeryBeginningSelectsTheSecondField) {
    CState table = make_table("A\tB\tB\t0\t1\t\t\r\nB\tA\tA\t1\t1", kMealy);
    put_caret(table, 0);
    PressTab(table);
    EXPECT_EQ(table.selection.start, 2u);
    EXPECT_EQ(table.selection.end, 3u);
}

TEST(TableKeys, TabWithTheCodeColumnSelectsTheNextCode) {
    CState table = make_table("00\tA A A 0 1\r\n01\tB B B 0 1\r\n", kMealy);
    table.assignmentShown = true;
    put_caret(table, 5);
    PressTab(table);
    EXPECT_EQ(table.selection.start, 14u);
    EXPECT_EQ(table.selection.end, 16u);
    PressTab(table);
    EXPECT_EQ(table.selection.start, 0u) << "after the last line the first line's code";
    EXPECT_EQ(table.selection.end, 2u);
}

TEST(TableKeys, OpenBraceDropsTrailingTabsFirst) {
    CState table = make_table("X\r\nA B\t\t", kMealy);
    caret_at_end(table);
    PressOpenBrace(table);
    EXPECT_EQ(table.text, "X\r\nA B{");
    table.text = "X\r\nA B\t";
    caret_at_end(table);
    PressOpenBrace(table);
    EXPECT_EQ(table.text, "X\r\nA B\t{");
}

TEST(TableKeys, BackspaceNeverJoinsRows) {
    CState table = make_table("{a}\r\nB", kMealy);
    test::ScriptedPrompter prompter;
    put_caret(table, 5);
    EXPECT_FALSE(PressBackspace(table, prompter));
    EXPECT_EQ(prompter.beeps, 1);
    EXPECT_EQ(table.text, "{a}\r\nB");
    put_caret(table, 6);
    EXPECT_TRUE(PressBackspace(table, prompter));
    EXPECT_EQ(table.text, "{a}\r\n");
    put_caret(table, 0);
    EXPECT_FALSE(PressBackspace(table, prompter));
    EXPECT_EQ(prompter.beeps, 2);
}

}  // namespace
}  // namespace vrx
