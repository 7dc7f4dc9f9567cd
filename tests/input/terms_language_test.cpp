#include "input/terms_language.h"

#include <gtest/gtest.h>

#include "input/input_lib.h"
#include "support/recording_intake.h"
#include "support/scripted_prompter.h"

namespace vrx {
namespace {

InputParams params(int variables, int functions, char format = '0') {
    return InputParams{static_cast<std::uint8_t>(functions), static_cast<std::uint8_t>(variables), format, '0'};
}

struct SyntaxCase {
    const char* body;
    int variables;
    int functions;
    char format;
    const char* message;  // "" when the text is correct
};

class CheckTermsSyntax : public ::testing::TestWithParam<SyntaxCase> {};

TEST_P(CheckTermsSyntax, ShowsExactlyTheExpectedMessage) {
    const SyntaxCase& c = GetParam();
    test::ScriptedPrompter prompter;
    CheckResult result = check_terms(split_lines(c.body), params(c.variables, c.functions, c.format), nullptr, prompter);
    EXPECT_EQ(result.ok, std::string(c.message).empty()) << c.body;
    EXPECT_EQ(prompter.only_text(), c.message) << c.body;
}

INSTANTIATE_TEST_SUITE_P(
    Messages, CheckTermsSyntax,
    ::testing::Values(
        SyntaxCase{"1 3 5, 0 2, 7.", 3, 1, '0', ""}, SyntaxCase{"1 3 5.", 3, 1, '0', ""},
        SyntaxCase{"1 3 5", 3, 1, '0', "Missing period or\ninsufficient number of functions."},
        SyntaxCase{"1 3 5\r\n", 3, 1, '0', "Missing period or\ninsufficient number of functions."},
        SyntaxCase{"1 3. 4.", 3, 1, '0', "Only 1 function per line!"},
        SyntaxCase{"1 3. 4.", 3, 2, '0', "Only 1 function per line!"},
        SyntaxCase{"1 3.\n4.", 3, 2, '0', ""}, SyntaxCase{"1 3\n\n4.", 3, 2, '0', "A function must be terminated by '.'"},
        SyntaxCase{"1\n3\n5.", 3, 1, '0', ""}, SyntaxCase{"\n\n1 3.\n\n\n2.\n\n", 3, 2, '0', ""},
        SyntaxCase{", , 7.", 3, 1, '0', "Must have either 1-term or 0-term"}, SyntaxCase{", 2.", 3, 1, '0', ""},
        SyntaxCase{".", 3, 1, '0', "No term in this function"},
        SyntaxCase{"1, 2, 3, 4.", 3, 1, '0', "Only two commas are allowed per function"},
        SyntaxCase{"1 8.", 3, 1, '0', "Input term or a number exceeds maximum value!"},
        SyntaxCase{"1 {odd} 3.", 3, 1, '0', ""}, SyntaxCase{"1 {odd 3.", 3, 1, '0', "Unbalanced Comment Bracket."},
        SyntaxCase{"1 {odd\neven} 3.", 3, 1, '0', ""},
        SyntaxCase{"1 3 5.\n2.", 3, 1, '0', "Extra text, all the functions have already been syntax checked!"},
        SyntaxCase{"1 3 5. 2", 3, 1, '0', "Extra text, all the functions have already been syntax checked!"},
        SyntaxCase{"1 3 5. 2", 3, 2, '0', "A function must be terminated by '.'"},
        SyntaxCase{"1-1, 000.", 3, 1, '1', ""}, SyntaxCase{"1-, 000.", 3, 1, '1', "Improper length of the Binary String!"},
        SyntaxCase{"1\t3\t\t5.", 3, 1, '0', ""}, SyntaxCase{"1.\n{trailing note}", 3, 1, '0', ""},
        SyntaxCase{"", 3, 1, '0', ""}, SyntaxCase{"1 3.", 3, 2, '0', ""},
        SyntaxCase{"4294967295.", 32, 1, '0', ""},
        SyntaxCase{"4294967296.", 32, 1, '0', "Input term or a number exceeds the maximum length!"},
        SyntaxCase{"40000000000.", 32, 1, '3', "Input term or a number exceeds the maximum length!"},
        SyntaxCase{"1 1-2.", 3, 1, '0', "Number contains a dash!"},
        SyntaxCase{"\x01\xff\x7f garbage.", 3, 1, '0', "Nondecimal character!"}));

TEST(CheckTerms, CaretPointsAtTheFailingToken) {
    test::ScriptedPrompter prompter;
    CheckResult result = check_terms(split_lines("1 3,\n  2 9 4."), params(3, 1), nullptr, prompter);
    ASSERT_FALSE(result.ok);
    ASSERT_TRUE(result.caret.has_value());
    EXPECT_EQ(*result.caret, (Caret{1, 4}));
}

TEST(CheckTerms, HandsEveryTermToThePiChartIntake) {
    test::RecordingPiIntake intake;
    test::ScriptedPrompter prompter;
    ASSERT_TRUE(check_terms(split_lines("1 3, 0, 7.\n2 {c} 5."), params(3, 2), &intake, prompter).ok);
    using K = TermListKind;
    EXPECT_EQ(intake.terms, (std::vector<test::RecordedTerm>{{0, K::One, "001", 1},
                                                              {0, K::One, "011", 3},
                                                              {0, K::Zero, "000", 0},
                                                              {0, K::DontCare, "111", 7},
                                                              {1, K::One, "010", 2},
                                                              {1, K::One, "101", 5}}));
    EXPECT_EQ(intake.setup.functions, 2);
    EXPECT_EQ(intake.setup.variables, 3);
    EXPECT_EQ(intake.functions_begun, 2) << "numeric formats clear the duplicate table per function";
}

TEST(CheckTerms, BinaryFormatDoesNotAnnounceFunctions) {
    test::RecordingPiIntake intake;
    test::ScriptedPrompter prompter;
    ASSERT_TRUE(check_terms(split_lines("1-1, 000."), params(3, 1, '1'), &intake, prompter).ok);
    EXPECT_EQ(intake.functions_begun, 0);
    ASSERT_EQ(intake.terms.size(), 2u);
    EXPECT_EQ(intake.terms[0].text, "1-1");
}

TEST(CheckTerms, IncompleteFunctionMessagesByFormat) {
    for (char format : {'0', '1'}) {
        test::RecordingPiIntake intake;
        intake.incomplete = {0};
        test::ScriptedPrompter prompter;
        const char* body = format == '0' ? "0 1 2 3, 4 5, 6." : "0--, 10-, 110.";
        EXPECT_FALSE(check_terms(split_lines(body), params(3, 1, format), &intake, prompter).ok);
        EXPECT_EQ(prompter.only_text(), format == '0' ? "Missing minterm(s)--All minterms must be entered in this function"
                                                      : "All minterms must be entered in this function");
    }
}

TEST(CheckTerms, PiChartSetupFailureEndsTheCheck) {
    test::RecordingPiIntake intake;
    intake.begin_result = false;
    test::ScriptedPrompter prompter;
    EXPECT_FALSE(check_terms(split_lines("1."), params(3, 1), &intake, prompter).ok);
    EXPECT_TRUE(intake.terms.empty());
}

TEST(CheckTerms, EspressoGetsPairsWithOutputPatterns) {
    test::RecordingEspressoIntake intake;
    test::ScriptedPrompter prompter;
    ASSERT_TRUE(check_terms(split_lines("1 3, , 7.\n2."), params(3, 2), &intake, prompter).ok);
    using P = std::pair<std::string, std::string>;
    EXPECT_EQ(intake.pairs, (std::vector<P>{{"010", "01"}, {"111", "-0"}, {"011", "10"}, {"001", "10"}}));
}

TEST(CheckTerms, EspressoRefusesZeroTerms) {
    test::RecordingEspressoIntake intake;
    test::ScriptedPrompter prompter;
    EXPECT_FALSE(check_terms(split_lines("1, 2."), params(3, 1), &intake, prompter).ok);
    EXPECT_EQ(prompter.only_text(), "Espresso does not currently support 0-terms");
}

TEST(CheckTerms, SurvivesHostileInput) {
    std::string garbage;
    for (int i = 0; i < 5000; ++i) garbage += static_cast<char>((i * 131 + 7) % 256);
    for (const std::string& body : {garbage, std::string(100000, '1'), std::string(10000, '.'), std::string(10000, '{'),
                                    std::string(20000, '\n'), std::string("1 ") + std::string(3000, ',') + "."}) {
        test::ScriptedPrompter prompter;
        check_terms(split_lines(body), params(32, 32, '1'), nullptr, prompter);
        EXPECT_LE(prompter.prompts.size(), 1u);
    }
}

}  // namespace
}  // namespace vrx
