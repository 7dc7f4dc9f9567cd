/*
 * Drives the tutorial the way a user would and checks its state, its messages and the text in the
 * pane. The steps run from entering the map through looping and typing the essential terms to
 * looping and typing the remaining ones, and F12 closes a step if its work is right. With
 * AllAtOnce the terms are typed after the looping step; with EachTerm each accepted loop is
 * followed at once by typing its term. A correct end switches the mode off and puts a period after
 * the equation.
 */
#include <gtest/gtest.h>

#include "base/stop_flag.h"
#include "kmap/kmap_messages.h"
#include "kmap_test_support.h"
#include "support/scripted_prompter.h"

namespace vrx {
namespace {

using namespace kmap_text;
using test::map_of;
using test::ScriptedPrompter;

// Holds one map, prompter and stop flag per test. The helpers empty the list of prompts first, so
// each returns what its own action caused; the count of beeps is not reset.
class Tutor : public ::testing::Test {
protected:
    // Leaves the tutor at the first step with the cells already plotted, so a test has to call
    // f12() before its loops are accepted.
    void start(const std::string& cells, EquationForm form, TutorialInput input)
    {
        kmap = map_of(cells);
        kmap.enter_tutorial({form, input});
    }
    // Loops the cells and answers the message it gave ("" for none).
    std::string loop(const std::vector<int>& minterms)
    {
        prompter.prompts.clear();
        kmap.choose_tool(KMapTool::Loop, prompter);
        kmap.act_on_cells(minterms, prompter);
        kmap.enter_loop(prompter);
        return prompter.only_text();
    }
    std::string f12()
    {
        prompter.prompts.clear();
        kmap.end_step(stop, prompter);
        return prompter.only_text();
    }
    // Types the text at the end of the pane, each key through the tutorial's filter.
    std::string type(const std::string& text)
    {
        prompter.prompts.clear();
        for (char key : text) {
            // The filter sees each key before it reaches the pane. A key that is not passed on is
            // dropped, and Enter is never added to the text, as it just ends a term.
            if (kmap.tutor_key(key, kmap.pane_text().size(), prompter) == KeyOutcome::Pass && key != '\r')
                kmap.set_pane_text(kmap.pane_text() + key);
        }
        return prompter.only_text();
    }

