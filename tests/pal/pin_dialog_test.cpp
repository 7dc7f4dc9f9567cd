// The pin dialog in manual mode: the rules of each pin box and of OK.

#include "pal/pin_dialog.h"

#include <gtest/gtest.h>

#include "pal/make_jedec.h"
#include "pal_fixtures.h"

namespace vrx {
namespace {

using test::make_equations;
using test::ScriptedPrompter;

// Inputs X1 X2, state variables Q1 Q2 (D equations of 1 and 14 terms), output Z1 (2 terms).
class ManualPins : public ::testing::Test {
protected:
    ManualPins() : jedec_(equations()) {
        jedec_.set_options({false, true, ControlMode::ActiveLow, ControlMode::None});
        ScriptedPrompter quiet;
        EXPECT_TRUE(jedec_.FindPackage("22V10", "Skinny DIP", quiet));
        jedec_.name_control_pins();
    }

    static RecordedEquations equations() {
        std::vector<std::string> fourteen;
        for (int i = 0; i < 14; ++i) fourteen.push_back(std::string(i & 8 ? "1" : "0") + (i & 4 ? "1" : "0") +
                                                        (i & 2 ? "1" : "0") + (i & 1 ? "1" : "0"));
        return make_equations(2, 2, {{"1--0"}, fourteen, {"1-1-", "-0-1"}});
    }

    // Types the entries in order; every entry must be accepted.
    void type(PinDialog& dialog, const std::vector<std::pair<int, std::string>>& entries) {
        for (const auto& [pin, text] : entries) ASSERT_TRUE(dialog.leave(pin, text, prompter_)) << pin << text;
    }

    CJedec jedec_;
    ScriptedPrompter prompter_;
};

TEST_F(ManualPins, ControlPinsGroundAndSupplyAreDisabled) {
    PinDialog dialog(jedec_);
    EXPECT_FALSE(dialog.automatic());
    for (int pin : {1, 12, 13, 24}) EXPECT_FALSE(dialog.enabled(pin)) << pin;
    for (int pin : {2, 11, 14, 23}) EXPECT_TRUE(dialog.enabled(pin)) << pin;
    EXPECT_EQ(dialog.first_focus(), 2);
    EXPECT_EQ(dialog.text(1), "CLK");
    EXPECT_EQ(dialog.text(13), "ARLow");
    EXPECT_FALSE(dialog.leave(1, "X1", prompter_));
    EXPECT_EQ(reg_box_label(14), "Reg (8)");
    EXPECT_EQ(reg_box_label(19), "Reg (16)");
}

TEST_F(ManualPins, RefusedEntriesKeepThePreviousText) {
    struct Case {
        int pin;
        std::string text;
        std::string message;
    };
    const std::vector<Case> cases{
        {5, "", "The NULL string is an invalid pin name."},
        {5, "   ", "The NULL string is an invalid pin name."},
        {5, "Y7", "Undefined name."},
        {5, "Q1", "States must use pins 14 - 23."},
        {5, "Z1", "Outputs must use pins 14 - 23."},
    };
    for (const Case& c : cases) {
        PinDialog dialog(jedec_);
        ScriptedPrompter prompter;
        EXPECT_FALSE(dialog.leave(c.pin, c.text, prompter)) << c.text;
        EXPECT_EQ(prompter.only_text(), c.message);
        EXPECT_EQ(dialog.text(c.pin), "NC");
    }
}

TEST_F(ManualPins, StateNamesCheckTheRegBoxAndDuplicatesBecomeNc) {
    PinDialog dialog(jedec_);
    type(dialog, {{16, "Q1"}, {15, "Z1"}});
    EXPECT_TRUE(dialog.registered(16));
    EXPECT_FALSE(dialog.registered(15));
    EXPECT_TRUE(prompter_.prompts.empty());

    ASSERT_TRUE(dialog.leave(20, "Q1", prompter_));
    EXPECT_EQ(prompter_.only_text(), "Pin 16 has been changed from Q1 to 'NC'");
    EXPECT_EQ(dialog.text(16), "NC");
    EXPECT_FALSE(dialog.registered(16));
    EXPECT_TRUE(dialog.registered(20));

    type(dialog, {{20, "X1"}});  // any other name clears the Reg box
    EXPECT_FALSE(dialog.registered(20));
    type(dialog, {{15, "NC"}});
    EXPECT_EQ(dialog.text(15), "NC");
}

TEST_F(ManualPins, OkPlacesTheNamesTyped) {
    PinDialog dialog(jedec_);
    type(dialog, {{4, "X2"}, {9, "X1"}, {19, "Q2"}, {23, "Q1"}, {21, "Z1"}});
    ASSERT_TRUE(dialog.accept(prompter_));
    EXPECT_TRUE(prompter_.prompts.empty());
    EXPECT_EQ(jedec_.input(0)->pin, 9);
    EXPECT_EQ(jedec_.input(1)->pin, 4);
    EXPECT_EQ(jedec_.olmc(olmc_of_pin(19)).type, OlmcType::Registered);
    EXPECT_EQ(jedec_.olmc(olmc_of_pin(19)).equation, 1);
    EXPECT_EQ(jedec_.olmc(olmc_of_pin(21)).type, OlmcType::Combinatorial);
    EXPECT_EQ(jedec_.olmc(olmc_of_pin(21)).equation, 2);
    EXPECT_EQ(jedec_.olmc(olmc_of_pin(14)).type, OlmcType::Unused);
}

TEST_F(ManualPins, OkRefusals) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, std::string>> entries;
        std::vector<std::string> messages;
    };
    const std::vector<Case> cases{
        {"14-term equation on pin 14",
         {{2, "X1"}, {3, "X2"}, {14, "Q2"}, {23, "Q1"}, {21, "Z1"}},
         {"Too many terms in the equation!", "Manual pin allocation error!"}},
        {"an input left out", {{2, "X1"}, {19, "Q2"}, {23, "Q1"}, {21, "Z1"}}, {"Manual pin allocation error!"}},
    };
    for (const Case& c : cases) {
        PinDialog dialog(jedec_);
        ScriptedPrompter prompter;
        for (const auto& [pin, text] : c.entries) ASSERT_TRUE(dialog.leave(pin, text, prompter));
        EXPECT_FALSE(dialog.accept(prompter)) << c.name;
        EXPECT_EQ(prompter.texts(), c.messages) << c.name;
    }
}

