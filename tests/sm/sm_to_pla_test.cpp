// Convert to PLA Table on SM charts: the PLA table's lines, counts and names, the state codes
// it takes, and the checks that stop it before the walk.

#include <gtest/gtest.h>

#include "sm/sm_to_pla.h"
#include "graph/graph_params.h"
#include "sm_fixture.h"
#include "support/scripted_prompter.h"

namespace vrx {
namespace {

// 2 inputs, 1 output, S0/Z1 tests X1: T to S1, F to S2.
struct Example : test::ChartBuilder {
    // Members are set up in the order they are declared, so the state boxes get indexes 0, 1 and
    // 2, and every element exists before the constructor draws its arcs.
    GraphParams params = GraphParams::ForNewDocument(DocKind::SmChart, 2, 1);
    ElementRef s0 = state("S0", "Z1", "1");
    ElementRef s1 = state("S1", "", "0");
    ElementRef s2 = state("S2", "", "0");
    ElementRef x1 = condition("X1", "1-");
    Example() {
        arc(s0, x1);
        arc(x1, s1, true);
        arc(x1, s2, false);
    }
};

// In "000-  101", state 00 with X1 low goes to S2, code 10, while Z1 is 1. S1 and S2 have no exit,
// so each takes one line that leads back to its own code.
TEST(SmToPla, ExampleChartBecomesThePlaTableOfItsFlipFlops) {
    Example c;
    test::ScriptedPrompter prompter;
    const auto pla = ConvertSmChartToPla(c.chart, c.params, prompter);
    ASSERT_TRUE(pla) << prompter.only_text();
    EXPECT_EQ(pla->lines, (std::vector<std::string>{"000-  101", "001-  011", "01--  010", "10--  100"}));
    EXPECT_EQ(pla->stateVars, 2);
    // Two state variables and two chart inputs; the three outputs are two next-state bits and Z1.
    // The state variables come first among the names, so X1 is at index 2.
    EXPECT_EQ(pla->inputs, 4);
    EXPECT_EQ(pla->outputs, 3);
    EXPECT_EQ(pla->inputNames.size(), 4u);
    EXPECT_EQ(pla->inputNames[2], "X1");
    EXPECT_EQ(pla->outputNames.back(), "Z1");
    EXPECT_EQ(pla->outputNames.front().rfind("D(", 0), 0u);
    // The codes used are written back to the caller's params.
    EXPECT_EQ(c.params.stateCodes, (std::vector<std::uint16_t>{0, 1, 2}));
}

TEST(SmToPla, AnAssignmentThatFitsIsKeptOneThatDoesNotIsReplaced) {
    Example c;
    c.params.defaultAssignment = '0';
    c.params.stateVarCount = 2;
    // S0 is 11 and S2 is 00, so S0's line for X1 low reads "110-  001" when these codes are kept.
    c.params.stateCodes = {3, 1, 0};
    test::ScriptedPrompter prompter;
    auto pla = ConvertSmChartToPla(c.chart, c.params, prompter);
    ASSERT_TRUE(pla);
    EXPECT_EQ(pla->lines.front(), "110-  001");

    c.params.stateCodes = {3, 1};  // one code short: a state box was added since
    pla = ConvertSmChartToPla(c.chart, c.params, prompter);
    ASSERT_TRUE(pla);
    // The replaced codes are 0, 1, 2 again, which gives the first line of the example table.
    EXPECT_EQ(pla->lines.front(), "000-  101");
}

// A single state still takes one state variable, so the line has a state column, an input column,
// a next-state bit and Z1.
TEST(SmToPla, OneStateBoxWithoutExitGivesOneLineToItself) {
    test::ChartBuilder c;
    c.state("S0", "", "0");
    GraphParams params = GraphParams::ForNewDocument(DocKind::SmChart, 1, 1);
    test::ScriptedPrompter prompter;
    const auto pla = ConvertSmChartToPla(c.chart, params, prompter);
    ASSERT_TRUE(pla);
    EXPECT_EQ(pla->lines, (std::vector<std::string>{"0-  00"}));
    EXPECT_EQ(pla->stateVars, 1);
}

TEST(SmToPla, ChecksStopItBeforeTheWalk) {
    Example c;
    // Only the text changes while outputBits stays "0", so the refusal comes from the text, which
    // the message quotes whole.
    c.chart.stateBoxes[1].outputText = "Z1 Q";
    test::ScriptedPrompter prompter;
    EXPECT_FALSE(ConvertSmChartToPla(c.chart, c.params, prompter));
    EXPECT_EQ(prompter.only_text(), "The condition/out name, Z1 Q, is not a function name.");

    Example unlabelled;
    // The other exit keeps its label: one missing label is enough.
    unlabelled.chart.boxes[0].exit0->label.reset();
    test::ScriptedPrompter second;
    EXPECT_FALSE(ConvertSmChartToPla(unlabelled.chart, unlabelled.params, second));
    EXPECT_EQ(second.only_text(), "All arcs from condition boxes must be labeled!");
}

}  // namespace
}  // namespace vrx
