// Check Syntax of SM charts: every rule with its messages, in the order the rules are checked.

#include <gtest/gtest.h>

#include <functional>

#include "sm/sm_messages.h"
#include "sm/sm_validate.h"
#include "sm_fixture.h"
#include "support/scripted_prompter.h"

namespace vrx {
namespace {

// S0 tests X1 (T to S1, F to S2); S1 and S2 have no exit. Cases change it.
struct Chart : test::ChartBuilder {
    // The condition box starts without exits, so each case decides which ones it gets. A case
    // about some other rule calls both_exits() first, as an incomplete condition box would be
    // reported instead.
    ElementRef s0 = state("S0", "Z1", "1");
    ElementRef s1 = state("S1", "", "0");
    ElementRef s2 = state("S2", "", "0");
    ElementRef x1 = condition("X1", "1-");
    Chart() { arc(s0, x1); }
    // Draws the true exit first, so exit0 is the false one leading to S2. Meant to be called once,
    // on a condition box that has no exits yet.
    void both_exits() {
        arc(x1, s1, true);
        arc(x1, s2, false);
    }
    // The reference points into the chart's list of boxes, so take it again after adding a box,
    // which may move the list.
    CCondOut& box(ElementRef ref) { return chart.boxes[ref.index]; }
};

// The messages are listed in the order they are shown; one broken rule can show two of them.
struct Case {
    const char* name;
    std::function<void(Chart&)> build;
    std::vector<std::string> messages;  // empty: the chart passes
};

class SmValidate : public ::testing::TestWithParam<Case> {};

// The whole list of messages is compared, so a surplus message fails the case just as a missing
// one does.
TEST_P(SmValidate, ShowsTheFirstRuleBroken) {
    Chart c;
    GetParam().build(c);
    test::ScriptedPrompter prompter;
    EXPECT_EQ(ValidateSmChart(c.chart, prompter), GetParam().messages.empty());
    EXPECT_EQ(prompter.texts(), GetParam().messages);
}

TEST(SmValidateMarks, TheElementOfTheMessageWhileItIsUp) {
    // Unlabelled exits: the condition box; a dangling state box exit: that state box.
    Chart unlabelled;
    // Both exits are there, so the rule about two outgoing arcs is met and the one about labels is
    // reached.
    unlabelled.arc(unlabelled.x1, unlabelled.s1);
    unlabelled.arc(unlabelled.x1, unlabelled.s2);
    Chart dangling;
    dangling.both_exits();
    dangling.arc(dangling.s1, std::nullopt);
    // The pairs hold pointers, so the charts built above are checked themselves and not copied.
    for (auto [chart, element] : {std::pair{&unlabelled, unlabelled.x1}, std::pair{&dangling, dangling.s1}}) {
        test::ScriptedPrompter prompter;
        std::vector<std::optional<ElementRef>> marks;
        // Starts at a count that cannot pass the check below, so the test fails if no element is
        // ever marked.
        std::size_t messagesWhenMarked = 99;
        EXPECT_FALSE(ValidateSmChart(chart->chart, prompter, [&](std::optional<ElementRef> e) {
            if (e) messagesWhenMarked = prompter.prompts.size();
            marks.push_back(e);
        }));
        EXPECT_EQ(messagesWhenMarked, 0u);  // marked before its message
        // Exactly two calls: the element before the message, then an empty one that takes the mark
        // away.
        EXPECT_EQ(marks, (std::vector<std::optional<ElementRef>>{element, std::nullopt}));
    }
}

// Some cases expect this message after a more specific one, others expect it alone.
const std::string kSimple{sm_msg::kOnlySimpleExpressions};

INSTANTIATE_TEST_SUITE_P(
    Rules, SmValidate,
    ::testing::Values(
        Case{"ExampleChartPasses", [](Chart& c) { c.both_exits(); }, {}},
        Case{"StateBoxesWithoutExitsPass",
             [](Chart& c) {
                 c.both_exits();
                 // Now no state leads to the condition box, and the chart still passes: a box that
                 // is not reached is no error.
                 c.chart.stateBoxes[0].exit.reset();
             },
             {}},
        Case{"OutputBoxWithoutExit",
             [](Chart& c) {
                 c.both_exits();
                 // No arc leads to this box, yet it is still checked.
                 c.output("Z1", "1");
             },
             {"All output boxes must have an outgoing arc!"}},
        Case{"OutputBoxExitDangles",
             [](Chart& c) {
                 c.both_exits();
                 // An arc without a destination gets a different message from having no arc at
                 // all.
                 c.arc(c.output("Z1", "1"), std::nullopt);
             },
             {"Dangling arc !"}},
        Case{"OutputBoxesInALoop",
             [](Chart& c) {
                 c.both_exits();
                 const ElementRef a = c.output("Z1", "1");
                 const ElementRef b = c.output("Z1", "1");
                 c.arc(a, b);
                 c.arc(b, a);
             },
             {std::string(sm_msg::kOutputBoxLoop)}},
        Case{"OutputBoxLeadingIntoALoop",
             [](Chart& c) {
                 c.both_exits();
                 // The box a is not part of the loop between b and d. A walk from a never comes
                 // back to a, so watching only for the starting box would not end it.
                 const ElementRef a = c.output("Z1", "1");
                 const ElementRef b = c.output("Z1", "1");
                 const ElementRef d = c.output("Z1", "1");
                 c.arc(a, b);
                 c.arc(b, d);
                 c.arc(d, b);
             },
             {std::string(sm_msg::kOutputBoxLoop)}},
        Case{"ConditionBoxWithOneExit", [](Chart& c) { c.arc(c.x1, c.s1, true); },
             {"All condition boxes must have 2 outgoing arcs!"}},
        Case{"ConditionBoxExitsUnlabelled",
             [](Chart& c) {
                 c.arc(c.x1, c.s1);
                 c.arc(c.x1, c.s2);
             },
             {"All arcs from condition boxes must be labeled!"}},
        Case{"ConditionBoxExitDangles",
             [](Chart& c) {
                 // Both exits exist and are labelled, so only the missing destination is left to
                 // report.
                 c.arc(c.x1, c.s1, true);
                 c.arc(c.x1, std::nullopt, false);
             },
             {"Dangling arc !"}},
        Case{"ExitToAnElementThatIsGone",
             [](Chart& c) {
                 c.both_exits();
                 // The chart has a single box, so index 9 points past the list and counts as
                 // dangling, like an arc without a destination.
                 c.chart.boxes[0].exit0->destination = ElementRef{ElementKind::Box, 9};
             },
             {"Dangling arc !"}},
        Case{"TrailingPlus",
             [](Chart& c) {
                 c.both_exits();
                 // Blanks after the plus do not complete the expression. Only the text is changed
                 // here; the bits still say "1-", so the check must read the text.
                 c.box(c.x1).text = "X1 +  ";
             },
             {"Incomplete Expression ! Please try again !", kSimple}},
        Case{"ConsecutiveComplements",
             [](Chart& c) {
                 c.both_exits();
                 c.box(c.x1).text = "X1''";
             },
             {"No consecutive complements allowed!", kSimple}},
        Case{"Parentheses",
             [](Chart& c) {
                 c.both_exits();
                 // Unlike the two cases above, parentheses bring no message of their own before
                 // the general one.
                 c.box(c.x1).text = "(X1)";
             },
             {kSimple}},
        Case{"NoExpression",
             [](Chart& c) {
                 c.both_exits();
                 // Not an empty text, but it holds no variable.
                 c.box(c.x1).text = " / ";
             },
             {"Decision boxes must have expressions"}},
        Case{"TwoVariablesLeadingToStatesPass",
             [](Chart& c) {
                 c.both_exits();
                 // Two variables are accepted here because both exits lead straight to state
                 // boxes; the next case shows where they are not.
                 c.box(c.x1).text = "X1 X2";
             },
             {}},
        Case{"TwoVariablesLeadingToAConditionPastAnOutputBox",
             [](Chart& c) {
                 // The false exit reaches X2 only through an output box, so the check has to look
                 // past output boxes to find the next condition box.
                 const ElementRef z = c.output("Z1", "1");
                 const ElementRef x2 = c.condition("X2", "-1");
                 c.arc(c.x1, c.s1, true);
                 c.arc(c.x1, z, false);
                 c.arc(z, x2);
                 c.arc(x2, c.s1, true);
                 c.arc(x2, c.s2, false);
                 c.box(c.x1).text = "X1+X2";
             },
             {"Condition box in link path has more than one variable."}},
        Case{"StateBoxExitDangles",
             [](Chart& c) {
                 c.both_exits();
                 c.arc(c.s1, std::nullopt);
             },
             {"Dangling arc !"}},
        Case{"BoxesAreCheckedBeforeStateBoxes",
             [](Chart& c) {
                 // Two rules are broken at once: S1's exit dangles and X1 has one exit. Only the
                 // message about the condition box may appear, which fixes the order and shows
                 // that checking stops at the first error.
                 c.arc(c.s1, std::nullopt);
                 c.arc(c.x1, c.s1, true);
             },
             {"All condition boxes must have 2 outgoing arcs!"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vrx
