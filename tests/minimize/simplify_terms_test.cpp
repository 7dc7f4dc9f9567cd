// The Simplification command on Terms documents, from the body text to the report.

#include <gtest/gtest.h>

#include "base/stop_flag.h"
#include "input/names.h"
#include "minimize/chart/cs_pi_pet.h"
#include "minimize/output_text.h"
#include "minimize/simplify_terms.h"
#include "support/scripted_prompter.h"

namespace vrx {
namespace {

struct Outcome {
    SimplifyOutcome outcome;
    std::string text;
    std::vector<std::string> messages;
};

Outcome simplify(std::vector<std::string> body, SimplifyOptions options, int variables = 3, int functions = 1,
             std::deque<Answer> answers = {}, std::string earlier = {})
{
    InputParams params{static_cast<std::uint8_t>(functions), static_cast<std::uint8_t>(variables), format_code::Decimal,
                       names_code::Entered};
    CNames names(variables, functions, 0);
    if (variables == 3)
        names.set_names(names_list::Variables, {"A", "B", "C"});
    if (functions == 1)
        names.set_names(names_list::Functions, {"F"});
    OutputText out(earlier);
    test::ScriptedPrompter prompter(std::move(answers));
    StopFlag stop;
    const SimplifyOutcome outcome = simplify_terms(body, params, names, options, out, prompter, stop);
    return {outcome, out.text(), prompter.texts()};
}

constexpr char kPiChartHeader[] = "\r\n     Simplification Routine:  PI Chart\r\n\r\n";

TEST(SimplifyTerms, PiChartWithEveryOption)
{
    SimplifyOptions options;
    options.all_primes = true;
    options.essentials = true;
    options.costs = true;
    const Outcome run = simplify({"0 1 2 5 6 7."}, options);
    EXPECT_EQ(run.outcome, SimplifyOutcome::Written);
    EXPECT_TRUE(run.messages.empty());
    EXPECT_EQ(run.text, std::string(kPiChartHeader) +
                            "Prime Implicants for the Function F\r\n"
                            "   A B\r\n   A C\r\n   B C'\r\n   B'C\r\n   A'C'\r\n   A'B'\r\n"
                            "6 Prime Implicants\r\n\r\n"
                            "F  =  A B + B'C + A'C' \r\n"
                            "\r\n     Input Cost = 9           Gate Cost  = 4\r\n"
                            "\r\n");
}

TEST(SimplifyTerms, PetrickPrintsBothMinimalSolutions)
{
    for (Routine routine : {Routine::PetrickAll, Routine::Petrick5}) {
        SimplifyOptions options;
        options.routine = routine;
        options.costs = true;
        const Outcome run = simplify({"0 1 2 5 6 7."}, options);
        const std::string name = routine == Routine::PetrickAll ? "Petrick All" : "Petrick 5";
        const std::string cost = "\r\n     Input Cost = 9           Gate Cost  = 4\r\n";
        EXPECT_EQ(run.text, "\r\n     Simplification Routine:  " + name + "\r\n\r\n" +
                                "F  =  A B + B'C + A'C' \r\n" + cost + "\r\n" +
                                "F  =  A C + B C' + A'B' \r\n" + cost + "\r\n");
    }
}

TEST(SimplifyTerms, PetrickWithEssentialsMarksOnlyThem)
{
    // m(0, 2, 3, 4, 5, 7) without don't-cares has no essentials; m(0,1,2,3,7) only essentials.
    SimplifyOptions options;
    options.routine = Routine::PetrickAll;
    options.essentials = true;
    const Outcome run = simplify({"0 1 2 3 7."}, options);
    EXPECT_EQ(run.text, "\r\n     Simplification Routine:  Petrick All\r\n\r\nF  =  B C* + A'* \r\n\r\n");
}

TEST(SimplifyTerms, ConstantAndProductOfSums)
{
    SimplifyOptions pos;
    pos.form = EquationForm::ProductOfSums;
    pos.all_primes = true;
    pos.costs = true;
    // Zero-terms and don't-cares fill the space: the cover of the zeros is everything, "(0)".
    const Outcome constant = simplify({", 0 1 2 3, 4 5 6 7."}, pos);
    EXPECT_EQ(constant.text, std::string(kPiChartHeader) +
                                 "Prime Implicants for the Function F\r\n   (0)\r\n\r\n"
                                 "F  =  (0)\r\n"
                                 "\r\n     Input Cost = 0           Gate Cost  = 0\r\n\r\n");

    SimplifyOptions plain_pos;
    plain_pos.form = EquationForm::ProductOfSums;
    const Outcome run = simplify({"4 5 6 7."}, plain_pos);
    EXPECT_EQ(run.text, std::string(kPiChartHeader) + "F  =  (A ) \r\n\r\n");
}

TEST(SimplifyTerms, SeveralFunctionsWithDefaultNamesAndEarlierText)
{
    SimplifyOptions options;
    options.complemented = true;
    const Outcome run = simplify({"1 3.", "0 1 2 3."}, options, 2, 2, {}, "earlier");
    EXPECT_EQ(run.text, "earlier\r\n" + std::string(50, '*') + "\r\n" + kPiChartHeader +
                            "Z1' =  X2' \r\n\r\n"
                            "Z2' =  0\r\n\r\n");
}

TEST(SimplifyTerms, RefusedAndDeclinedRunsWriteNothing)
{
    const Outcome duplicate = simplify({"1 3, 3."}, {});
    EXPECT_EQ(duplicate.outcome, SimplifyOutcome::Refused);
    EXPECT_EQ(duplicate.messages, std::vector<std::string>{"Duplicate term"});
    EXPECT_EQ(duplicate.text, "");

    // Eleven variables: the PI chart warning; Yes gives up, No goes on at the user's risk.
    const std::string warning =
        "PIChart is not recommended for more than 10 variables.\nDo you want to try again using Espresso?\n"
        "(If necessary, convert State table to PLA table first.)";
    const Outcome declined = simplify({"1 3."}, {}, 11, 1, {Answer::Yes});
    EXPECT_EQ(declined.outcome, SimplifyOutcome::Declined);
    EXPECT_EQ(declined.messages, std::vector<std::string>{warning});
    EXPECT_EQ(declined.text, "");

    const Outcome risky = simplify({"1 3."}, {}, 11, 1, {Answer::No});
    EXPECT_EQ(risky.outcome, SimplifyOutcome::Written);
    EXPECT_EQ(risky.messages, (std::vector<std::string>{warning, "Contiune at your own risk!"}));

    EXPECT_TRUE(simplify({"1 3."}, {}, 10).messages.empty());
    SimplifyOptions petrick;
    petrick.routine = Routine::PetrickAll;
    EXPECT_TRUE(simplify({"1 3."}, petrick, 11).messages.empty());
}

TEST(SimplifyTerms, StopRequestEndsTheRunAndWritesNothing)
{
    SimplifyOptions options;
    CS_pi_pet simplifier(options);
    test::ScriptedPrompter prompter;
    ASSERT_TRUE(simplifier.begin(IntakeSetup{1, 8, format_code::Decimal}));
    for (std::uint32_t v = 0; v < 256; v += 3) {
        simplifier.fields.input_value = v;
        ASSERT_TRUE(simplifier.add_term(0, TermListKind::One, prompter));
    }
    StopFlag stop;
    stop.request();
    EXPECT_FALSE(simplifier.run(stop, prompter));
    EXPECT_EQ(simplifier.thread_result(), 0);
    EXPECT_EQ(prompter.only_text(), std::string(kSimplificationFailed));
    EXPECT_TRUE(simplifier.results().empty());
    EXPECT_EQ(simplification_worker(nullptr, stop, prompter), -1);
}

TEST(SimplifyTerms, StopRequestBetweenFunctionsEndsTheReportQuietly)
{
    SimplifyOptions options;
    CS_pi_pet simplifier(options);
    test::ScriptedPrompter prompter;
    ASSERT_TRUE(simplifier.begin(IntakeSetup{2, 2, format_code::Decimal}));
    for (int f = 0; f < 2; ++f) {
        simplifier.begin_function();
        simplifier.fields.input_value = 1;
        ASSERT_TRUE(simplifier.add_term(f, TermListKind::One, prompter));
    }
    StopFlag stop;
    ASSERT_TRUE(simplifier.run(stop, prompter));
    OutputText out;
    ReportWriter writer(out, ReportSetup{DocKind::Terms, options, {"A", "B"}, {"F", "G"}});
    stop.request();
    EXPECT_FALSE(simplifier.display_results(writer, stop, prompter));
    EXPECT_EQ(out.text(), "");
    EXPECT_TRUE(prompter.prompts.empty());
}

TEST(PiPetIntake, AddToAllFunctionsFollowsTheOutputs)
{
    CS_pi_pet simplifier(SimplifyOptions{});
    test::ScriptedPrompter prompter;
    ASSERT_TRUE(simplifier.begin(IntakeSetup{3, 2, format_code::Binary, 4}));  // a PLA table
    simplifier.fields.input_text = "1-";
    simplifier.fields.outputs_as_text = true;
    simplifier.fields.output_text = "1-0";
    ASSERT_TRUE(simplifier.add_to_all_functions(prompter));
    EXPECT_EQ(simplifier.lists().list(0, TermListKind::One).size(), 1u);
    EXPECT_EQ(simplifier.lists().list(1, TermListKind::DontCare).size(), 1u);
    EXPECT_EQ(simplifier.lists().list(2, TermListKind::Zero).size(), 1u);

    // Output bits: bit m - 1 - k is function k.
    simplifier.fields.outputs_as_text = false;
    simplifier.fields.input_text = "01";
    simplifier.fields.output_value = 0b100;
    ASSERT_TRUE(simplifier.add_to_all_functions(prompter));
    EXPECT_EQ(simplifier.lists().list(0, TermListKind::One).size(), 2u);
    EXPECT_EQ(simplifier.lists().list(1, TermListKind::Zero).size(), 1u);
    EXPECT_TRUE(prompter.prompts.empty());
}

TEST(PiPetIntake, ConflictsAndDuplicatesAreRefused)
{
    const std::string conflict =
        "This input term has at least one minterm in common with another input term which has a conflicting output";
    test::ScriptedPrompter prompter;
    {
        CS_pi_pet texts(SimplifyOptions{});
        ASSERT_TRUE(texts.begin(IntakeSetup{1, 3, format_code::Binary}));
        texts.fields.input_text = "1-0";
        ASSERT_TRUE(texts.add_term(0, TermListKind::One, prompter));
        texts.fields.input_text = "--0";
        EXPECT_FALSE(texts.add_term(0, TermListKind::Zero, prompter));
        EXPECT_EQ(prompter.only_text(), conflict);
    }
    {
        // Truth tables refuse a row given twice.
        CS_pi_pet table(SimplifyOptions{});
        test::ScriptedPrompter tt;
        ASSERT_TRUE(table.begin(IntakeSetup{1, 3, format_code::Decimal, 3}));
        table.fields.input_value = 5;
        ASSERT_TRUE(table.add_term(0, TermListKind::One, tt));
        EXPECT_FALSE(table.add_term(0, TermListKind::One, tt));
        EXPECT_EQ(tt.only_text(), "Duplicate term");
    }
    {
        // Beyond the duplicate table a minterm may repeat, but not in two lists.
        CS_pi_pet large(SimplifyOptions{});
        test::ScriptedPrompter big;
        ASSERT_TRUE(large.begin(IntakeSetup{1, 16, format_code::Decimal}));
        large.fields.input_value = 40000;
        ASSERT_TRUE(large.add_term(0, TermListKind::One, big));
        ASSERT_TRUE(large.add_term(0, TermListKind::One, big));
        EXPECT_FALSE(large.add_term(0, TermListKind::DontCare, big));
        EXPECT_EQ(big.only_text(), conflict);
    }
}

TEST(PiPetIntake, CompletenessOnlyWhenAllThreeListsAreGiven)
{
    SimplifyOptions options;
    const Outcome missing = simplify({"0 1 2 3, 4 5, 6."}, options);
    EXPECT_EQ(missing.outcome, SimplifyOutcome::Refused);
    EXPECT_EQ(missing.messages,
              std::vector<std::string>{"Missing minterm(s)--All minterms must be entered in this function"});
    EXPECT_EQ(simplify({"0 1 2 3, 4 5."}, options).outcome, SimplifyOutcome::Written);
}

}  // namespace
}  // namespace vrx
