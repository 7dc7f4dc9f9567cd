// What the tutor shows beyond its verdicts: why a loop was refused, hints, the solution after
// three failed tries, the status line, the summary of a run, and practice maps.

#include <gtest/gtest.h>

#include <set>

#include "base/stop_flag.h"
#include "kmap/kmap_messages.h"
#include "kmap/kmap_practice.h"
#include "kmap_test_support.h"
#include "support/scripted_prompter.h"

namespace vrx {
namespace {

using namespace kmap_text;
using test::map_of;
using test::ScriptedPrompter;

// Terms of three variables A B C (A the most significant).
// A variable left out of a term has its data bit set.
constexpr ChartTerm kAB_{0b001, 0b110, 0, 0};  // A'B'
constexpr ChartTerm kBC{0b111, 0b011, 0, 0};   // B C

class Teaching : public ::testing::Test {
protected:
    // F = A'B' + B C: both essential; A'C (cells 1, 3) is a prime that is not.
    void start(const std::string& cells = "11010001", TutorialInput input = TutorialInput::AllAtOnce)
    {
        kmap = map_of(cells);
        kmap.enter_tutorial({EquationForm::SumOfProducts, input});
        kmap.end_step(stop, prompter);
        ASSERT_EQ(kmap.tutor_state(), TutorState::LoopEssentials);
    }
    std::string loop(const std::vector<int>& minterms)
    {
        prompter.prompts.clear();
        test::loop_cells(kmap, minterms, prompter);
        return prompter.only_text();
    }
    std::string f12()
    {
        prompter.prompts.clear();
        kmap.end_step(stop, prompter);
        return prompter.only_text();
    }

