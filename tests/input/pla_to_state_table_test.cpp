#include "input/pla_to_state_table.h"

#include <gtest/gtest.h>

#include "input/input_lib.h"
#include "input/names.h"
#include "support/scripted_prompter.h"

namespace vrx {
namespace {

const TableSettings kFromStateTable{TableKind::Pla, '1', '2', 1};

// The PLA table of a Mealy machine with states A (code 0) and B (code 1), one input, one
// output: A goes to A on 0 and to B on 1 (output 1); B stays on 0 and returns to A on 1.
const std::vector<std::string> kTwoStates = split_lines("00  00\r\n01  11\r\n10  10\r\n11  00\r\n");

CNames pla_names_of_machine() {
    CNames machine(1, 1, 1);
    NameList inputs, outputs;
    machine.pla_names(inputs, outputs, {"Q1"});
    CNames names(2, 2, 0);
    names.set_names(names_list::Variables, inputs);
    names.set_names(names_list::Functions, outputs);
    return names;
}

TEST(PlaToStateTable, WritesOneLinePerStateAndOneColumnPerRow) {
    test::ScriptedPrompter prompter;
    const InputParams params{2, 2, '1', '1'};
    auto table = convert_pla_to_state_table(kTwoStates, params, kFromStateTable, pla_names_of_machine(), prompter);
    ASSERT_TRUE(table) << prompter.only_text();
    EXPECT_TRUE(prompter.prompts.empty());

    const std::vector<std::string> lines{"S0\tS0\tS1\t-\t-\t0\t1\t-\t-", "S1\t-\t-\tS1\tS0\t-\t-\t0\t0"};
    EXPECT_EQ(table->lines, lines);
    EXPECT_EQ(table->body(), lines[0] + "\r\n" + lines[1]);
    const std::vector<TableHeading> headings{{0, 1}, {1, 1}, {0, 1}, {1, 1}};
    EXPECT_EQ(table->headings, headings);
    EXPECT_EQ(table->params, (InputParams{1, 1, '1', '1'}));
    EXPECT_EQ(table->machine_type, '0');
    EXPECT_EQ(table->name_length, 2);
    EXPECT_EQ(table->state_variable_names, NameList{"Q1"});
    EXPECT_EQ(table->input_names, NameList{"X1"});
    EXPECT_EQ(table->output_names, NameList{"Z1"});
}

TEST(PlaToStateTable, KeepsDontCareNextStatesAndSizesNamesToTheCodes) {
    // Two state variables and two inputs; the don't-care row a state table writes for '-'.
    const auto lines = split_lines("1101  11\n111-  --\n");
    const InputParams params{2, 4, '1', '1'};
    test::ScriptedPrompter prompter;
    auto table = convert_pla_to_state_table(lines, params, {TableKind::Pla, '1', '2', 2}, CNames(4, 2, 0), prompter);
    ASSERT_TRUE(table) << prompter.only_text();
    EXPECT_EQ(table->lines, std::vector<std::string>{"S3\tS3\t-"});
    const std::vector<TableHeading> headings{{0b01, 0b11}, {0b11, 0b10}};
    EXPECT_EQ(table->headings, headings);
    EXPECT_EQ(table->params, (InputParams{0, 2, '1', '1'}));
    EXPECT_EQ(table->output_names, NameList{});

    // Codes above the number of states: "S12" needs three characters.
    test::ScriptedPrompter quiet;
    auto wide = convert_pla_to_state_table(split_lines("11000  11001"), InputParams{5, 5, '1', '0'},
                                           {TableKind::Pla, '1', '2', 4}, CNames(5, 5, 0), quiet);
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->lines, std::vector<std::string>{"S12\tS12\t1"});
    EXPECT_EQ(wide->name_length, 3);
}

TEST(PlaToStateTable, GivesThreeCharacterNamesToMoreThanTenStates) {
    std::string body;
    for (int code = 0; code < 11; ++code) body += value_to_text(code, '1', 4) + "  " + value_to_text(code, '1', 4) + "\n";
    test::ScriptedPrompter prompter;
    auto table = convert_pla_to_state_table(split_lines(body), InputParams{4, 4, '1', '0'},
                                            {TableKind::Pla, '1', '2', 4}, CNames(4, 4, 0), prompter);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->lines.size(), 11u);
    EXPECT_EQ(table->name_length, 3);
}

TEST(PlaToStateTable, EndsWithTheMessageOfAFailingCheckOrStateCode) {
    const InputParams params{2, 2, '1', '1'};
    test::ScriptedPrompter bad_row;
    EXPECT_FALSE(convert_pla_to_state_table(split_lines("00  00\n01  1"), params, kFromStateTable,
                                            pla_names_of_machine(), bad_row));
    EXPECT_EQ(bad_row.only_text(), "Improper length of the Binary String!");

    test::ScriptedPrompter bad_state;
    EXPECT_FALSE(convert_pla_to_state_table(split_lines("-0  00"), params, kFromStateTable, pla_names_of_machine(),
                                            bad_state));
    EXPECT_EQ(bad_state.only_text(), "Number is zero!");
}

TEST(PlaToStateTable, AppliesOnlyToTablesWithTextAndStateVariables) {
    EXPECT_TRUE(can_convert_to_state_table(kTwoStates, kFromStateTable));
    EXPECT_FALSE(can_convert_to_state_table(kTwoStates, TableSettings{}));  // an ordinary truth table, k = 0
    EXPECT_FALSE(can_convert_to_state_table({""}, kFromStateTable));
}

}  // namespace
}  // namespace vrx
