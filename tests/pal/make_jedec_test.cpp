// Make Jedec File: the checks of the equations, the options dialog and automatic placement.

#include "pal/make_jedec.h"

#include <gtest/gtest.h>

#include "pal/pal_messages.h"
#include "pal_fixtures.h"

namespace vrx {
namespace {

using test::make_equations;
using test::ScriptedDialogs;
using test::ScriptedPrompter;

// The State Table example: D equations of 1 and 3 terms, one output of 2 terms, 2 inputs.
RecordedEquations state_example() {
    return make_equations(2, 2, {{"1--0"}, {"0-1-", "-1-1", "1001"}, {"1-1-", "-0-1"}});
}

std::vector<std::string> many_terms(int count, int variables) {
    std::vector<std::string> terms;
    for (int i = 0; i < count; ++i) {
        std::string text;
        for (int v = variables - 1; v >= 0; --v) text += (i >> v) & 1 ? '1' : '0';
        terms.push_back(text);
    }
    return terms;
}

TEST(MakeJedec, PlacesTheStateTableExampleAutomatically) {
    ScriptedPrompter prompter;
    ScriptedDialogs dialogs(prompter);
    dialogs.press(OptionsButton::Auto);
    std::string results;
    auto jedec = make_jedec_file(state_example(), dialogs, prompter, "machine.vlx", results);
    ASSERT_TRUE(jedec);
    EXPECT_TRUE(prompter.prompts.empty()) << prompter.texts().front();
    EXPECT_TRUE(dialogs.shown.clocked);  // state variables: clocked by default
    EXPECT_TRUE(jedec->has_results());
    const std::map<int, std::string> expected{{1, "CLK"}, {2, "X1"},    {3, "X2"},  {4, "NC"},  {11, "NC"},
                                              {12, "GND"}, {13, "ARLow"}, {14, "Q1"}, {15, "Z1"}, {16, "NC"},
                                              {23, "Q2"},  {24, "VCC"}};
    for (const auto& [pin, name] : expected) EXPECT_EQ(jedec->pin_name(pin), name) << "pin " << pin;
    EXPECT_EQ(results.substr(0, 25), "\x02\r\nPAL22V10\r\nmachine_J*\r\n");
    // The pin picture, exactly.
    const std::string picture =
        "The following pin assignment is not downloaded:\r\n\r\n"
        "         ________________________________\r\n"
        "pin  1 |        CLK                 VCC | pin 24\r\n"
        "pin  2 |         X1                  Q2 | pin 23\r\n"
        "pin  3 |         X2                  NC | pin 22\r\n"
        "pin  4 |         NC                  NC | pin 21\r\n"
        "pin  5 |         NC                  NC | pin 20\r\n"
        "pin  6 |         NC                  NC | pin 19\r\n"
        "pin  7 |         NC                  NC | pin 18\r\n"
        "pin  8 |         NC                  NC | pin 17\r\n"
        "pin  9 |         NC                  NC | pin 16\r\n"
        "pin 10 |         NC                  Z1 | pin 15\r\n"
        "pin 11 |         NC                  Q1 | pin 14\r\n"
        "pin 12 |        GND               ARLow | pin 13\r\n"
        "         ________________________________\r\n";
    ASSERT_GE(results.size(), picture.size());
    EXPECT_EQ(results.substr(results.size() - picture.size()), picture);
}

TEST(MakeJedec, RefusesEquationsThatDoNotFitBeforeTheDialog) {
    struct Case {
        const char* name;
        RecordedEquations equations;
        std::string message;
    };
    // Pins are found by name: an output named like an input, or a state variable named like a
    // function, would give one name to two pins.
    RecordedEquations outputNamedLikeInput = make_equations(2, 1, {{"1--"}, {"-1-"}});
    outputNamedLikeInput.functionNames = {"X2"};
    RecordedEquations stateNamedLikeFunction = make_equations(2, 1, {{"1--"}, {"-1-"}});
    stateNamedLikeFunction.functionNames = {"Q1"};
    const std::string clash(pal_msg::NameClash);
    auto clash_of = [&](const std::string& name) { return clash.substr(0, clash.find("%s")) + name + clash.substr(clash.find("%s") + 2); };
    RecordedEquations eleven = make_equations(2, 0, std::vector<std::vector<std::string>>(10, {"1-"}));
    eleven.functions = 11;
    RecordedEquations wide = make_equations(13, 0, std::vector<std::vector<std::string>>(10, {"1------------"}));
    RecordedEquations missing = make_equations(2, 0, {{"1-"}, {"01"}});
    missing.equations[1].reset();
    std::vector<Case> cases{
        {"seventeen terms", make_equations(5, 0, {many_terms(17, 5)}), std::string(pal_msg::TooManyTerms)},
        {"eleven equations", eleven, std::string(pal_msg::TooManyOutputs)},
        {"13 inputs with 10 outputs", wide, std::string(pal_msg::TooManyInputs)},
        {"missing equation", missing, std::string(pal_msg::TooFewEquations)},
        {"constant function", make_equations(2, 0, {{}}), std::string(pal_msg::NullRow)},
        {"state-table output named like an input", outputNamedLikeInput, clash_of("X2")},
        {"state variable named like a function", stateNamedLikeFunction, clash_of("Q1")},
    };
    for (Case& c : cases) {
        ScriptedPrompter prompter;
        ScriptedDialogs dialogs(prompter);
        dialogs.press(OptionsButton::Auto);
        std::string results;
        EXPECT_FALSE(make_jedec_file(c.equations, dialogs, prompter, "t", results)) << c.name;
        EXPECT_EQ(prompter.texts(), (std::vector<std::string>{c.message, "Error in CheckPAL!"})) << c.name;
        EXPECT_TRUE(dialogs.outcomes.empty()) << c.name;
        EXPECT_TRUE(results.empty());
    }
    // Sixteen terms are accepted.
    CJedec sixteen(make_equations(5, 0, {many_terms(16, 5)}));
    ScriptedPrompter quiet;
    EXPECT_TRUE(sixteen.CheckEquations(quiet));
}

TEST(MakeJedec, ThreeEquationsOfSixteenTermsDoNotFit) {
    const auto terms = many_terms(16, 5);
    ScriptedPrompter prompter;
    ScriptedDialogs dialogs(prompter);
    dialogs.press(OptionsButton::Auto);
    std::string results;
    EXPECT_FALSE(make_jedec_file(make_equations(5, 0, {terms, terms, terms}), dialogs, prompter, "t", results));
    EXPECT_EQ(prompter.only_text(), "Too many equations with too many terms.");
    EXPECT_EQ(prompter.beeps, 1);
    EXPECT_EQ(dialogs.outcomes, std::vector<OptionsOutcome>{OptionsOutcome::Cancelled});
    EXPECT_EQ(dialogs.pinDialogs, 0);
}

TEST(MakeJedec, OutputsTakeTheSmallestFreePinsLowerPinFirst) {
    // Terms 9, 3, 3, 3, 16, 12: sizes 10 (15), 8 (14, 23), then 10 (22), 16 (18), 12 (16).
    CJedec jedec(make_equations(5, 0, {many_terms(9, 5), many_terms(3, 5), many_terms(3, 5), many_terms(3, 5),
                                       many_terms(16, 5), many_terms(12, 5)}));
    ScriptedPrompter prompter;
    ASSERT_TRUE(jedec.PlaceOutputs(prompter));
    const std::map<int, int> placed{{15, 0}, {14, 1}, {23, 2}, {22, 3}, {18, 4}, {16, 5}};
    for (const auto& [pin, equation] : placed) {
        EXPECT_EQ(jedec.olmc(olmc_of_pin(pin)).equation, equation) << pin;
        EXPECT_EQ(jedec.olmc(olmc_of_pin(pin)).type, OlmcType::Combinatorial);
        EXPECT_EQ(jedec.pin_name(pin), "Z" + std::to_string(equation + 1));
    }
}

TEST(MakeJedec, InputsSkipTheControlPinsAndOverflowToFreeIoPins) {
    // 11 inputs, clocked, AR and SP used: pins 2..10 take nine, then the lowest free I/O pins.
    RecordedEquations equations = make_equations(11, 0, {{"1----------"}});
    CJedec jedec(equations);
    jedec.set_options({true, true, ControlMode::ActiveHigh, ControlMode::ActiveLow});
    ScriptedPrompter prompter;
    ASSERT_TRUE(jedec.PlaceOutputs(prompter));  // Z1 on pin 14
    ASSERT_TRUE(jedec.PlaceInputs(prompter));
    for (int v = 0; v < 9; ++v) EXPECT_EQ(jedec.input(v)->pin, v + 2);
    EXPECT_EQ(jedec.input(9)->pin, 15);
    EXPECT_EQ(jedec.input(10)->pin, 16);
    EXPECT_EQ(jedec.input(10)->column, pin_column(16));
    EXPECT_EQ(jedec.olmc(olmc_of_pin(15)).type, OlmcType::Input);
    EXPECT_EQ(jedec.pin_name(16), "X11");
}

TEST(MakeJedec, OptionsDialogNamesTheControlPinsAndRefusesUnknownDevices) {
    ScriptedPrompter prompter;
    ScriptedDialogs dialogs(prompter);
    dialogs.press(OptionsButton::Auto, [](JedecOptionsValues& v) { v.device = "PAL 1"; });
    dialogs.press(OptionsButton::Auto, [](JedecOptionsValues& v) { v.device = "22V10"; v.package = "SOIC"; });
    dialogs.press(OptionsButton::Auto, [](JedecOptionsValues& v) {
        v.package = "Skinny DIP";
        v.clocked = false;
        v.reset = ControlRadio::ActiveHigh;
        v.preset = ControlRadio::ActiveLow;
    });
    CJedec jedec(make_equations(2, 0, {{"11"}}));
    std::string results;
    ASSERT_TRUE(MakeJedec(jedec, dialogs, prompter, "t_J", results));
    EXPECT_EQ(prompter.texts(), (std::vector<std::string>{"PAL type is not supported!", "Package type is not supported!"}));
    EXPECT_EQ(jedec.options(), (JedecOptions{true, false, ControlMode::ActiveHigh, ControlMode::ActiveLow}));
    EXPECT_EQ(jedec.pin_name(1), "X1");
    EXPECT_EQ(jedec.pin_name(11), "SPLow");
    EXPECT_EQ(jedec.pin_name(13), "ARHigh");
}

TEST(MakeJedec, CancellingThePinDialogReturnsToTheOptions) {
    ScriptedPrompter prompter;
    ScriptedDialogs dialogs(prompter);
    int shown = 0;
    dialogs.pins = [&](PinDialog& dialog) {
        EXPECT_TRUE(dialog.automatic());
        EXPECT_EQ(dialog.first_focus(), 0);
        return ++shown > 1;  // Cancel, then OK
    };
    dialogs.press(OptionsButton::Auto);
    dialogs.press(OptionsButton::Auto);
    CJedec jedec(state_example());
    std::string results;
    EXPECT_TRUE(MakeJedec(jedec, dialogs, prompter, "t_J", results));
    EXPECT_EQ(dialogs.outcomes, (std::vector<OptionsOutcome>{OptionsOutcome::StayOpen, OptionsOutcome::Done}));

    // Cancelling the options dialog makes no results.
    ScriptedDialogs cancel(prompter);
    CJedec other(state_example());
    std::string none;
    EXPECT_FALSE(MakeJedec(other, cancel, prompter, "t_J", none));
    EXPECT_TRUE(none.empty());
    EXPECT_FALSE(other.has_results());
}

TEST(MakeJedec, WarnsWhenTheRunWasNotThePiChart) {
    RecordedEquations equations = state_example();
    equations.piChart = false;
    ScriptedPrompter prompter;
    ScriptedDialogs dialogs(prompter);
    dialogs.press(OptionsButton::Auto);
    std::string results;
    EXPECT_TRUE(make_jedec_file(equations, dialogs, prompter, "t", results));
    EXPECT_EQ(prompter.only_text(), "Warning: JEDEC routine may not work correctly\nunless PICHART Simplification routine is used.");
}

TEST(MakeJedec, ResultsTitleIsTheInputTitleUpToItsFirstDot) {
    EXPECT_EQ(jedec_results_title("count.vlx"), "count_J");
    EXPECT_EQ(jedec_results_title("a.b.vlx"), "a_J");
    EXPECT_EQ(jedec_results_title("Untitled"), "Untitled_J");
}

}  // namespace
}  // namespace vrx
