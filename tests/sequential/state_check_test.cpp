#include <gtest/gtest.h>

#include <optional>

#include "base/stop_flag.h"
#include "sequential/state_messages.h"
#include "sequential/state_table.h"
#include "support/recording_intake.h"
#include "support/scripted_prompter.h"
#include "table_fixture.h"

namespace vrx {
namespace {

using test::Machine;
using test::make_table;

constexpr Machine kMealy{};  // two columns, one input, one output, names of up to 2 characters
constexpr Machine kNoOutputs{2, 1, 0, 2, false};
constexpr Machine kOneColumn{1, 0, 0, 2, false};
constexpr Machine kMoore2{2, 1, 2, 2, true};
constexpr Machine kNames1{2, 1, 1, 1, false};
constexpr Machine kNames3{2, 1, 1, 3, false};

struct CheckCase {
    const char* text;
    Machine machine;
    const char* message;       // "" when the table is valid
    std::optional<Caret> caret;  // where the caret goes on failure
};

class CheckTableMessages : public ::testing::TestWithParam<CheckCase> {};

TEST_P(CheckTableMessages, ShowsTheExpectedMessageWithTheCaretOnTheField) {
    const CheckCase& c = GetParam();
    CState table = make_table(c.text, c.machine);
    const std::string before = table.text;
    test::ScriptedPrompter prompter;
    CheckResult result = table.CheckTable(nullptr, OutputLayout::Packed, check_command::Reduction, prompter);
    EXPECT_EQ(prompter.only_text(), c.message) << c.text;
    EXPECT_EQ(result.ok, std::string(c.message).empty()) << c.text;
    if (!result.ok) {
        EXPECT_EQ(result.caret, c.caret) << c.text;
        EXPECT_EQ(table.text, before) << "a failed check leaves the text alone";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, CheckTableMessages,
    ::testing::Values(
        CheckCase{"A A A 0 1", kMealy, "", {}},
        CheckCase{"{reset state}\r\nA A A 0 1", kMealy, "", {}},
        CheckCase{"A A {go} A 0 1", kMealy, "", {}},
        CheckCase{"A {B C 0", kMealy, "Unbalanced Comment Bracket.", {}},
        CheckCase{"A A A 0", kMealy, "A row with missing output columns!", Caret{0, 6}},
        CheckCase{"A A A", kMealy, "A row with missing next-state columns!", {}},
        CheckCase{"A A", kMealy, "A row with missing next-state columns!", {}},
        CheckCase{"A A A 0 11", kMealy, "Length of value is wrong!", Caret{0, 8}},
        CheckCase{"A A A 0 x", kMealy, "Non-binary character--Binary character required!", Caret{0, 8}},
        CheckCase{"A A A anything else", kNoOutputs, "", {}},
        CheckCase{"A A", kOneColumn, "", {}},
        CheckCase{"A A A 01", kMoore2, "", {}},
        CheckCase{"A A A 01 10", kMoore2, "", {}},  // after the row's value the rest is ignored
        CheckCase{"A - -- 0 1", kMealy, "", {}},
        CheckCase{"A B- A 0 1\r\nB A A 1 1", kMealy, "", {}},
        CheckCase{"A A --- 0 1", kMealy, "Next-State name is too long!", {}},
        CheckCase{"A -B A 0 1", kMealy, "Improper state name with a hyphen", Caret{0, 2}},
        CheckCase{"A A_ A 0 1", kMealy, "Illegal character", Caret{0, 2}},
        CheckCase{"A 00 A 0 1", kMealy, "Illegal State Name.\nSee Help for State Assignment.", Caret{0, 2}},
        CheckCase{"A 001 A 0 1", kNames3, "Illegal State Name.\nSee Help for State Assignment.", Caret{0, 2}},
        CheckCase{"00 A A 0 1", kMealy, "Illegal State Name.\nSee Help for State Assignment.", Caret{0, 0}},
        CheckCase{"0A 0A 0A 0 1", kMealy, "", {}},
        CheckCase{"A -- A 0 1", kNames1, "Next-State name is too long!", {}},
        CheckCase{"A- A A 0 1", kMealy, "Strings \"-\" or \"--\" are not legal present-state names", Caret{0, 0}},
        CheckCase{"A A A 0 1\r\nA A A 0 1", kMealy, "Duplicate present-state name", Caret{1, 0}},
        CheckCase{"a A A 0 1\r\nA a a 0 1", kMealy, "", {}},
        CheckCase{"A B A 0 1", kMealy, "Illegal next state name--undefined name", Caret{0, 2}},
        CheckCase{"ABC A A 0 1", kMealy, "Present-State name is too long!", Caret{0, 0}},
        CheckCase{"", kMealy, "All the rows are empty!", {}},
        CheckCase{"  \r\n{only a note}\r\n\t", kMealy, "All the rows are empty!", {}},
        // Carets count on the line as typed, before the comment is removed.
        CheckCase{"A {see} B A 0 1", kMealy, "Illegal next state name--undefined name", Caret{0, 8}},
        CheckCase{"A A A 0 1\r\n\r\nB  A\tZ 1 1", kMealy, "Illegal next state name--undefined name", Caret{2, 5}}));

TEST(CheckTable, LineLimitCountsBlankLinesAndTheLineAfterAFinalBreak) {
    const std::string row = "A A A 0 1";
    for (int breaks : {510, 511}) {
        CState table = make_table(row, kMealy);
        for (int i = 0; i < breaks; ++i) table.text += "\r\n";
        test::ScriptedPrompter prompter;
        const bool ok = table.CheckTable(nullptr, OutputLayout::Packed, check_command::Reduction, prompter).ok;
        EXPECT_EQ(ok, breaks == 510) << breaks + 1 << " lines";
        EXPECT_EQ(prompter.only_text(), breaks == 510 ? "" : "Exceeds the maximum number of rows (512)");
    }
}

TEST(CheckTable, ResolvesNextStatesToRowIndices) {
    CState table = make_table("A B - 0 1\r\n{comment line}\r\nB A B 1 -", kMealy);
    test::ScriptedPrompter prompter;
    ASSERT_TRUE(table.CheckTable(nullptr, OutputLayout::Packed, check_command::Reduction, prompter));
    ASSERT_EQ(table.rows.size(), 2u);
    EXPECT_EQ(table.rows[0].name, "A");
    EXPECT_EQ(table.rows[0].next[0], 1);
    EXPECT_EQ(table.rows[0].next[1], kDontCareState);
    EXPECT_EQ(table.rows[1].next[0], 0);
    EXPECT_EQ(table.rows[1].next[1], 1);
}

TEST(CheckTable, PacksOutputCharactersAsValueAndCareBits) {
    Machine two_outputs{2, 1, 2, 2, false};
    CState packed = make_table("A A A 01 1-", two_outputs);
    CState by_column = packed;
    test::ScriptedPrompter prompter;
    ASSERT_TRUE(packed.CheckTable(nullptr, OutputLayout::Packed, check_command::Reduction, prompter));
    ASSERT_TRUE(by_column.CheckTable(nullptr, OutputLayout::ByColumn, check_command::Checker, prompter));

    // Characters 0 1 | 1 - numbered consecutively: value bits 1 for '1' and '-', care for digits.
    EXPECT_EQ(packed.rows[0].outValue[0], 0b1110u);
    EXPECT_EQ(packed.rows[0].outCare[0], 0b0111u);
    EXPECT_EQ(packed.rows[0].specifiedColumns, 0b11u);
    // By column: value j in word j, first output in bit 0.
    EXPECT_EQ(by_column.rows[0].outValue[0], 0b10u);
    EXPECT_EQ(by_column.rows[0].outCare[0], 0b11u);
    EXPECT_EQ(by_column.rows[0].outValue[1], 0b11u);
    EXPECT_EQ(by_column.rows[0].outCare[1], 0b01u);
    EXPECT_EQ(by_column.rows[0].specifiedColumns, 0u);
    EXPECT_EQ(packed.AppendOutputText(packed.rows[0]), "\t01\t1-");
}

TEST(CheckTable, PackedOutputsSpillIntoTheNextWord) {
    Machine wide{17, 5, 2, 2, false};  // 34 output characters: two words
    std::string row = "A";
    for (int j = 0; j < 17; ++j) row += " A";
    for (int j = 0; j < 16; ++j) row += " 00";
    row += " 11";
    CState table = make_table(row, wide);
    test::ScriptedPrompter prompter;
    ASSERT_TRUE(table.CheckTable(nullptr, OutputLayout::Packed, check_command::Reduction, prompter)) << prompter.only_text();
    EXPECT_EQ(packed_word_count(table.params), 2);
    EXPECT_EQ(table.rows[0].outValue[0], 0u);
    EXPECT_EQ(table.rows[0].outValue[1], 0b11u);
    EXPECT_EQ(table.rows[0].outCare[1], 0b11u);
}

TEST(CheckTable, DontCareNextStateWithSpecifiedOutputWarnsOnlyForPlainChecks) {
    const char* text = "A - A 1 0\r\nB B - - 1";
    for (int command : {check_command::Plain, check_command::Reduction, check_command::ConvertToPla}) {
        CState table = make_table(text, kMealy);
        test::ScriptedPrompter prompter;
        EXPECT_TRUE(table.CheckTable(nullptr, OutputLayout::Packed, command, prompter)) << command;
        if (command == check_command::Plain) {
            EXPECT_EQ(prompter.texts(), (std::vector<std::string>{
                                            "Warning: A don't care next state has a specified output.\n"
                                            "present state = A, next state = -, column = 0",
                                            "Warning: A don't care next state has a specified output.\n"
                                            "present state = B, next state = -, column = 1"}));
        } else {
            EXPECT_TRUE(prompter.prompts.empty()) << command;
        }
    }
}

TEST(CheckTable, DontCareWarningConcernsMealyOutputsOnly) {
    CState table = make_table("A - A 01", kMoore2);
    test::ScriptedPrompter prompter;
    EXPECT_TRUE(table.CheckTable(nullptr, OutputLayout::Packed, check_command::Plain, prompter));
    EXPECT_TRUE(prompter.prompts.empty());
}

TEST(CheckTable, OverlappingHeadingsConflictWhenBothColumnsAreSpecified) {
    auto overlapping = [](const char* text) {
        CState table = make_table(text, kMealy);
        table.headingValues = {1, 1};  // "1" and "-"
        table.headingMasks = {1, 0};
        return table;
    };
    {
        CState table = overlapping("A A A 0 1");
        test::ScriptedPrompter prompter;
        CheckResult result = table.CheckTable(nullptr, OutputLayout::Packed, check_command::Reduction, prompter);
        EXPECT_EQ(prompter.only_text(), "Conflict Next state !");
        EXPECT_EQ(result.caret, (Caret{0, 4}));
    }
    {
        CState table = overlapping("A A - 0 -");
        test::ScriptedPrompter prompter;
        EXPECT_TRUE(table.CheckTable(nullptr, OutputLayout::Packed, check_command::Reduction, prompter));
    }
    {
        // Output values of overlapping columns conflict for a sink (flip-flop equations) and
        // for the checkers, not for the plain routines.
        const char* text = "A A - 0 1";
        CState plain = overlapping(text);
        CState fed = overlapping(text);
        CState checked = overlapping(text);
        test::ScriptedPrompter p1, p2, p3;
        test::RecordingPiIntake intake;
        StateTableSink sink;
        sink.intake = &intake;
        EXPECT_TRUE(plain.CheckTable(nullptr, OutputLayout::Packed, check_command::Reduction, p1));
        EXPECT_FALSE(fed.CheckTable(&sink, OutputLayout::Packed, check_command::Reduction, p2));
        EXPECT_EQ(p2.only_text(), "Conflict output value !");
        EXPECT_FALSE(checked.CheckTable(nullptr, OutputLayout::ByColumn, check_command::Checker, p3));
        EXPECT_EQ(p3.only_text(), "Conflict output value !");
    }
}

TEST(CheckTable, SinkReceivesTheParametersAndEachOutputText) {
    CState table = make_table("A A B 0 1\r\nB B A 1 0", kMealy);
    test::RecordingPiIntake intake;
    StateTableSink sink;
    sink.intake = &intake;
    test::ScriptedPrompter prompter;
    ASSERT_TRUE(table.CheckTable(&sink, OutputLayout::Packed, check_command::Plain, prompter));
    EXPECT_EQ(sink.functions, 1);
    EXPECT_EQ(sink.variables, 1);
    EXPECT_EQ(sink.variableMask, 1u);
    EXPECT_EQ(sink.columnCount, 2);
    EXPECT_EQ(sink.machineType, machine_type::Mealy);
    EXPECT_EQ(sink.stateVariables, 1);
    EXPECT_EQ(intake.fields.output_text, "0");  // the last value read
}

TEST(CheckTable, PartialGraphCheckerAcceptsMarksAndDoesNotFormat) {
    CState table = make_table("A  A#  A  #  1", kMealy);
    test::ScriptedPrompter prompter;
    ASSERT_TRUE(table.CheckTable(nullptr, OutputLayout::ByColumn, check_command::PartialGraphChecker, prompter))
        << prompter.only_text();
    EXPECT_EQ(table.rows[0].next[0], kMarkedState);
    EXPECT_EQ(table.text, "A  A#  A  #  1");
    EXPECT_FALSE(table.formatted);

    CState plain = make_table("A A# A 0 1", kMealy);
    EXPECT_FALSE(plain.CheckTable(nullptr, OutputLayout::Packed, check_command::Reduction, prompter));
    EXPECT_EQ(prompter.texts().back(), "Illegal character");
}

TEST(CheckTable, NewRowCountResetsTheAssignmentAndRaisesTheStateVariables) {
    const std::string four = "A A B 0 1\r\nB C D 0 1\r\nC D A 1 1\r\nD A B 0 0";
    CState table = make_table(four, kMealy);
    test::ScriptedPrompter prompter;
    ASSERT_TRUE(table.CheckTable(nullptr, OutputLayout::Packed, check_command::Reduction, prompter));
    EXPECT_EQ(table.stateCount, 4);
    EXPECT_EQ(table.stateVarCount, 2);
    EXPECT_EQ(table.names.names(names_list::StateVariables), (NameList{"Q1", "Q2"}));

    table.stateCodes = {3, 2, 1, 0};  // a user's assignment survives while the count stays
    ASSERT_TRUE(table.CheckTable(nullptr, OutputLayout::Packed, check_command::Reduction, prompter));
    EXPECT_EQ(table.stateCodes, (std::vector<std::uint16_t>{3, 2, 1, 0}));

    table.text = four + "\r\nE E E 1 0";
    ASSERT_TRUE(table.CheckTable(nullptr, OutputLayout::Packed, check_command::Reduction, prompter));
    EXPECT_EQ(table.stateCodes, (std::vector<std::uint16_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(table.stateVarCount, 3);
    EXPECT_EQ(table.names.names(names_list::StateVariables), (NameList{"Q1", "Q2", "Q3"}));
}

TEST(CheckTable, FailedCheckKeepsCountAndAssignment) {
    CState table = make_table("", kMealy);
    test::ScriptedPrompter prompter;
    table.text = "A A A 0 1\r\nB A B 1 1\r\nC A";
    table.stateCount = 2;
    table.stateCodes = {1, 0};
    EXPECT_FALSE(table.CheckTable(nullptr, OutputLayout::Packed, check_command::Reduction, prompter));
    EXPECT_EQ(table.stateCount, 2);
    EXPECT_EQ(table.stateCodes, (std::vector<std::uint16_t>{1, 0}));
}

TEST(CheckTable, ReadsTheCodeColumnWhenShown) {
    CState table = make_table("01\tA A B 0 1\r\n00\tB B A 1 0", kMealy);
    table.assignmentShown = true;
    table.stateVarCount = 2;
    table.params.assignmentOption = format_code::Binary;
    test::ScriptedPrompter prompter;
    ASSERT_TRUE(table.CheckTable(nullptr, OutputLayout::Packed, check_command::Reduction, prompter)) << prompter.only_text();
    EXPECT_EQ(table.stateCodes, (std::vector<std::uint16_t>{1, 0}));
    EXPECT_EQ(table.stateVarCount, 2) << "more state variables than needed stay";

    struct Bad {
        const char* text;
        const char* message;
    };
    for (const Bad& bad : {Bad{"01 A A B 0 1\r\n00\tB B A 1 0", ""},  // blanks instead of the tab: no message
                           Bad{"01\t", "Unexpected End-of-File:  Missing Columns"},
                           Bad{"0-1\tA A A 0 1", "Improper length of the Binary String!"},
                           Bad{"0-\tA A A 0 1", "Character '-' is not allowed in state assignment"},
                           Bad{"01\tA A B 0 1\r\n01\tB B A 1 0", "Duplicate state assignment"}}) {
        CState wrong = table;
        wrong.text = bad.text;
        test::ScriptedPrompter p;
        EXPECT_FALSE(wrong.CheckTable(nullptr, OutputLayout::Packed, check_command::Reduction, p)) << bad.text;
        EXPECT_EQ(p.only_text(), bad.message) << bad.text;
    }
}

TEST(CheckTable, PendingStopRequestEndsTheCheckSilently) {
    CState table = make_table("A A A 0 1", kMealy);
    StopFlag stop;
    stop.request();
    test::ScriptedPrompter prompter;
    EXPECT_FALSE(table.CheckTable(nullptr, OutputLayout::Packed, check_command::Reduction, prompter, &stop));
    EXPECT_TRUE(prompter.prompts.empty());
    EXPECT_FALSE(table.formatted);
}

TEST(CheckStateName, SortsNamesIntoTheirKinds) {
    test::ScriptedPrompter prompter;
    EXPECT_EQ(CState::CheckStateName("A1", 0, prompter), StateName::Plain);
    EXPECT_EQ(CState::CheckStateName("B--", 0, prompter), StateName::DontCare);
    EXPECT_EQ(CState::CheckStateName("-", 0, prompter), StateName::DontCare);
    EXPECT_EQ(CState::CheckStateName("A#", check_command::PartialGraphChecker, prompter), StateName::Marked);
    EXPECT_TRUE(prompter.prompts.empty());
    EXPECT_EQ(CState::CheckStateName("A-B", 0, prompter), StateName::Invalid);
    EXPECT_EQ(prompter.texts().back(), "Improper state name with a hyphen");
    EXPECT_EQ(CState::CheckStateName("\xe9", 0, prompter), StateName::Invalid);
    EXPECT_EQ(prompter.texts().back(), "Illegal character");
}

}  // namespace
}  // namespace vrx
