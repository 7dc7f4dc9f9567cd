#include <gtest/gtest.h>

#include "sequential/state_assignment.h"
#include "sequential/table_text.h"
#include "support/scripted_prompter.h"
#include "table_fixture.h"

namespace vrx {
namespace {

using test::Machine;
using test::make_table;
using test::ScriptedHost;

const char* kSixStates = "A A B 0 1\r\nB C D 0 1\r\nC E F 1 0\r\nD A B 1 1\r\nE C D 0 0\r\nF E F 1 1";
const char* kTwoStates = "A A B 1 0\r\nB B A 0 1";

std::string first_line(const CState& table) { return split_text(table.text).front(); }

TEST(AssignmentDialog, CountRangeAndTheDefaultRoutine) {
    CState table = make_table(kSixStates);
    table.defaultAssignment = assignment_routine::DisplayOrChange;
    test::ScriptedPrompter prompter;
    ASSERT_TRUE(CheckForAssignment(table, prompter));
    AssignmentDialog d = AssignmentDialog::ForTable(table);
    EXPECT_EQ(d.minimum, 3);
    EXPECT_EQ(d.count, 3);
    for (int refused : {2, 17}) {
        d.count = refused;
        EXPECT_EQ(d.RangeError(), "Please enter an integer between 3 and 16.") << refused;
    }
    for (int accepted : {3, 16}) {
        d.count = accepted;
        EXPECT_EQ(d.RangeError(), std::nullopt);
    }
    d.count = 7;
    EXPECT_TRUE(d.ClickRoutine(assignment_routine::DefaultStraightBinary, prompter));
    EXPECT_EQ(d.count, 3);
    EXPECT_FALSE(d.formatEnabled);
    EXPECT_FALSE(d.hideRequest) << "no code column to hide";
    EXPECT_TRUE(d.ClickRoutine(assignment_routine::DisplayOrChange, prompter));
    EXPECT_EQ(d.count, 3) << "back to the opening count";
    EXPECT_TRUE(d.formatEnabled);

    d.count = 17;
    EXPECT_FALSE(d.ClickRoutine(assignment_routine::Hide, prompter)) << "hide is disabled without the column";
    EXPECT_FALSE(d.ClickRoutine(assignment_routine::DisplayOrChange, prompter));
    EXPECT_EQ(prompter.only_text(), "Please enter an integer between 3 and 16.");
}

TEST(AssignmentDialog, EnablingFollowsTheTable) {
    CState table = make_table(kTwoStates);
    AssignmentDialog fresh = AssignmentDialog::ForTable(table);
    EXPECT_FALSE(fresh.hideEnabled);
    EXPECT_FALSE(fresh.currentNamesEnabled);
    EXPECT_FALSE(fresh.defaultRoutineEnabled) << "a new table already uses the default assignment";

    table.assignmentShown = true;
    table.stateVarNamesMode = names_code::Entered;
    table.defaultAssignment = assignment_routine::DisplayOrChange;
    AssignmentDialog shown = AssignmentDialog::ForTable(table);
    EXPECT_TRUE(shown.hideEnabled && shown.currentNamesEnabled && shown.defaultRoutineEnabled);
    test::ScriptedPrompter prompter;
    EXPECT_TRUE(shown.ClickRoutine(assignment_routine::Hide, prompter));
    EXPECT_TRUE(shown.hideRequest);
}

TEST(StateAssignment, DisplayShowsTheCodesInTheChosenFormat) {
    CState table = make_table(kTwoStates);
    ScriptedHost host;
    test::ScriptedPrompter prompter;
    AssignmentChoice binary{assignment_routine::DisplayOrChange, 3, format_code::Binary, std::nullopt};
    ASSERT_TRUE(RunStateAssignment(table, binary, host, prompter)) << prompter.only_text();
    EXPECT_TRUE(table.assignmentShown);
    EXPECT_EQ(table.stateVarCount, 3);
    EXPECT_EQ(table.names.names(names_list::StateVariables), (NameList{"Q1", "Q2", "Q3"}));
    EXPECT_TRUE(first_line(table).starts_with("000\tA\tA\tB\t1\t0")) << first_line(table);
    EXPECT_EQ(split_text(table.text)[1], "001\tB\tB\tA\t0\t1");
    EXPECT_TRUE(table.rows.empty());

    // The user edits the codes; the same count and format keep them.
    table.text = "011\tA A B 1 0\r\n110\tB B A 0 1";
    ASSERT_TRUE(RunStateAssignment(table, binary, host, prompter));
    EXPECT_EQ(table.stateCodes, (std::vector<std::uint16_t>{3, 6}));
    EXPECT_TRUE(first_line(table).starts_with("011\tA\tA\tB")) << first_line(table);

    // Another format rewrites the column.
    ASSERT_TRUE(RunStateAssignment(table, {assignment_routine::DisplayOrChange, 4, format_code::Hexadecimal, {}}, host,
                                   prompter));
    EXPECT_TRUE(first_line(table).starts_with("0003\tA\tA\tB")) << first_line(table);
    EXPECT_EQ(split_text(table.text)[1], "0006\tB\tB\tA\t0\t1");
}

TEST(StateAssignment, HexadecimalCodesHaveOneDigitPerStateVariable) {
    std::string rows;
    for (int i = 0; i < 11; ++i) rows += "S" + std::to_string(i) + " S0 S0 0 0\r\n";
    CState table = make_table(rows, Machine{2, 1, 1, 3, false});
    ScriptedHost host;
    test::ScriptedPrompter prompter;
    ASSERT_TRUE(RunStateAssignment(table, {assignment_routine::DisplayOrChange, 4, format_code::Hexadecimal, {}}, host,
                                   prompter))
        << prompter.only_text();
    EXPECT_EQ(split_text(table.text)[10], "000a\tS10\tS0\tS0\t0\t0");
}

TEST(StateAssignment, HideKeepsTheCodesAndDefaultResetsThem) {
    CState table = make_table(kTwoStates);
    ScriptedHost host;
    test::ScriptedPrompter prompter;
    ASSERT_TRUE(RunStateAssignment(table, {assignment_routine::DisplayOrChange, 1, format_code::Binary, {}}, host,
                                   prompter));
    table.text = "1\tA A B 1 0\r\n0\tB B A 0 1";
    ASSERT_TRUE(RunStateAssignment(table, {assignment_routine::Hide, {}, {}, {}}, host, prompter));
    EXPECT_FALSE(table.assignmentShown);
    EXPECT_TRUE(first_line(table).starts_with("A\tA\tB\t1\t0")) << first_line(table);
    EXPECT_EQ(table.stateCodes, (std::vector<std::uint16_t>{1, 0}));
    EXPECT_EQ(table.defaultAssignment, assignment_routine::Hide);

    ASSERT_TRUE(RunStateAssignment(table, {assignment_routine::DefaultStraightBinary, {}, {}, {}}, host, prompter));
    EXPECT_EQ(table.stateCodes, (std::vector<std::uint16_t>{0, 1}));
    EXPECT_EQ(table.defaultAssignment, assignment_routine::DefaultStraightBinary);
}

TEST(StateAssignment, FailedCheckOpensNoDialog) {
    CState table = make_table("A Z A 0 1");
    ScriptedHost host;
    test::ScriptedPrompter prompter;
    EXPECT_FALSE(RunStateAssignment(table, {}, host, prompter));
    EXPECT_EQ(prompter.only_text(), "Illegal next state name--undefined name");
    EXPECT_EQ(table.text, "A Z A 0 1");
}

TEST(StateAssignment, ReadCodeFieldRules) {
    struct Case {
        const char* line;
        char format;
        const char* message;  // nullptr: accepted
    };
    for (const Case& c : {Case{"  100\tA", '1', nullptr}, Case{"0-1\tA", '1', "Character '-' is not allowed in state assignment"},
                          Case{"01\tA", '1', "Improper length of the Binary String!"}, Case{"7\tA", '0', nullptr},
                          Case{"8\tA", '0', "Input term or a number exceeds maximum value!"},
                          Case{"5\tA", '0', "Duplicate state assignment"}, Case{"5 A", '0', ""}}) {
        std::vector<std::uint16_t> codes{5};
        test::ScriptedPrompter prompter;
        const bool ok = ReadCodeField(c.line, codes, c.format, 3, prompter);
        EXPECT_EQ(ok, c.message == nullptr) << c.line;
        EXPECT_EQ(prompter.only_text(), c.message ? c.message : "") << c.line;
        if (ok) {
            EXPECT_EQ(codes.size(), 2u);
        }
    }
}

TEST(StateVarNamesDialog, RefusesDuplicatesAndTakesTheNames) {
    CNames names(1, 1, 0);
    ScriptedHost host;
    host.stateVarNames.push_back({{"Q1", "Q1"}});
    host.stateVarNames.push_back({{"P", "Q"}});
    test::ScriptedPrompter prompter;
    EXPECT_TRUE(EditStateVarNames(names, 2, host, prompter));
    EXPECT_EQ(prompter.only_text(), "Duplicate state names!");
    EXPECT_EQ(host.seenStateVarNames.front().names, (NameList{"Q1", "Q2"}));
    EXPECT_EQ(names.names(names_list::StateVariables), (NameList{"P", "Q"}));

    EXPECT_FALSE(EditStateVarNames(names, 3, host, prompter)) << "Cancel";
    EXPECT_EQ(names.names(names_list::StateVariables), (NameList{"P", "Q"}));
}

TEST(CodeEditor, ShowsEditsAndReadsTheCodesOfAGraph) {
    GraphAssignment fields;
    fields.stateVarCount = 2;
    fields.assignmentOption = format_code::Binary;
    fields.stateCodes = {0, 7};  // out of range: replaced by 0, 1, 2 first
    const NameList states{"S0", "S1", "S2"};
    test::ScriptedPrompter prompter;
    PrepareGraphCodes(fields.stateCodes, 3, 2, prompter);
    EXPECT_EQ(fields.stateCodes, (std::vector<std::uint16_t>{0, 1, 2}));

    const std::string text = CodeEditorText(fields.stateCodes, states, format_code::Binary, 2);
    EXPECT_EQ(text, "\t00\tS0\r\n\t01\tS1\r\n\t10\tS2");
    Selection code = CodeEditorTab(text, {1, 3}, false);
    EXPECT_EQ(text.substr(code.start, code.end - code.start), "01");
    EXPECT_EQ(CodeEditorTab(text, {text.size(), text.size()}, false).start, 1u) << "after the last line the first";
    EXPECT_EQ(CodeEditorTab(text, {1, 3}, true).start, 1u);
    EXPECT_EQ(CodeEditorTab(text, {1, 2}, true).start, 2u);
    EXPECT_EQ(CodeEditorTab(text, {2, 3}, true).start, 1u) << "Shift+Tab cycles over the code's characters";

    ScriptedHost host;
    host.codeEditor.push_back({"\t11\tS0\r\n\t11\tS1\r\n\t00\tS2", {}});
    host.codeEditor.push_back({"\t11\tS0\r\n\t01\tS1\r\n\t00\tS2", {}});
    test::ScriptedPrompter editing;
    EXPECT_TRUE(EditGraphCodes(fields, states, host, editing));
    EXPECT_EQ(editing.only_text(), "Duplicate state assignment");
    EXPECT_EQ(fields.stateCodes, (std::vector<std::uint16_t>{3, 1, 0}));
    EXPECT_EQ(host.seenCodeEditor.front().text, text);
}

}  // namespace
}  // namespace vrx
