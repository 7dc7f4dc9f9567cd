// The link-path walk: the lines of known charts, each message that ends a walk, and the lines
// of random small machines against the chart's own behaviour.

#include <gtest/gtest.h>

#include "input/names.h"
#include "sm/sm_messages.h"
#include "sm/sm_pla_lines.h"
#include "sm_fixture.h"
#include "support/scripted_prompter.h"

namespace vrx {
namespace {

using test::ChartBuilder;

// 2 inputs, 1 output: S0/Z1 tests X1; its T exit (drawn first) leads to S1, its F exit to S2.
struct ExampleChart : ChartBuilder {
    // Output bits have one character for each output, here only Z1. A state's position in the
    // chart also becomes its code in Walk, so the order of these members matters.
    ElementRef s0 = state("S0", "Z1", "1");
    ElementRef s1 = state("S1", "", "0");
    ElementRef s2 = state("S2", "", "0");
    // Condition bits have one character for each input: "1-" needs X1 = 1 and leaves X2 open.
    ElementRef x1 = condition("X1", "1-");
    // The members above are initialised before this body runs, so both boxes exist when the arc is
    // drawn. The exits of X1 stay free for each test to fill.
    ExampleChart() { arc(s0, x1); }
};

struct Walk {
    CNames names{2, 1, 0};
    test::ScriptedPrompter prompter;
    std::optional<std::vector<std::string>> lines;

