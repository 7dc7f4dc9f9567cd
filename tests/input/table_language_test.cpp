#include "input/table_language.h"

#include <gtest/gtest.h>

#include "input/input_lib.h"
#include "support/recording_intake.h"
#include "support/recording_row_intake.h"
#include "support/scripted_prompter.h"

namespace vrx {
namespace {

InputParams params(int variables, int functions, char input_format) {
    return InputParams{static_cast<std::uint8_t>(functions), static_cast<std::uint8_t>(variables), input_format, '0'};
}

TableSettings truth(char output_format = '1', char rest = '0') { return {TableKind::Truth, output_format, rest, 0}; }

struct RowCase {
    const char* body;
    int variables;
    int functions;
    char input_format;
    char output_format;
    const char* message;  // "" when the table is correct
};

class CheckTableSyntax : public ::testing::TestWithParam<RowCase> {};

TEST_P(CheckTableSyntax, ShowsExactlyTheExpectedMessage) {
    const RowCase& c = GetParam();
    test::ScriptedPrompter prompter;
    TableCheck result = check_table(split_lines(c.body), params(c.variables, c.functions, c.input_format),
                                    truth(c.output_format), TableMode::CheckSyntax, nullptr, prompter);
    EXPECT_EQ(result.result.ok, std::string(c.message).empty()) << c.body;
    EXPECT_EQ(prompter.only_text(), c.message) << c.body;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, CheckTableSyntax,
    ::testing::Values(
        // binary inputs and outputs, n = 2, m = 1
        RowCase{"01 1\n1- 0", 2, 1, '1', '1', ""}, RowCase{"011 1", 2, 1, '1', '1', "Input_term is too long!"},
        RowCase{"01", 2, 1, '1', '1', "A row with missing output_term!"},
        RowCase{"01   ", 2, 1, '1', '1', "A row with missing output_term!"},
        RowCase{"01 11", 2, 1, '1', '1', "output_term is too long!"},
        RowCase{"0 1", 2, 1, '1', '1', "Improper length of the Binary String!"},
        RowCase{"0x 1", 2, 1, '1', '1', "Non-binary character--Binary character required!"},
        RowCase{"01 x", 2, 1, '1', '1', "Non-binary character--Binary character required!"},
        RowCase{"01 - ignored text", 2, 1, '1', '1', ""}, RowCase{"\t01 \t 1", 2, 1, '1', '1', ""},
        RowCase{"01\t1", 2, 1, '4', '1', ""},  // automatic entry mode reads as binary
        // decimal inputs
        RowCase{"3 1", 2, 1, '0', '1', ""},
        RowCase{"4 1", 2, 1, '0', '1', "Input term or a number exceeds maximum value!"},
        RowCase{"12 1", 2, 1, '0', '1', "Input term or a number exceeds maximum value!"},
        RowCase{"123 1", 2, 1, '0', '1', "Input_term is too long!"},
        RowCase{"1- 1", 2, 1, '0', '1', "Number contains a dash!"},
        // hexadecimal and octal inputs, numeric outputs
        RowCase{"f 3", 4, 2, '2', '0', ""}, RowCase{"g 1", 4, 2, '2', '0', "Nonhexadecimal character!"},
        RowCase{"7 2", 3, 2, '3', '3', ""}, RowCase{"8 1", 3, 2, '3', '3', "Nonoctal character!"},
        RowCase{"1 4", 3, 2, '0', '0', "Input term or a number exceeds maximum value!"},
        RowCase{"1 a", 3, 2, '0', '2', "Input term or a number exceeds maximum value!"},
        // skipped lines and comments
        RowCase{"{header}\n\n   \n00 0 {zero}\n  {x} \n01 {one} 1\n", 2, 1, '1', '1', ""},
        RowCase{"00 0\n01 1 {open", 2, 1, '1', '1', "Unbalanced Comment Bracket."},
        RowCase{"00 0\n{a} 01 1 {b}\n10 1", 2, 1, '1', '1', ""}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(CheckTable, PutsTheCaretIntoTheFailingRow) {
    test::ScriptedPrompter prompter;
    TableCheck result = check_table(split_lines("{rows}\n00 0\n\n01  11"), params(2, 1, '1'), truth(),
                                    TableMode::CheckSyntax, nullptr, prompter);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.result.caret, (Caret{3, 4}));  // the output term of line 4
}

TEST(CheckTable, HandsEveryRowToAllFunctionsWithItsOutputs) {
    test::RecordingRowIntake intake;
    test::ScriptedPrompter prompter;
    ASSERT_TRUE(check_table(split_lines("0 10\n3 0-"), params(2, 2, '0'), truth('1', '2'), TableMode::Simplification,
                            &intake, prompter));
    EXPECT_EQ(intake.setup.document_kind, 3);
    EXPECT_EQ(intake.setup.functions, 2);
    EXPECT_EQ(intake.setup.variables, 2);
    EXPECT_EQ(intake.setup.format, '0');
    EXPECT_EQ(intake.setup.rest, '2');
    EXPECT_EQ(intake.setup.state_variables, 0);
    const std::vector<test::RecordingRowIntake::Row> expected{{"00", 0, "10", 0, true}, {"11", 3, "0-", 0, true}};
    EXPECT_EQ(intake.rows, expected);
}

TEST(CheckTable, GivesNumericOutputsAsBits) {
    test::RecordingRowIntake intake;
    test::ScriptedPrompter prompter;
    ASSERT_TRUE(check_table(split_lines("101 2\n0-1 3"), params(3, 2, '1'), truth('0'), TableMode::Simplification,
                            &intake, prompter));
    const std::vector<test::RecordingRowIntake::Row> expected{{"101", 0, "10", 2, false}, {"0-1", 0, "11", 3, false}};
    EXPECT_EQ(intake.rows, expected);
}

TEST(CheckTable, GivesPlaTablesTheirStateVariableColumns) {
    test::RecordingRowIntake intake;
    test::ScriptedPrompter prompter;
    const TableSettings pla{TableKind::Pla, '1', '2', 1};
    ASSERT_TRUE(check_table(split_lines("01  10\r\n1-  0-\r\n"), params(2, 2, '1'), pla, TableMode::Simplification,
                            &intake, prompter));
    EXPECT_EQ(intake.setup.document_kind, 4);
    EXPECT_EQ(intake.setup.state_variables, 1);
    EXPECT_EQ(intake.setup.rest, '2');
    EXPECT_EQ(intake.rows.size(), 2u);
}

TEST(CheckTable, GivesEspressoThePairsOfTexts) {
    test::RecordingEspressoIntake intake;
    test::ScriptedPrompter prompter;
    const TableSettings pla{TableKind::Pla, '1', '0', 0};
    ASSERT_TRUE(check_table(split_lines("1-0  10-\n011  011"), params(3, 3, '1'), pla, TableMode::Simplification,
                            &intake, prompter));
    const std::vector<std::pair<std::string, std::string>> expected{{"011", "011"}, {"1-0", "10-"}};
    EXPECT_EQ(intake.pairs, expected);

    // Numeric truth tables give the binary texts of their numbers.
    test::RecordingEspressoIntake numeric;
    ASSERT_TRUE(check_table(split_lines("5 1"), params(3, 1, '0'), truth('0'), TableMode::Simplification, &numeric,
                            prompter));
    EXPECT_EQ(numeric.pairs, (std::vector<std::pair<std::string, std::string>>{{"101", "1"}}));
}

TEST(CheckTable, StopsAtTheSimplifiersRefusal) {
    test::RecordingRowIntake intake;
    intake.refuse = {1};
    test::ScriptedPrompter prompter;
    TableCheck result = check_table(split_lines("00 1\n00 1\n11 1"), params(2, 1, '1'), truth(),
                                    TableMode::Simplification, &intake, prompter);
    EXPECT_FALSE(result);
    EXPECT_EQ(prompter.only_text(), "Duplicate term");
    EXPECT_EQ(intake.rows.size(), 2u);
    EXPECT_EQ(result.result.caret->line, 1);
}

TEST(CheckTable, FailsWhenTheSimplifierCannotStart) {
    test::RecordingRowIntake intake;
    intake.begin_result = false;
    test::ScriptedPrompter prompter;
    EXPECT_FALSE(check_table(split_lines("00 1"), params(2, 1, '1'), truth(), TableMode::Simplification, &intake,
                             prompter));
    EXPECT_TRUE(intake.rows.empty());
}

}  // namespace
}  // namespace vrx
