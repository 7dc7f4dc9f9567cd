#include "input/equations_language.h"

#include <gtest/gtest.h>

#include "input/input_lib.h"
#include "input/names.h"
#include "support/recording_intake.h"
#include "support/recording_row_intake.h"
#include "support/scripted_prompter.h"

namespace vrx {
namespace {

constexpr char SOP = '0';
constexpr char POS = '1';

InputParams params(char form, int functions = 2) {
    return InputParams{static_cast<std::uint8_t>(functions), 3, form, '1'};
}

// Variables A, B, C and functions F, G.
CNames abc_names() {
    CNames names(3, 2, 0);
    names.set_names(names_list::Variables, {"A", "B", "C"});
    names.set_names(names_list::Functions, {"F", "G"});
    return names;
}

EquationsCheck check(const char* body, char form, TermIntake* intake, test::ScriptedPrompter& prompter) {
    return check_equations(split_lines(body), params(form), abc_names(), intake, prompter);
}

struct SyntaxCase {
    const char* body;
    char form;
    const char* message;  // "" when the text is correct
};

class CheckEquationsSyntax : public ::testing::TestWithParam<SyntaxCase> {};

TEST_P(CheckEquationsSyntax, ShowsExactlyTheExpectedMessage) {
    const SyntaxCase& c = GetParam();
    test::ScriptedPrompter prompter;
    EquationsCheck result = check(c.body, c.form, nullptr, prompter);
    EXPECT_EQ(result.result.ok, std::string(c.message).empty()) << c.body;
    EXPECT_EQ(prompter.only_text(), c.message) << c.body;
}

constexpr char kUndefinedOrSpace[] = "Undefined variable name !\n\tor\nMissing space!";
constexpr char kMissingPeriod[] = "Missing period or\ninsufficient number of functions.";
constexpr char kIllegal[] = "Illegal character between product terms\nor missing parenthesis";

INSTANTIATE_TEST_SUITE_P(
    SumOfProducts, CheckEquationsSyntax,
    ::testing::Values(
        SyntaxCase{"F = A B' + C.", SOP, ""}, SyntaxCase{"F = AB + C.", SOP, kUndefinedOrSpace},
        SyntaxCase{"F = A'B.", SOP, ""}, SyntaxCase{"F = A\tB'C'.", SOP, ""},
        SyntaxCase{"F = A A'.", SOP, "Duplicate variable name within a term!"},
        SyntaxCase{"H = A.", SOP, "Undefined function name!"},
        SyntaxCase{"F = A.\nG = B.\nF = C.", SOP, "Duplicate function name"},
        SyntaxCase{"F = A.\nG = B.\nH = C.", SOP, "Undefined function name!"},
        SyntaxCase{"F = 1.", SOP, ""}, SyntaxCase{"F = 0.\nG = 1.", SOP, ""},
        SyntaxCase{"F = 1 + A.", SOP, kUndefinedOrSpace}, SyntaxCase{"F = A + 1.", SOP, kUndefinedOrSpace},
        SyntaxCase{"F = (A).", SOP, "Parenthesis not allowed in SOP form!"},
        SyntaxCase{"F = A. G = B.", SOP, "Only 1 function per line!"},
        SyntaxCase{"F A + B.", SOP, "A function must contain '='"},
        SyntaxCase{"F = .", SOP, "No term in this function"}, SyntaxCase{"F = + .", SOP, "No term in this function"},
        SyntaxCase{"F = A", SOP, kMissingPeriod}, SyntaxCase{"F = A\r\n", SOP, kMissingPeriod},
        SyntaxCase{"F = A\nB.", SOP, kUndefinedOrSpace}, SyntaxCase{"F = A +\nB.", SOP, ""},
        SyntaxCase{"F = A {first} + B {second}.", SOP, ""},
        SyntaxCase{"F = A {open + B.", SOP, "Unbalanced Comment Bracket."},
        SyntaxCase{"{the output.}\nF = A.\n\n\nG = B.\n{end}", SOP, ""},
        SyntaxCase{"\n\nG = C'.\n\nF = A B C.\n", SOP, ""}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

INSTANTIATE_TEST_SUITE_P(
    ProductOfSums, CheckEquationsSyntax,
    ::testing::Values(SyntaxCase{"F = (A + B')(C).", POS, ""}, SyntaxCase{"F = (A+B') (C) .", POS, ""},
                      SyntaxCase{"F = (A + B) C.", POS, kIllegal}, SyntaxCase{"F = A + B.", POS, kIllegal},
                      SyntaxCase{"F = (A + B.", POS, "Encountered end of function while expecting end of term"},
                      SyntaxCase{"F = ((A).", POS, "Encountered start of term while expecting end of term"},
                      SyntaxCase{"F = (A)).", POS, "Encountered end of term while expecting start of term"},
                      SyntaxCase{"F = (A)(B)(", POS, kMissingPeriod},
                      SyntaxCase{"F = (A\n\nG = (B).", POS, "Delimiter not found!"},
                      SyntaxCase{"F = (D).", POS, "Undefined variable name !"},
                      SyntaxCase{"F = (A B).", POS, "Undefined variable name !"},
                      SyntaxCase{"F = (A + A').", POS, "Duplicate variable name within a term!"},
                      SyntaxCase{"F = (1).\nG = (0).", POS, ""}, SyntaxCase{"F = (1)(A).", POS, "Undefined variable name !"},
                      SyntaxCase{"F = ().", POS, "No term in this function"}, SyntaxCase{"F = ()(A).", POS, ""}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(CheckEquations, PutsTheCaretOnTheOffendingNameAcrossLinesAndComments) {
    struct CaretCase {
        const char* body;
        char form;
        Caret caret;
    };
    for (const CaretCase& c : {CaretCase{"F = A B' + D.", SOP, {0, 11}},
                               CaretCase{"F = {x} A +\n  D'.", SOP, {1, 2}},
                               CaretCase{"F = A.\n  H = B.", SOP, {1, 2}},
                               CaretCase{"G = (A + B)\n(C + B' + C).", POS, {1, 10}},
                               CaretCase{"G = (A + E).", POS, {0, 9}}}) {
        test::ScriptedPrompter prompter;
        EquationsCheck result = check(c.body, c.form, nullptr, prompter);
        ASSERT_FALSE(result) << c.body;
        EXPECT_EQ(result.result.caret, c.caret) << c.body;
    }
}

TEST(CheckEquations, HandsProductsToTheNamedFunctionAsOneTerms) {
    test::RecordingPiIntake intake;
    test::ScriptedPrompter prompter;
    ASSERT_TRUE(check("G = A B' + C.\nF = A'B.", SOP, &intake, prompter));
    EXPECT_EQ(intake.setup.document_kind, 2);
    EXPECT_EQ(intake.setup.functions, 2);
    EXPECT_EQ(intake.setup.variables, 3);
    EXPECT_EQ(intake.setup.format, SOP);
    EXPECT_EQ(intake.functions_begun, 1);  // one function set for the whole document
    const std::vector<test::RecordedTerm> expected{{1, TermListKind::One, "10-", 0},
                                                   {1, TermListKind::One, "--1", 0},
                                                   {0, TermListKind::One, "01-", 0}};
    EXPECT_EQ(intake.terms, expected);
}

TEST(CheckEquations, HandsSumsOverAsZeroTermsOfTheirMaxtermCubes) {
    test::RecordingPiIntake intake;
    test::ScriptedPrompter prompter;
    ASSERT_TRUE(check("F = (A + B')()(C).", POS, &intake, prompter));
    EXPECT_EQ(intake.functions_begun, 0);
    const std::vector<test::RecordedTerm> expected{{0, TermListKind::Zero, "01-", 0},
                                                   {0, TermListKind::Zero, "--0", 0}};
    EXPECT_EQ(intake.terms, expected);
}

TEST(CheckEquations, MarksConstantsAndHandsNothingOverForThem) {
    test::RecordingPiIntake intake;
    test::ScriptedPrompter prompter;
    EquationsCheck result = check("F = 1.\nG = 0.", SOP, &intake, prompter);
    ASSERT_TRUE(result);
    EXPECT_TRUE(intake.terms.empty());
    ASSERT_EQ(result.functions.size(), 2u);
    EXPECT_EQ(result.functions[0], (EquationMarks{true, true, false}));
    EXPECT_EQ(result.functions[1], (EquationMarks{true, false, true}));

    // Check Syntax accepts a constant as well: it has no term, yet it is a whole equation.
    test::ScriptedPrompter quiet;
    EquationsCheck syntax = check("F = (0).", POS, nullptr, quiet);
    EXPECT_TRUE(syntax);
    EXPECT_TRUE(syntax.functions[0].constant_zero);
    EXPECT_FALSE(syntax.functions[1].defined);
}

TEST(CheckEquations, GivesEspressoPairsAtTheFrontInTheNamedFunctionsColumn) {
    test::RecordingEspressoIntake intake;
    test::ScriptedPrompter prompter;
    ASSERT_TRUE(check("G = A C.\nF = B'.\n", SOP, &intake, prompter));
    const std::vector<std::pair<std::string, std::string>> expected{{"-0-", "10"}, {"1-1", "01"}};
    EXPECT_EQ(intake.pairs, expected);
}

TEST(CheckEquations, GivesEspressoTheConstantOneAsTheUniversalCube) {
    test::RecordingEspressoIntake intake;
    test::ScriptedPrompter prompter;
    ASSERT_TRUE(check("G = 1.\nF = 0.", SOP, &intake, prompter));
    const std::vector<std::pair<std::string, std::string>> expected{{"---", "01"}};
    EXPECT_EQ(intake.pairs, expected);
}

TEST(CheckEquations, RefusesProductOfSumsToEspresso) {
    test::RecordingEspressoIntake intake;
    test::ScriptedPrompter prompter;
    EXPECT_FALSE(check("F = (A).", POS, &intake, prompter));
    EXPECT_EQ(prompter.only_text(), "Espresso does not currently support 0-terms");
    EXPECT_TRUE(intake.pairs.empty());
}

TEST(CheckEquations, StopsAtTheSimplifiersRefusal) {
    test::RecordingRowIntake intake;
    intake.refuse = {1};
    test::ScriptedPrompter prompter;
    EquationsCheck result = check("F = A + B + C.\nG = A.", SOP, &intake, prompter);
    EXPECT_FALSE(result);
    EXPECT_EQ(prompter.only_text(), "Duplicate term");
    EXPECT_EQ(intake.terms.size(), 2u);  // nothing after the refused term
    EXPECT_EQ(result.result.caret, (Caret{0, 8}));
}

TEST(CheckEquations, FailsWhenTheSimplifierCannotStart) {
    test::RecordingPiIntake intake;
    intake.begin_result = false;
    test::ScriptedPrompter prompter;
    EXPECT_FALSE(check("F = A.", SOP, &intake, prompter));
    EXPECT_TRUE(intake.terms.empty());
}

TEST(CheckEquationText, ReadsTheWholeTextAsOneEquation) {
    CNames map_names(3, 1, 0, NameStyle::KarnaughMap);  // A, B, C and F
    const InputParams one_function{1, 3, SOP, '0'};
    test::RecordingPiIntake intake;
    test::ScriptedPrompter prompter;
    ASSERT_TRUE(check_equation_text("F = A'B + C", one_function, map_names, &intake, prompter));
    const std::vector<test::RecordedTerm> expected{{0, TermListKind::One, "01-", 0}, {0, TermListKind::One, "--1", 0}};
    EXPECT_EQ(intake.terms, expected);

    // Line breaks join without a separator; the caret counts in the text's own lines.
    test::ScriptedPrompter failing;
    EquationsCheck joined = check_equation_text("F = A +\r\nB D", one_function, map_names, nullptr, failing);
    EXPECT_FALSE(joined);
    EXPECT_EQ(failing.only_text(), kUndefinedOrSpace);
    EXPECT_EQ(joined.result.caret, (Caret{1, 2}));

    test::ScriptedPrompter constant;
    EquationsCheck pos = check_equation_text("F = (1)", InputParams{1, 3, POS, '0'}, map_names, nullptr, constant);
    EXPECT_TRUE(pos) << constant.only_text();
    EXPECT_TRUE(pos.functions[0].constant_one);
}

}  // namespace
}  // namespace vrx
