// Reads the fuse map back as a 22V10 would use it and compares every output's function with
// the recorded equations, for random designs placed automatically.
//
// The device facts below come from the public 22V10 fuse map, not from the fitter's tables.

#include <gtest/gtest.h>

#include <random>

#include "pal/make_jedec.h"
#include "pal_fixtures.h"

namespace vrx {
namespace {

using test::ScriptedDialogs;
using test::ScriptedPrompter;

// A signal's complement lies in the column right after its true one, so 22 signals fill the 44
// columns of a row.
struct DeviceFacts {
    std::map<int, int> column;                    // pin -> column of its true signal
    std::map<int, std::pair<int, int>> olmc;      // I/O pin -> (output-enable row, product terms)
    std::map<int, int> configFuse;                // I/O pin -> its first configuration fuse (S0; S1 follows)
};

const DeviceFacts& facts() {
    static const DeviceFacts f = [] {
        DeviceFacts d;
        // Pins in column order, two columns each: pin 1 starts at column 0, pin 23 at 2, pin 2 at
        // 4 and pin 13 at 42.
        const int order[] = {1, 23, 2, 22, 3, 21, 4, 20, 5, 19, 6, 18, 7, 17, 8, 16, 9, 15, 10, 14, 11, 13};
        for (int i = 0; i < 22; ++i) d.column[order[i]] = 2 * i;
        // Row 0 is the reset term, so the outputs start at row 1.
        int row = 1;
        const int terms[] = {8, 10, 12, 14, 16, 16, 14, 12, 10, 8};  // pins 23 down to 14
        for (int i = 0; i < 10; ++i) {
            const int pin = 23 - i;
            d.olmc[pin] = {row, terms[i]};
            // The array has 132 rows of 44 fuses, so the configuration fuses begin at 132 * 44 =
            // 5808. Pin 23 has 5808 and 5809, pin 14 has 5826 and 5827.
            d.configFuse[pin] = 5808 + 2 * i;
            // One enable row plus the product terms: pin 23 takes rows 1 to 9, so pin 22 starts at
            // 10. After all ten outputs the count reaches 131, the preset row.
            row += terms[i] + 1;
        }
        return d;
    }();
    return f;
}

// A '0' fuse connects its column to the AND of the row. A row of all '1' has no connection and is
// true for every signal.
bool row_true(const std::string& fuses, int row, const std::vector<bool>& signal) {
    for (int c = 0; c < 44; ++c)
        if (fuses[static_cast<std::size_t>(row * 44 + c)] == '0' && !signal[static_cast<std::size_t>(c)]) return false;
    return true;
}

// XOR marks the variables that differ and the mask keeps those the term tests, so any remaining
// bit makes the term false.
bool term_true(const ChartTerm& term, std::uint32_t assignment) { return ((term.data ^ assignment) & term.mask) == 0; }

// Returns 0 when no pin carries the name, which works as a marker because pins are numbered from
// 1.
int pin_named(const std::map<int, std::string>& pins, const std::string& name) {
    for (const auto& [pin, text] : pins)
        if (text == name) return pin;
    return 0;
}

struct Design {
    RecordedEquations equations;
    JedecOptionsValues options;
};

// Draws designs that are meant to fit the device, so the test can demand that every placement
// succeeds.
Design random_design(std::mt19937& rng) {
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    Design d;
    d.options.clocked = pick(0, 1) == 1;
    d.options.reset = static_cast<ControlRadio>(pick(0, 2));
    d.options.preset = static_cast<ControlRadio>(pick(0, 2));
    const int reserved = d.options.clocked + (d.options.reset != ControlRadio::None) + (d.options.preset != ControlRadio::None);
    const int k = pick(0, 3);
    // Without state variables at least one function is needed, or the design would have no output.
    // Together they stay within the ten I/O pins.
    const int f = pick(k == 0 ? 1 : 0, 10 - k);
    // Inputs plus state variables stay at ten or fewer, so at most 1024 assignments are tried. The
    // pins can be tighter: ten functions and three reserved pins leave 22 - 3 - 10 = 9 inputs.
    const int n = pick(1, std::min(10 - k, 22 - reserved - f - k));
    // Just two outputs have 16 product terms, so larger designs are held to the 8 that every
    // output offers.
    const int maxTerms = f + k <= 2 ? 16 : 8;
    std::vector<std::vector<std::string>> slots;
    for (int s = 0; s < f + k; ++s) {
        std::vector<std::string> terms;
        for (int t = pick(1, maxTerms); t > 0; --t) {
            std::string text(static_cast<std::size_t>(n + k), '-');
            // Fixes one literal first, so no term ends up as all dashes, which would make its
            // output constant.
            text[static_cast<std::size_t>(pick(0, n + k - 1))] = pick(0, 1) ? '1' : '0';
            for (char& c : text)
                if (c == '-' && pick(0, 9) < 4) c = pick(0, 1) ? '1' : '0';
            terms.push_back(text);
        }
        slots.push_back(terms);
    }
    d.equations = test::make_equations(n, k, slots);
    // Without state variables, a function named like one of its inputs is registered and that
    // input is its register's feedback.
    if (k == 0)
        for (int fi = 0; fi < std::min(f, n); ++fi)
            if (pick(0, 3) == 0) {
                d.equations.functionNames[static_cast<std::size_t>(fi)] = d.equations.inputNames[static_cast<std::size_t>(fi)];
                d.equations.equations[static_cast<std::size_t>(fi)]->registered = true;
            }
    return d;
}

TEST(FuseMapEvaluation, EveryOutputComputesItsRecordedEquation) {
    std::mt19937 rng(22100);
    for (int round = 0; round < 200; ++round) {
        const Design design = random_design(rng);
        const RecordedEquations& eq = design.equations;
        ScriptedPrompter prompter;
        ScriptedDialogs dialogs(prompter);
        // Automatic placement is run with the design's own clock, reset and preset choices.
        dialogs.press(OptionsButton::Auto, [&](JedecOptionsValues& v) { v = design.options; });
        std::string text;
        ASSERT_TRUE(make_jedec_file(eq, dialogs, prompter, "r", text)) << round << ": " << prompter.only_text();

        const std::string fuses = test::read_fuses(text).fuses;
        const auto pins = test::read_pin_picture(text);
        const int n = eq.inputs, k = eq.stateVariables, all = n + k;
        std::vector<int> inputPin(static_cast<std::size_t>(n)), statePin(static_cast<std::size_t>(k));
        // The assignment happens inside the assertion, which stops the test if the name is on no
        // pin.
        for (int i = 0; i < n; ++i) ASSERT_NE(inputPin[static_cast<std::size_t>(i)] = pin_named(pins, eq.inputNames[static_cast<std::size_t>(i)]), 0);
        for (int j = 0; j < k; ++j) ASSERT_NE(statePin[static_cast<std::size_t>(j)] = pin_named(pins, eq.stateNames[static_cast<std::size_t>(j)]), 0);

        for (int s = 0; s < eq.outputs(); ++s) {
            // The first k slots belong to the state variables and the rest to the functions.
            const std::string name = s < k ? eq.stateNames[static_cast<std::size_t>(s)] : eq.functionNames[static_cast<std::size_t>(s - k)];
            const int pin = pin_named(pins, name);
            ASSERT_TRUE(facts().olmc.count(pin)) << name;
            const auto [oeRow, capacity] = facts().olmc.at(pin);
            const int config = facts().configFuse.at(pin);
            EXPECT_EQ(fuses[static_cast<std::size_t>(config)], '1');  // active high
            const bool registered = eq.equations[static_cast<std::size_t>(s)]->registered;
            EXPECT_EQ(fuses[static_cast<std::size_t>(config + 1)], registered ? '0' : '1');
            // An enable row without connections is true at all times, so the output is constantly
            // driven.
            EXPECT_EQ(fuses.substr(static_cast<std::size_t>(oeRow * 44), 44), std::string(44, '1'));

            const auto& terms = eq.equations[static_cast<std::size_t>(s)]->terms;
            // Variable 0 is the highest bit of a. With two inputs and one state variable, the
            // inputs are bits 2 and 1 and the state is bit 0.
            for (std::uint32_t a = 0; a < (1u << all); ++a) {
                // Pins without a variable stay false in both columns, so a row wrongly connected
                // to one reads false.
                std::vector<bool> signal(44, false);
                for (int i = 0; i < n; ++i) {
                    const bool x = (a >> (all - 1 - i)) & 1;
                    const int c = facts().column.at(inputPin[static_cast<std::size_t>(i)]);
                    const bool feedback = feedback_slot(eq, i).has_value();  // inverted, as a register's
                    // For an ordinary input this is x itself. For a register's feedback it is the
                    // opposite, so x = 1 puts false in the true column.
                    signal[static_cast<std::size_t>(c)] = x != feedback;
                    signal[static_cast<std::size_t>(c + 1)] = x == feedback;
                }
                for (int j = 0; j < k; ++j) {
                    const bool q = (a >> (k - 1 - j)) & 1;
                    const int c = facts().column.at(statePin[static_cast<std::size_t>(j)]);
                    signal[static_cast<std::size_t>(c)] = !q;  // the register feeds back inverted
                    signal[static_cast<std::size_t>(c + 1)] = q;
                }
                bool device = false;
                // The product terms follow directly after the enable row. Their OR is the value
                // before any register, which is what the recorded equation describes.
                for (int r = oeRow + 1; r <= oeRow + capacity; ++r) device = device || row_true(fuses, r, signal);
                bool recorded = false;
                for (const ChartTerm& t : terms) recorded = recorded || term_true(t, a);
                ASSERT_EQ(device, recorded) << "round " << round << " output " << name << " assignment " << a;
            }
        }

        // Reset (row 0, pin 13) and preset (row 131, pin 11) fire at the level their names say.
        for (const auto& [row, pin, radio] : {std::tuple{0, 13, design.options.reset}, std::tuple{131, 11, design.options.preset}}) {
            for (bool level : {false, true}) {
                std::vector<bool> signal(44, false);
                signal[static_cast<std::size_t>(facts().column.at(pin))] = level;
                signal[static_cast<std::size_t>(facts().column.at(pin) + 1)] = !level;
                // With no reset or preset chosen the row must stay false at both levels. A row
                // left without connections would read true and fail here.
                const bool fires = radio == ControlRadio::ActiveHigh ? level : radio == ControlRadio::ActiveLow ? !level : false;
                EXPECT_EQ(row_true(fuses, row, signal), fires) << "row " << row << " level " << level;
            }
        }
    }
}

}  // namespace
}  // namespace vrx
