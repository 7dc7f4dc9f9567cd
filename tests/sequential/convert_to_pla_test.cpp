#include "sequential/convert_to_pla.h"

#include <gtest/gtest.h>

#include <random>

#include "app/vlx_document.h"
#include "machine_behaviour.h"
#include "random_machines.h"
#include "sequential/table_from_pla.h"
#include "sequential/table_storage.h"
#include "support/scripted_prompter.h"
#include "table_fixture.h"
#include "terms/bits.h"

namespace vrx {
namespace {

using test::make_table;
using test::Machine;
using test::ScriptedPrompter;
using Lines = std::vector<std::string>;

std::optional<PlaConversion> convert(CState& table, Answer dontCareRows = Answer::Yes) {
    ScriptedPrompter prompter({dontCareRows});
    std::optional<PlaConversion> pla = ConvertStateTableToPla(table, prompter);
    if (pla) {
        EXPECT_EQ(prompter.texts(), (std::vector<std::string>{std::string(kDontCareRowsQuestion)}));
        EXPECT_EQ(prompter.prompts[0].buttons, Buttons::YesNo);
    }
    return pla;
}

TEST(ConvertToPla, LinesNamesAndCounts) {
    CState table = make_table("A\tA\tB\t0\t1\r\nB\tB\tA\t0\t0\r\n");
    const auto pla = convert(table);
    ASSERT_TRUE(pla);
    EXPECT_EQ(pla->lines, (Lines{"00  00", "01  11", "10  10", "11  00"}));
    EXPECT_EQ(pla->inputs, 2);
    EXPECT_EQ(pla->outputs, 2);
    EXPECT_EQ(pla->stateVars, 1);
    EXPECT_EQ(pla->inputNames, (NameList{"Q1", "X1"}));
    EXPECT_EQ(pla->outputNames, (NameList{"D(Q1)", "Z1"}));
    EXPECT_TRUE(table.rows.empty());  // the rows are released
    EXPECT_FALSE(table.formatted);     // the conversion does not format the table
}

TEST(ConvertToPla, DontCareNextStatesFollowTheAnswer) {
    const std::string text = "A\tB\t-\t1\t0\r\nB\tA\tB\t0\t1\r\n";
    CState yes = make_table(text);
    EXPECT_EQ(convert(yes, Answer::Yes)->lines, (Lines{"00  11", "01  -0", "10  00", "11  11"}));
    CState no = make_table(text);
    EXPECT_EQ(convert(no, Answer::No)->lines, (Lines{"00  11", "10  00", "11  11"}));
}

TEST(ConvertToPla, MooreWritesTheRowOutputOnEveryLine) {
    Machine m;
    m.moore = true;
    m.outputs = 2;
    CState table = make_table("A\tA\tB\t01\r\nB\tC\tA\t10\r\nC\tC\tC\t11\r\n", m);
    EXPECT_EQ(convert(table)->lines,
              (Lines{"000  0001", "001  0101", "010  1010", "011  0010", "100  1011", "101  1011"}));
}

TEST(ConvertToPla, PreviousConversionWindowQuestion) {
    ScriptedPrompter ok({Answer::Ok});
    EXPECT_TRUE(AskClosePreviousConversion("machine_T", ok));
    EXPECT_EQ(ok.only_text(), "Do you want to close 'machine_T'\nfrom previous conversion?");
    ScriptedPrompter cancel({Answer::Cancel});
    EXPECT_FALSE(AskClosePreviousConversion("machine_T", cancel));
}

TEST(ConvertToPla, EnteredHeadingsDisableTheCommand) {
    CState table = make_table("A\tA\tB\t0\t1\r\n");
    EXPECT_TRUE(CanConvertToPla(table));
    table.params.headingMode = heading_mode::Entered;
    EXPECT_FALSE(CanConvertToPla(table));
    table.params.headingMode = heading_mode::Default;
    table.text.clear();
    EXPECT_FALSE(CanConvertToPla(table));
}

TEST(ConvertToPla, CodesBeyondTheMinimumWidenTheCodes) {
    CState table = make_table("A\tA\tB\t0\t1\r\nB\tB\tA\t0\t0\r\n");
    table.stateCount = 2;
    table.stateVarCount = 2;
    table.stateCodes = {1, 2};  // needs two digits
    const auto pla = convert(table);
    EXPECT_EQ(pla->stateVars, 2);
    EXPECT_EQ(pla->lines[0], "010  010");
    EXPECT_EQ(pla->inputNames, (NameList{"Q1", "Q2", "X1"}));

    CState narrow = make_table("A\tA\tB\t0\t1\r\nB\tB\tA\t0\t0\r\n");
    narrow.stateCount = 2;
    narrow.stateVarCount = 2;
    narrow.stateCodes = {1, 0};  // fits the minimum of one digit
    EXPECT_EQ(convert(narrow)->lines[0], "10  10");
}

TEST(ConvertToPla, FailedCheckEndsWithItsMessage) {
    CState table = make_table("A\tA\tZ\t0\t1\r\n");
    ScriptedPrompter prompter;
    EXPECT_FALSE(ConvertStateTableToPla(table, prompter));
    EXPECT_EQ(prompter.only_text(), "Illegal next state name--undefined name");
}

// ---- back to a state table

std::optional<CState> back(const PlaConversion& pla, ScriptedPrompter& prompter) {
    InputParams params{static_cast<std::uint8_t>(pla.outputs), static_cast<std::uint8_t>(pla.inputs),
                       format_code::Binary, names_code::Entered};
    TableSettings settings{TableKind::Pla, format_code::Binary, remaining_rows::DontCares, pla.stateVars};
    CNames names(pla.inputs, pla.outputs, 0);
    names.set_names(names_list::Variables, pla.inputNames);
    names.set_names(names_list::Functions, pla.outputNames);
    return ConvertPlaToStateTable(pla.lines, params, settings, names, prompter);
}

TEST(ConvertPlaToStateTable, TheTwoStateMachineComesBack) {
    CState table = make_table("A\tA\tB\t0\t1\r\nB\tB\tA\t0\t0\r\n");
    ScriptedPrompter prompter;
    std::optional<CState> result = back(*convert(table), prompter);
    ASSERT_TRUE(result) << prompter.only_text();
    EXPECT_EQ(result->text, "S0\tS0\tS1\t-\t-\t0\t1\t-\t-\r\nS1\t-\t-\tS1\tS0\t-\t-\t0\t0\r\n");
    EXPECT_EQ(result->params.columnCount, 4);
    EXPECT_EQ(result->params.inputCount, 1);
    EXPECT_EQ(result->params.outputCount, 1);
    EXPECT_EQ(result->params.headingMode, heading_mode::Entered);
    EXPECT_EQ(result->params.namesCode, names_code::Default);  // X1 and Z1 again
    EXPECT_EQ(result->stateCodes, (std::vector<std::uint16_t>{0, 1}));
    EXPECT_EQ(result->stateVarCount, 1);
    EXPECT_EQ(result->HeadingText(2), "0");
}

TEST(ConvertPlaToStateTable, ConvertedTableSurvivesItsDocumentFile) {
    // More columns than the inputs can number: the entered headings make that a valid table.
    CState table = make_table("A\tA\tB\t0\t1\r\nB\tB\tA\t0\t0\r\n");
    ScriptedPrompter prompter;
    CState converted = *back(*convert(table), prompter);
    StoredStateTable stored = StoreStateTable(converted);
    VlxDocument doc = *new_vlx_document(DocKind::StateTable);
    doc.params = stored.params;
    doc.names = {stored.inputNames, stored.outputNames};
    doc.payload = stored.payload;
    const VlxWriteResult written = write_vlx(doc);
    ASSERT_TRUE(written.bytes) << written.error;
    const VlxReadResult read = read_vlx(*written.bytes);
    ASSERT_TRUE(read.document) << read.error;
    const CState loaded = LoadStateTable({read.document->params, read.document->names.inputs,
                                          read.document->names.functions,
                                          std::get<StateTablePayload>(read.document->payload)});
    EXPECT_EQ(loaded.text, converted.text);
    EXPECT_EQ(loaded.headingValues, converted.headingValues);
    EXPECT_EQ(loaded.headingMasks, converted.headingMasks);
    EXPECT_EQ(loaded.stateCodes, converted.stateCodes);
}

TEST(ConvertPlaToStateTable, TooManyRowsForTheColumns) {
    PlaConversion pla;
    pla.inputs = 2;
    pla.outputs = 1;
    pla.stateVars = 1;
    pla.inputNames = {"Q1", "X1"};
    pla.outputNames = {"D(Q1)"};
    for (int i = 0; i < 33; ++i) pla.lines.push_back("0" + std::to_string(i % 2) + "  0");
    ScriptedPrompter prompter;
    EXPECT_FALSE(back(pla, prompter));
    EXPECT_EQ(prompter.only_text(), kPlaRowsExceedColumns);
}

TEST(ConvertPlaToStateTable, RoundTripGivesAnEquivalentTable) {
    std::mt19937 rng(5);
    for (int trial = 0; trial < 80; ++trial) {
        const test::RandomMachine machine = test::random_machine(rng, {1, 4, 2, 2, 0.2, 0.2});
        SCOPED_TRACE(::testing::Message() << "trial " << trial << "\n" << machine.text());
        CState table = machine.table();
        const auto pla = convert(table, Answer::Yes);
        ASSERT_TRUE(pla);
        ScriptedPrompter prompter;
        std::optional<CState> result = back(*pla, prompter);
        if (pla->lines.size() > 32) {
            EXPECT_EQ(prompter.only_text(), kPlaRowsExceedColumns);
            continue;
        }
        ASSERT_TRUE(result) << prompter.only_text();
        ScriptedPrompter checks;
        ASSERT_TRUE(result->CheckTable(nullptr, OutputLayout::Packed, check_command::Solution, checks))
            << checks.only_text() << "\n" << result->text;
        ASSERT_TRUE(table.CheckTable(nullptr, OutputLayout::Packed, check_command::Solution, checks));
        EXPECT_TRUE(test::equivalent(table, *result)) << result->text;
        // The assignment comes back with the states.
        for (std::size_t i = 0; i < result->rows.size(); ++i)
            EXPECT_EQ(result->rows[i].name, "S" + std::to_string(result->stateCodes[i]));
    }
}

}  // namespace
}  // namespace vrx