    Walk(const SmChart& chart, int inputs = 2, int outputs = 1) : names(inputs, outputs, 0) {
        // The last value is the number of state bits: with 2, each line starts with a
        // two-character state code and its right side starts with a two-character next state.
        SmWalkSetup setup{names, inputs, outputs, {}, 2};
        // Each state gets its index as code, so S0 is 00, S1 is 01 and S2 is 10.
        for (std::uint16_t s = 0; s < chart.stateBoxes.size(); ++s) setup.codes.push_back(s);
        lines = SmChartPlaLines(chart, setup, prompter);
    }
};

TEST(SmPlaLines, ExampleChartGivesTheStatedLinesSecondDrawnExitFirst) {
    ExampleChart c;
    c.arc(c.x1, c.s1, true);
    c.arc(c.x1, c.s2, false);
    Walk walk(c.chart);
    ASSERT_TRUE(walk.lines);
    // Read "001-  011" as state 00 with X1 = 1 and X2 open, going to state 01 with Z1 = 1. S1 and
    // S2 have no exit, and their lines lead back to their own codes.
    EXPECT_EQ(*walk.lines, (std::vector<std::string>{"000-  101", "001-  011", "01--  010", "10--  100"}));
    EXPECT_TRUE(walk.prompter.prompts.empty());
}

TEST(SmPlaLines, ComplementedVariableAndSwappedLabelsGiveTheSameMachine) {
    ExampleChart c;
    c.chart.boxes[c.x1.index].text = "X1'";
    c.chart.boxes[c.x1.index].bits = "0-";
    c.arc(c.x1, c.s2, true);   // X1' true: X1 = 0
    c.arc(c.x1, c.s1, false);
    Walk walk(c.chart);
    ASSERT_TRUE(walk.lines);
    // The same four lines as for the plain chart, with the first two swapped: the exit to S1 is
    // now drawn second and so is walked first.
    EXPECT_EQ(*walk.lines, (std::vector<std::string>{"001-  011", "000-  101", "01--  010", "10--  100"}));
}

TEST(SmPlaLines, ConditionalOutputBoxSetsItsOutputsOnlyOnItsBranch) {
    ExampleChart c;
    // S0 loses its own Z1, so a 1 in the output column can only come from the output box on the T
    // branch.
    c.chart.stateBoxes[0].outputText.clear();
    c.chart.stateBoxes[0].outputBits = "0";
    const ElementRef z = c.output("Z1", "1");
    c.arc(c.x1, z, true);
    c.arc(c.x1, c.s2, false);
    c.arc(z, c.s1);
    Walk walk(c.chart);
    ASSERT_TRUE(walk.lines);
    EXPECT_EQ((*walk.lines)[0], "000-  100");
    EXPECT_EQ((*walk.lines)[1], "001-  011");
}

TEST(SmPlaLines, NestedConditionsSplitEveryBranch) {
    ExampleChart c;
    const ElementRef x2 = c.condition("X2", "-1");
    c.arc(c.x1, x2, true);
    c.arc(c.x1, c.s2, false);
    c.arc(x2, c.s0, false);
    c.arc(x2, c.s1, true);
    Walk walk(c.chart);
    ASSERT_TRUE(walk.lines);
    // X2 is tested only after X1 = 1, so the first line leaves it open as "-". Below X2 the T exit
    // was drawn second, which puts 0011 ahead of 0010.
    EXPECT_EQ(*walk.lines, (std::vector<std::string>{"000-  101", "0011  011", "0010  001", "01--  010", "10--  100"}));
}

TEST(SmPlaLines, SharedConditionBoxesMultiplyPathsUpToTheLimit) {
    // X1 and X2 both lead on to X3 either way: four paths through three boxes.
    ChartBuilder c;
    const ElementRef s0 = c.state("S0", "", "0");
    const ElementRef x1 = c.condition("X1", "1--");
    const ElementRef x2 = c.condition("X2", "-1-");
    const ElementRef x3 = c.condition("X3", "--1");
    c.arc(s0, x1);
    c.arc(x1, x2, true);
    c.arc(x1, x2, false);
    c.arc(x2, x3, true);
    c.arc(x2, x3, false);
    c.arc(x3, s0, true);
    c.arc(x3, s0, false);
    CNames names(3, 1, 0);
    SmWalkSetup setup{names, 3, 1, {0}, 1};
    test::ScriptedPrompter prompter;
    const auto lines = SmChartPlaLines(c.chart, setup, prompter);
    ASSERT_TRUE(lines);
    // Each of the four paths reaching X3 splits once more there: 2 * 2 * 2 = 8 lines, although the
    // chart has only three boxes.
    EXPECT_EQ(lines->size(), 8u);
    // One state bit and three inputs, all 0: the F exits were drawn second at each box, so the
    // path through all of them comes first.
    EXPECT_EQ(lines->front(), "0000  00");
    // One less than the chart needs. Going over the limit gives no result at all, not the first
    // seven lines.
    setup.maxLines = 7;
    EXPECT_FALSE(SmChartPlaLines(c.chart, setup, prompter));
    EXPECT_EQ(prompter.texts().back(), sm_msg::kTooManyPlaLines);
}

struct WalkFailure {
    const char* name;
    // Receives the chart with S0 already leading to X1, so a case only changes that box or draws
    // what follows it.
    std::function<void(ExampleChart&)> build;
    std::string message;
};

class SmPlaLinesFailure : public ::testing::TestWithParam<WalkFailure> {};

TEST_P(SmPlaLinesFailure, ShowsItsMessageAndGivesNoLines) {
    ExampleChart c;
    GetParam().build(c);
    Walk walk(c.chart);
    EXPECT_FALSE(walk.lines);
    EXPECT_EQ(walk.prompter.only_text(), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Walks, SmPlaLinesFailure,
    ::testing::Values(
        WalkFailure{"TestsX1Twice",
                    [](ExampleChart& c) {
                        // The T exit of X1 has already fixed X1 at 1 when the path meets this box,
                        // so even the complemented form counts as a second test of the same
                        // variable.
                        const ElementRef again = c.condition("X1'", "0-");
                        c.arc(c.x1, again, true);
                        c.arc(c.x1, c.s2, false);
                        c.arc(again, c.s1, true);
                        c.arc(again, c.s2, false);
                    },
                    "Multi value variable!"},
        WalkFailure{"ConditionNotAnInput",
                    [](ExampleChart& c) {
                        // Only the text is changed and the bits still say "1-", so the message
                        // shows that the name itself is looked up.
                        c.chart.boxes[c.x1.index].text = "Q7";
                        c.arc(c.x1, c.s1, true);
                        c.arc(c.x1, c.s2, false);
                    },
                    "The condition/out name, Q7, is not a variable name."},
        WalkFailure{"FailureOnTheSecondBranchAfterLinesOfTheFirst",
                    [](ExampleChart& c) {
                        // The F exit is drawn second and walked first, so a line for S2 already
                        // exists when Z9 is met. That line must not be handed out.
                        const ElementRef z = c.output("Z9", "0");
                        c.arc(c.x1, z, true);
                        c.arc(c.x1, c.s2, false);
                        c.arc(z, c.s1);
                    },
                    "The condition/out name, Z9, is not a function name."},
        WalkFailure{"ConditionOfTwoLiterals",
                    [](ExampleChart& c) {
                        c.chart.boxes[c.x1.index].text = "X1 X2";
                        c.chart.boxes[c.x1.index].bits = "11";
                        c.arc(c.x1, c.s1, true);
                        c.arc(c.x1, c.s2, false);
                    },
                    "A condition box can contain only one variable."},
        WalkFailure{"LoopThroughOutputBoxes",
                    [](ExampleChart& c) {
                        // The two output boxes lead to each other without a condition between
                        // them, so no variable is tested twice and the check for that cannot end
                        // the walk.
                        const ElementRef a = c.output("Z1", "1");
                        const ElementRef b = c.output("Z1", "1");
                        c.arc(c.x1, a, true);
                        c.arc(c.x1, c.s2, false);
                        c.arc(a, b);
                        c.arc(b, a);
                    },
                    std::string(sm_msg::kOutputBoxLoop)}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vrx