    CKMap kmap = map_of("........");
    StopFlag stop;
    ScriptedPrompter prompter;
};

TEST_F(Tutor, EnteringTheModeResetsLoopsAndPane)
{
    kmap = map_of("11100111");
    // Gives the map a loop and a pane text, so that the checks below prove that entering the mode
    // removes them.
    test::loop_cells(kmap, {0, 1}, prompter);
    kmap.set_pane_text("F = x.");
    kmap.enter_tutorial({EquationForm::SumOfProducts, TutorialInput::EachTerm});
    EXPECT_EQ(kmap.tutor_state(), TutorState::EnterMap);
    EXPECT_TRUE(kmap.map().loops().empty());
    EXPECT_EQ(kmap.pane_text(), "F = ");
    EXPECT_FALSE(kmap.pane_editable());
    EXPECT_EQ(kmap.tool(), KMapTool::PlotOnes);
    EXPECT_EQ(kmap.prompt_lines(), (std::vector<std::string>{"Enter a new map!", "(Hit F12 when finished)"}));
    EXPECT_FALSE(kmap.derive_enabled());
    EXPECT_FALSE(kmap.check_enabled());
    // Typing is refused while the map is being entered.
    EXPECT_EQ(type("A"), kNoTextNow);
}

TEST_F(Tutor, LoopsOnlyInTheLoopingSteps)
{
    start("11100111", EquationForm::SumOfProducts, TutorialInput::EachTerm);
    // The refusal in this step is a beep without a message, so the empty text alone would look
    // like success.
    EXPECT_EQ(loop({0, 1}), "");
    EXPECT_EQ(prompter.beeps, 1);
    EXPECT_TRUE(kmap.map().loops().empty());
}

TEST_F(Tutor, OnlyDontCaresKeepTheFirstState)
{
    start("XX......", EquationForm::SumOfProducts, TutorialInput::EachTerm);
    EXPECT_EQ(f12(), kNoOneOrZero);
    EXPECT_EQ(kmap.tutor_state(), TutorState::EnterMap);
}

// F = sum of 0, 1, 5, 6, 7: essentials A'B' and A B, then B'C or A C for minterm 5.
TEST_F(Tutor, EssentialsThenRemainingTermsTypedAllAtOnce)
{
    start("11000111", EquationForm::SumOfProducts, TutorialInput::AllAtOnce);
    EXPECT_EQ(f12(), "");
    EXPECT_EQ(kmap.tutor_state(), TutorState::LoopEssentials);
    EXPECT_EQ(kmap.tool(), KMapTool::Loop);
    // The loop is a prime implicant, but A'B' also covers minterm 1 and A C also covers minterm 5.
    EXPECT_EQ(loop({1, 5}), kNotEssential);
    // The single cell fits into the larger loop 0, 1, so it is not prime.
    EXPECT_EQ(loop({0}), kNotPrime);
    EXPECT_TRUE(kmap.map().selection().empty());  // cleared after every attempt
    EXPECT_EQ(loop({2}), kLoopOnes);
    EXPECT_EQ(loop({0, 1}), "");
    // A B is still missing: it is essential because no other prime implicant covers minterm 6.
    EXPECT_EQ(f12(), kNotAllEssentials);
    EXPECT_EQ(loop({6, 7}), "");
    EXPECT_EQ(f12(), "");
    EXPECT_EQ(kmap.tutor_state(), TutorState::TypeEssentials);
    EXPECT_TRUE(kmap.pane_editable());
    EXPECT_EQ(kmap.prompt_lines(), (std::vector<std::string>{"Type in all selected terms! ", "(Hit F12 when finished)"}));
    // The partial check on '+': loops whose terms are not typed yet pass, a wrong term not.
    EXPECT_EQ(type("A'B' +"), "");
    EXPECT_EQ(kmap.pane_text(), "F = A'B' +");
    // A C is a prime implicant of the map, but no loop was drawn for it, and typed terms are
    // compared with the loops.
    EXPECT_EQ(type(" A C +"), kTermsNotLoops);
    kmap.set_pane_text("F = A'B' + A B");
    EXPECT_EQ(f12(), "");
    EXPECT_EQ(kmap.tutor_state(), TutorState::LoopRemaining);
    EXPECT_FALSE(kmap.pane_editable());
    // The two essentials leave minterm 5 uncovered.
    EXPECT_EQ(f12(), kNotAllRemaining);
    // Looping an essential again must not take it away in this step.
    EXPECT_EQ(loop({6, 7}), kKeepEssential);
    // Cell 4 holds a 0 and cell 5 a 1, which gives a different message than the lone 0 of the next
    // line.
    EXPECT_EQ(loop({4, 5}), kOneAndZeroInLoop);
    EXPECT_EQ(loop({4}), kOnlyOnesInLoop);
    EXPECT_EQ(loop({5, 7}), "");
    // The same loop was refused as not essential before. Now A C covers minterm 5, so it would add
    // nothing.
    EXPECT_EQ(loop({1, 5}), kAlreadyCovered);
    EXPECT_EQ(f12(), "");
    EXPECT_EQ(kmap.tutor_state(), TutorState::TypeRemaining);
    EXPECT_EQ(type(" + A C"), "");
    EXPECT_EQ(f12(), kTutorCorrect);
    EXPECT_FALSE(kmap.tutorial_on());
    EXPECT_EQ(kmap.pane_text(), "F = A'B' + A B + A C.");
}

// F = sum of 0, 1, 2, 5, 6, 7: no essential implicant, two minimal solutions (cyclic).
TEST_F(Tutor, CyclicMapWithoutEssentialsTypedTermByTerm)
{
    start("11100111", EquationForm::SumOfProducts, TutorialInput::EachTerm);
    EXPECT_EQ(f12(), "");
    // Minterm 0 is also in the loop 0, 2 and minterm 1 in the loop 1, 5.
    EXPECT_EQ(loop({0, 1}), kNotEssential);
    EXPECT_EQ(f12(), "");  // nothing to loop or type: straight to the remaining terms
    EXPECT_EQ(kmap.tutor_state(), TutorState::LoopRemaining);
    // This choice settles which solution is followed: 0, 1 with 2, 6 and 5, 7. The other one is 0,
    // 2 with 1, 5 and 6, 7.
    EXPECT_EQ(loop({0, 1}), "");
    EXPECT_EQ(kmap.tutor_state(), TutorState::TypeRemaining);
    EXPECT_EQ(kmap.tool(), KMapTool::Text);
    EXPECT_EQ(kmap.prompt_lines(), (std::vector<std::string>{"Type in the selected term! ", "(Hit Enter)"}));
    EXPECT_EQ(type("A'C'\r"), kTermsNotLoops);
    EXPECT_EQ(kmap.tutor_state(), TutorState::TypeRemaining);
    // The refused term is cleared from the pane here, because type() appends to what is there.
    kmap.set_pane_text("F = ");
    EXPECT_EQ(type("A'B'\r"), "");
    EXPECT_EQ(kmap.tutor_state(), TutorState::LoopRemaining);
    EXPECT_EQ(loop({0, 2}), kShouldNotSelect);  // A'C' belongs to the other solution
    EXPECT_EQ(loop({2, 6}), "");
    EXPECT_EQ(type(" + B C'\r"), "");
    EXPECT_EQ(loop({5, 7}), "");
    EXPECT_EQ(type(" + A C\r"), "");
    EXPECT_EQ(f12(), kTutorCorrect);
    EXPECT_EQ(kmap.pane_text(), "F = A'B' + B C' + A C.");
}

TEST_F(Tutor, ConstantOneMapIsTheUniversalLoopAndTheValueOne)
{
    start("1X111111", EquationForm::SumOfProducts, TutorialInput::EachTerm);
    EXPECT_EQ(f12(), "");
    // The X in cell 1 counts as a 1, so one loop may take the whole map. Its term has no literals
    // and is typed as 1.
    EXPECT_EQ(loop({0, 1, 2, 3, 4, 5, 6, 7}), "");
    EXPECT_EQ(type("1\r"), "");
    EXPECT_EQ(kmap.tutor_state(), TutorState::LoopEssentials);
    // No minterm is left over, so F12 ends the exercise without the steps for remaining terms.
    EXPECT_EQ(f12(), kTutorCorrect);
    EXPECT_EQ(kmap.pane_text(), "F = 1.");
}

TEST_F(Tutor, ConstantZeroMapAsksForTheFunctionValue)
{
    start("00000000", EquationForm::SumOfProducts, TutorialInput::AllAtOnce);
    EXPECT_EQ(f12(), "");
    // The map has no 1 to loop, so the step closes with no loop drawn.
    EXPECT_EQ(f12(), "");
    EXPECT_EQ(kmap.tutor_state(), TutorState::TypeEssentials);
    EXPECT_TRUE(kmap.constant_function());
    EXPECT_EQ(kmap.prompt_lines().front(), "Type in function value! ");
    kmap.set_pane_text("F = 1");
    EXPECT_EQ(f12(), kTermsNotLoops);  // 1 is the universal term, and no loop is drawn
    kmap.set_pane_text("F = 0");
    EXPECT_EQ(f12(), kTutorCorrect);
}

TEST_F(Tutor, ProductOfSumsLoopsZerosAndTypesSums)
{
    // Zeros at 2, 3 (sum A + B') and 4 (sum A' + B + C), both essential.
    start("11001111", EquationForm::ProductOfSums, TutorialInput::EachTerm);
    // Set directly in the map, still in the first step. The 0 in cell 4 (100) stands alone, since
    // its neighbours 0, 5 and 6 hold 1's.
    kmap.map().set_cell(4, {CellValue::Zero, true, false});
    EXPECT_EQ(f12(), "");
    EXPECT_EQ(loop({0, 1}), kLoopZeros);
    EXPECT_EQ(loop({2, 3}), "");
    // Cells 2 and 3 are A = 0, B = 1. The sum must be 0 there, so each literal is the opposite of
    // the cell's value: A + B'.
    EXPECT_EQ(type("(A + B')\r"), "");
    EXPECT_EQ(loop({4}), "");
    EXPECT_EQ(type("(A' + B + C)\r"), "");
    EXPECT_EQ(f12(), kTutorCorrect);
    EXPECT_EQ(kmap.pane_text(), "F = (A + B')(A' + B + C).");
}

TEST_F(Tutor, AClosingParenthesisThatFailsThePartialCheckIsTakenBack)
{
    start("11001111", EquationForm::ProductOfSums, TutorialInput::AllAtOnce);
    kmap.map().set_cell(4, {CellValue::Zero, true, false});
    f12();
    loop({2, 3});
    loop({4});
    f12();
    // The messages of the four calls above are not looked at; this stops the test if one of them
    // went wrong.
    ASSERT_EQ(kmap.tutor_state(), TutorState::TypeEssentials);
    // In a sum the '+' stands between literals, so the closing parenthesis is the key that sets
    // off the check.
    EXPECT_EQ(type("(A + B)"), kTermsNotLoops);
    EXPECT_EQ(kmap.pane_text(), "F = (A + B");
    kmap.set_pane_text("F = ");
    EXPECT_EQ(type("(A + B')"), "");
    EXPECT_EQ(kmap.pane_text(), "F = (A + B')");
    // One correct sum satisfies the check while typing, but F12 also needs the sum of the loop
    // around cell 4.
    EXPECT_EQ(f12(), kTermsNotLoops);  // the full check wants every loop's sum
    EXPECT_EQ(type("(A' + B + C)"), "");
    EXPECT_EQ(f12(), kTutorCorrect);
}

TEST_F(Tutor, ClearLoopsEndsTheMode)
{
    start("11100111", EquationForm::SumOfProducts, TutorialInput::EachTerm);
    // The mode is still in its first step with no loop drawn, and clearing the loops ends it all
    // the same.
    kmap.clear(ClearOption::Loops, nullptr, prompter);
    EXPECT_FALSE(kmap.tutorial_on());
}

}  // namespace
}  // namespace vrx