    CKMap kmap = map_of("........");
    StopFlag stop;
    ScriptedPrompter prompter;
};

TEST_F(Teaching, RefusedLoopsShowWhy)
{
    start();
    // Not essential: its cell 1 is covered by A'B' as well, and cell 0 makes A'B' essential.
    EXPECT_EQ(loop({1, 3}), kNotEssential);
    EXPECT_EQ(kmap.tutor_marks().cells, (std::vector<int>{1, 0}));
    // Not a prime implicant: the larger loop around it is outlined.
    EXPECT_EQ(loop({0}), kNotPrime);
    EXPECT_EQ(kmap.tutor_marks().loops, (std::vector<ChartTerm>{kAB_}));
    // A good loop clears the marks.
    EXPECT_EQ(loop({0, 1}), "");
    EXPECT_TRUE(kmap.tutor_marks().empty());

    // Terms that do not match the loops: the first loop without its term is outlined.
    EXPECT_EQ(loop({3, 7}), "");
    EXPECT_EQ(f12(), "");
    ASSERT_EQ(kmap.tutor_state(), TutorState::TypeEssentials);
    kmap.set_pane_text("F = A'B' + A C");
    EXPECT_EQ(f12(), kTermsNotLoops);
    EXPECT_EQ(kmap.tutor_marks().loops, (std::vector<ChartTerm>{kBC}));
    // A typed term without a loop is outlined too.
    kmap.set_pane_text("F = A'B' + B C + A C");
    EXPECT_EQ(f12(), kTermsNotLoops);
    EXPECT_EQ(kmap.tutor_marks().loops, (std::vector<ChartTerm>{ChartTerm{0b111, 0b101, 0, 0}}));
    EXPECT_EQ(kmap.tutor_log().mistakes, (std::array<int, 5>{0, 2, 2, 0, 0}));
}

TEST_F(Teaching, HintsLeadThroughTheStepsAndTheStatusCountsEssentials)
{
    start();
    EXPECT_EQ(kmap.tutor_status(), "Essential prime implicants left: 2");
    kmap.hint();
    ASSERT_EQ(kmap.tutor_marks().cells.size(), 1u);
    const int cell = kmap.tutor_marks().cells.front();
    EXPECT_TRUE(cell == 0 || cell == 7) << cell;  // a cell only one prime implicant covers
    EXPECT_EQ(kmap.tutor_status(), "Essential prime implicants left: 2   Hint: only one prime implicant covers the marked cell; loop it.");
    EXPECT_EQ(loop(cell == 0 ? std::vector<int>{0, 1} : std::vector<int>{3, 7}), "");
    EXPECT_EQ(kmap.tutor_status(), "Essential prime implicants left: 1");
    EXPECT_EQ(loop(cell == 0 ? std::vector<int>{3, 7} : std::vector<int>{0, 1}), "");
    kmap.hint();
    EXPECT_TRUE(kmap.tutor_marks().empty());
    EXPECT_EQ(kmap.tutor_status(), "Essential prime implicants left: 0   Hint: every essential prime implicant is looped; press F12.");
    EXPECT_EQ(f12(), "");
    kmap.hint();
    EXPECT_EQ(kmap.tutor_marks().loops.size(), 2u);
    EXPECT_EQ(kmap.tutor_log().hints, 3);
}

TEST_F(Teaching, AMapWithoutEssentialsSaysSoAndHintsALoopOfAMinimumCover)
{
    start("11100111");  // the cyclic map: every prime implicant has a partner
    EXPECT_EQ(kmap.prompt_lines().front(), "This map has no essential ");
    kmap.hint();
    EXPECT_EQ(kmap.tutor_status(), "Essential prime implicants left: 0   Hint: this map has no essential prime implicant; press F12.");
    EXPECT_EQ(f12(), "");
    ASSERT_EQ(kmap.tutor_state(), TutorState::LoopRemaining);
    // Following every hint completes a minimum solution.
    for (int step = 0; step < 3; ++step) {
        kmap.hint();
        ASSERT_EQ(kmap.tutor_marks().loops.size(), 1u);
        const CKMapLoop hinted = loop_of_term(kmap.tutor_marks().loops.front(), kmap.layout());
        EXPECT_EQ(loop(loop_minterms(hinted, kmap.layout())), "");
    }
    EXPECT_EQ(f12(), "");
    EXPECT_EQ(kmap.tutor_state(), TutorState::TypeRemaining);
}

TEST_F(Teaching, ThreeFailedTriesOfAStepShowTheSolution)
{
    start();
    EXPECT_EQ(loop({0}), kNotPrime);
    EXPECT_EQ(loop({1, 3}), kNotEssential);
    EXPECT_FALSE(kmap.tutor_log().solution_shown);
    EXPECT_EQ(loop({7}), kNotPrime);
    EXPECT_TRUE(kmap.tutor_log().solution_shown);
    EXPECT_EQ(kmap.tutor_marks().loops, (std::vector<ChartTerm>{kAB_, kBC}));
    EXPECT_NE(kmap.tutor_status().find("A minimum solution: F = A' B' + B C."), std::string::npos) << kmap.tutor_status();
    EXPECT_EQ(kmap.tutor_log().mistakes[1], 3);
}

TEST_F(Teaching, ShowSolutionOnRequestInProductOfSumsForm)
{
    kmap = map_of("00101110");  // 0's at 0, 1, 3, 7
    kmap.enter_tutorial({EquationForm::ProductOfSums, TutorialInput::AllAtOnce});
    kmap.end_step(stop, prompter);
    kmap.show_solution();
    EXPECT_EQ(kmap.tutor_status(), "Essential prime implicants left: 2   A minimum solution: F = (A + B)(B' + C').");
}

TEST(TeachingTexts, TermsSolutionsAndSummary)
{
    const NameList names{"A", "B", "C"};
    EXPECT_EQ(term_text(kAB_, EquationForm::SumOfProducts, names), "A' B'");
    EXPECT_EQ(term_text(kAB_, EquationForm::ProductOfSums, names), "(A + B)");
    EXPECT_EQ(term_text(ChartTerm{}, EquationForm::SumOfProducts, names), "1");
    EXPECT_EQ(term_text(ChartTerm{}, EquationForm::ProductOfSums, names), "(0)");
    EXPECT_EQ(solution_text({kAB_, kBC}, EquationForm::SumOfProducts, "F", names), "F = A' B' + B C.");
    EXPECT_EQ(solution_text({}, EquationForm::SumOfProducts, "F", names), "F = 0.");
    TutorLog log;
    log.mistakes = {0, 2, 0, 1, 0};
    log.hints = 3;
    log.solution_shown = true;
    EXPECT_EQ(tutor_summary_text(log, 125),
              "Practice map solved.\n\nMistakes per step:\n"
              "  1. Enter the map: 0\n  2. Loop essential prime implicants: 2\n  3. Type essential terms: 0\n"
              "  4. Loop remaining terms: 1\n  5. Type remaining terms: 0\n"
              "Mistakes in all: 3\nHints used: 3\nThe solution was shown.\nTime: 2 min 5 s");
}

TEST(PracticeMaps, TheSameSeedMakesTheSameExerciseOfTheAskedKind)
{
    std::set<std::string> maps;
    for (int variables : {3, 4, 5})
        for (EquationForm form : {EquationForm::SumOfProducts, EquationForm::ProductOfSums})
            for (bool dont_cares : {false, true})
                for (std::uint32_t seed : {1u, 2u, 99u, 4000000000u}) {
                    const PracticeOptions options{variables, form, dont_cares, seed};
                    const CKMap kmap = make_practice_map(options);
                    EXPECT_EQ(kmap.map().cells(), make_practice_map(options).map().cells());
                    EXPECT_EQ(kmap.layout().variables(), variables);
                    EXPECT_EQ(kmap.layout().diagonal(), variables == 5);
                    const CellValue plotted = form == EquationForm::SumOfProducts ? CellValue::One : CellValue::Zero;
                    int loopable = 0, empty = 0, x = 0;
                    std::string cells;
                    for (const KMapCell& cell : kmap.map().cells()) {
                        loopable += cell.value == plotted;
                        empty += cell.value == CellValue::Empty;
                        x += cell.value == CellValue::X;
                        EXPECT_TRUE(cell.value == plotted || cell.value == CellValue::Empty || cell.value == CellValue::X);
                        cells += cell_char(cell.value);
                    }
                    EXPECT_GE(loopable, 2);
                    EXPECT_GE(empty, 2);  // never constant
                    if (!dont_cares)
                        EXPECT_EQ(x, 0);
                    maps.insert(cells);
                }
    // Different seeds make different maps; a fixed seed makes a fixed map on every machine.
    EXPECT_NE(make_practice_map({5, EquationForm::SumOfProducts, false, 1}).map().cells(),
              make_practice_map({5, EquationForm::SumOfProducts, false, 2}).map().cells());
    const CKMap seven = make_practice_map({4, EquationForm::SumOfProducts, true, 7});
    std::string cells;
    for (const KMapCell& cell : seven.map().cells())
        cells += cell_char(cell.value);
    EXPECT_EQ(cells, "1 1  1     1X1 1");
    EXPECT_EQ(practice_title({4, EquationForm::SumOfProducts, true, 1234}), "Practice 4 SOP X 1234");
    EXPECT_EQ(practice_title({3, EquationForm::ProductOfSums, false, 7}), "Practice 3 POS 7");
}

}  // namespace
}  // namespace vrx