TEST_F(ManualPins, LeftoverControlNamesAreInconsistent) {
    // Switched to unclocked after the pins were named: pin 1 still says CLK.
    jedec_.set_options({false, false, ControlMode::ActiveLow, ControlMode::None});
    PinDialog dialog(jedec_);
    EXPECT_TRUE(dialog.enabled(1));
    EXPECT_FALSE(dialog.accept(prompter_));
    EXPECT_EQ(prompter_.only_text(), "Pin name inconsistency!");
}

TEST_F(ManualPins, ManualRunBuildsTheRowsOfThePinsTyped) {
    test::ScriptedDialogs dialogs(prompter_);
    dialogs.pins = [&](PinDialog& dialog) {
        type(dialog, {{4, "X2"}, {9, "X1"}, {19, "Q2"}, {23, "Q1"}, {21, "Z1"}});
        return dialog.accept(prompter_);
    };
    dialogs.press(OptionsButton::Manual);
    CJedec jedec(equations());
    std::string results;
    ASSERT_TRUE(MakeJedec(jedec, dialogs, prompter_, "m_J", results));
    EXPECT_EQ(jedec.pin_name(9), "X1");
    EXPECT_EQ(jedec.pin_name(19), "Q2");
    const test::FuseMap map = test::read_fuses(results);
    // Q1's single term X1 Q2': X1 true on pin 9 (column 32), Q2' from the register of pin 19
    // (its complemented sense is the first column of the pair, 18).
    const std::string row = map.fuses.substr(2 * 44, 44);  // pin 23: OE row 1, first term row 2
    std::string expected(44, '1');
    expected[32] = '0';
    expected[18] = '0';
    EXPECT_EQ(row, expected);
    EXPECT_EQ(map.fuses.substr(5808, 20), "10011101100101010101");
}

}  // namespace
}  // namespace vrx
