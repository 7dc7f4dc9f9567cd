/*
 * Turns state machines into PLA lines and checks them in two ways: against lines worked out by
 * hand, and by behaviour. In a line the inputs are the present state's code followed by the input
 * variables, and the outputs are the next state's code followed by the machine's outputs. The
 * behaviour test reads the lines of random machines into an on-set and a don't-care set, lets
 * Espresso simplify them, and compares the result with the graph stepped directly for every state
 * and input. Messages go to a scripted prompter, so a refusal can be checked by its text.
 */
#include "graph/to_pla.h"

#include <gtest/gtest.h>

#include "graph/cube_text.h"
#include "input/names.h"
#include "support/scripted_prompter.h"

namespace vrx {
namespace {

GraphLabelData label(std::string in, std::string out, std::vector<std::string> cubes = {}) {
    // A plain binary label is its own single cube. The copy is taken here, before in is moved from
    // in the return.
    if (cubes.empty()) cubes = {in};
    return {std::move(in), std::move(out), std::move(cubes)};
}

GraphArcData arc(int to, std::vector<GraphLabelData> labels) { return {to, true, true, std::move(labels)}; }

TEST(GraphToPla, AlphanumericLabelGivesALinePerInputCube) {
    // X1 + X2 on two inputs: the cubes 1- and 01.
    GraphMachine g{2, 1, false, false, {}};
    g.states.push_back({"S0", "", {arc(1, {label("11", "1", {"1-", "01"})}), arc(0, {label("00", "0")})}});
    g.states.push_back({"S1", "", {arc(0, {label("--", "0")})}});
    test::ScriptedPrompter prompter;
    // With '1' and no codes given, S0 and S1 get the codes 0 and 1 in one state variable.
    const ConversionCodes codes = ConversionAssignment('1', {}, 0, 2);
    std::optional<PlaConversion> pla = ConvertGraphToPla(g, codes, CNames(2, 1, 0), prompter);
    ASSERT_TRUE(pla);
    // The first label has two cubes and so gives two lines: state 0 with 1- is 01-, state 0 with
    // 01 is 001, and both lead to state 1 with output 1.
    EXPECT_EQ(pla->lines, (std::vector<std::string>{"01-  11", "001  11", "000  00", "1--  00"}));
    EXPECT_EQ(pla->inputs, 3);
    EXPECT_EQ(pla->outputs, 2);
    EXPECT_EQ(pla->inputNames, (NameList{"Q1", "X1", "X2"}));
    EXPECT_EQ(pla->outputNames, (NameList{"D(Q1)", "Z1"}));
}

TEST(GraphToPla, MooreLinesCarryTheSourceStateOutputAndItsCodes) {
    GraphMachine g{1, 2, true, true, {}};
    g.states.push_back({"A", "10", {arc(2, {label("1", "")}), arc(0, {label("0", "")})}});
    g.states.push_back({"B", "01", {arc(0, {label("-", "")})}});
    g.states.push_back({"C", "11", {arc(1, {label("-", "")})}});
    test::ScriptedPrompter prompter;
    // '0' takes the given codes: A is 11, B is 01, C is 10. A's arc to C on input 1 becomes 111,
    // then C's code 10 and A's own output 10.
    const ConversionCodes codes = ConversionAssignment('0', {3, 1, 2}, 2, 3);
    std::optional<std::vector<std::string>> lines = BuildPlaLines(g, codes, prompter);
    ASSERT_TRUE(lines);
    EXPECT_EQ(*lines, (std::vector<std::string>{"111  1010", "110  1110", "01-  1101", "10-  0111"}));
}

TEST(GraphToPla, LabelsThatCannotGiveALineStopTheConversion) {
    const struct {
        GraphArcData arc;
        const char* message;
    } cases[] = {
        {{0, false, false, {}}, "An arc without input label !"},
        {arc(0, {label("", "1")}), "Input field is empty!"},
        {arc(0, {label("1", "")}), "Output field is empty!"},
        {arc(-1, {label("1", "1")}), "Dangling arc !"},
    };
    // The machine is not Moore, so an empty output text is refused here, though the Moore test
    // above accepts it.
    for (const auto& c : cases) {
        GraphMachine g{1, 1, false, true, {}};
        g.states.push_back({"S0", "", {c.arc}});
        test::ScriptedPrompter prompter;
        EXPECT_FALSE(BuildPlaLines(g, ConversionAssignment('1', {}, 0, 1), prompter));
        EXPECT_EQ(prompter.only_text(), c.message);
    }
}

}  // namespace
}  // namespace vrx

// ---- the PLA table of a drawn machine, simplified, behaves as the graph does

#include <random>
#include <sstream>

#include "base/stop_flag.h"
#include "graph/to_state_table.h"
#include "graph_machines.h"
#include "minimize/espresso/espresso.h"
#include "sequential/machine_step.h"

namespace vrx {
namespace {

// The PLA lines as Espresso's on-set ('1' outputs) and don't-care set ('-' outputs).
void read_pla_lines(const std::vector<std::string>& lines, int n, int m, Cover& f, Cover& d) {
    f = Cover{{}, n, m};
    d = Cover{{}, n, m};
    for (const std::string& line : lines) {
        std::istringstream in(line);
        std::string inputs;
        std::string outputs;
        in >> inputs >> outputs;
        const CubeWords words = cube_from_text(inputs);
        Cube on{words.value, words.care, 0};
        Cube dc{words.value, words.care, 0};
        // The leftmost output character lands in bit 0, the reverse of the inputs, where the first
        // variable is the highest bit. For outputs 1-0, on gets 1 and dc gets 2.
        for (int k = 0; k < m; ++k) {
            if (outputs[static_cast<std::size_t>(k)] == '1') on.outputs |= 1u << k;
            if (outputs[static_cast<std::size_t>(k)] == '-') dc.outputs |= 1u << k;
        }
        // A line whose outputs are all 0 adds to neither set; its points are off simply because no
        // cube covers them.
        if (on.outputs) f.cubes.push_back(on);
        if (dc.outputs) d.cubes.push_back(dc);
    }
}

// Output k of the cover at the point (first variable in the highest bit).
bool cover_value(const Cover& f, std::uint32_t point, int k) {
    // A cube covers the point when they agree on the bits under its mask; the output is 1 as soon
    // as one covering cube drives it.
    for (const Cube& c : f.cubes)
        if (((c.data ^ point) & c.mask) == 0 && (c.outputs >> k & 1u)) return true;
    return false;
}

TEST(GraphToPla, SimplifiedEquationsStepLikeTheGraph) {
    std::mt19937 rng(31);
    for (int round = 0; round < 60; ++round) {
        const test::RandomMachine machine = test::drawable_machine(rng, {1, 9, 3, 3, 0.15, 0.2});
        test::DrawnGraph drawing = test::drawn_graph(test::graph_of(machine));
        test::ScriptedPrompter prompter;
        ConversionView view;
        std::optional<PlaConversion> pla = ConvertStateGraphToPla(drawing.graph, drawing.params, prompter, view);
        ASSERT_TRUE(pla) << prompter.only_text();
        const int w = pla->stateVars;
        Cover f;
        Cover d;
        read_pla_lines(pla->lines, pla->inputs, pla->outputs, f, d);
        StopFlag stop;
        // The simplified cover comes back in f. Espresso's own checker is skipped, since the
        // comparison below tests the result.
        ASSERT_TRUE(espresso_II(f, d, EspressoRoutine::MultipleOutput, stop, prompter, EspressoChecker::Skip));

        std::optional<StepMachine> graph = StateGraphStepMachine(drawing.graph, drawing.params, prompter, view);
        ASSERT_TRUE(graph);
        for (int s = 0; s < machine.states(); ++s)
            for (std::uint32_t x = 0; x < (1u << machine.inputs); ++x) {
                const MachineStep step = step_machine(*graph, s, x);
                if (step.next == kNoNextState) continue;  // no line: the equations may do anything
                // The state index stands in for its code, which holds while the conversion uses
                // default codes. State 2 with input 01 gives 2 << 2 | 1 = 9, or 1001.
                const std::uint32_t point = static_cast<std::uint32_t>(s) << machine.inputs | x;
                // With w = 2 and next state 2, k = 0 reads bit 1 and k = 1 reads bit 0, so the
                // expected values are 1 and 0.
                for (int k = 0; k < w; ++k)  // D(Q1) first: the highest code bit
                    EXPECT_EQ(cover_value(f, point, k), (step.next >> (w - 1 - k) & 1) != 0) << s << " " << x;
                for (int o = 0; o < machine.outputs; ++o) {
                    const char want = step.outputs[static_cast<std::size_t>(o)];
                    // Espresso may settle a don't-care output either way, so neither value would
                    // be wrong there.
                    if (want != '-') {
                        EXPECT_EQ(cover_value(f, point, w + o), want == '1') << s << " " << x;
                    }
                }
            }
    }
}

}  // namespace
}  // namespace vrx
