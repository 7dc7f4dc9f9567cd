// Random small machines drawn as SM charts: the PLA lines of the walk, simplified by the PI
// chart routine function by function, step exactly as the chart itself does.

#include <gtest/gtest.h>

#include <random>

#include "base/stop_flag.h"
#include "input/names.h"
#include "minimize/chart/minimize_function.h"
#include "minimize/minimize_test_support.h"
#include "graph/graph_params.h"
#include "sm/sm_pla_lines.h"
#include "sm/sm_step.h"
#include "sm_fixture.h"
#include "support/scripted_prompter.h"

namespace vrx {
namespace {

// The three counts fix the width of every bit string in the chart and the range of states and
// inputs that the tests walk through.
struct RandomChart {
    test::ChartBuilder builder;
    int inputs = 1;
    int outputs = 1;
    int states = 1;
};

// Draws charts from the caller's generator, which it holds by reference, so each make() goes on
// where the last one stopped. Adding, dropping or reordering a draw changes the charts that follow
// it for the same seed.
class ChartMaker {
public:
    explicit ChartMaker(std::mt19937& rng) : rng_(rng) {}

    RandomChart make() {
        RandomChart c;
        c.inputs = pick(1, 3);
        c.outputs = pick(1, 2);
        c.states = pick(1, 5);
        // node() reaches the chart being built through this pointer. It refers to the local c, so
        // it counts only while this call runs, and each make() sets it again before node() is
        // used.
        chart_ = &c;
        // All state boxes come first, because a leaf drawn by node() may name any state, also one
        // later than the state whose exit is being built.
        for (int s = 0; s < c.states; ++s) {
            const std::string bits = random_bits(c.outputs, false);
            c.builder.state("S" + std::to_string(s), names_of(bits), bits);
        }
        for (int s = 0; s < c.states; ++s) {
            if (chance(0.15)) continue;  // no exit: the state stays
            // Each state starts with the full list again: a variable is tested at most once per
            // link path, not once per chart.
            std::vector<int> untested;
            for (int v = 0; v < c.inputs; ++v) untested.push_back(v);
            c.builder.arc({ElementKind::StateBox, static_cast<std::uint32_t>(s)}, node(untested));
        }
        return c;
    }

private:
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
    bool chance(double p) { return std::bernoulli_distribution(p)(rng_); }

    // With nonzero set, a draw without any 1 gets one at a random place, so "00" may become "01";
    // n must then be at least 1. Output boxes ask for this so that their text is not empty.
    std::string random_bits(int n, bool nonzero) {
        std::string bits;
        for (int i = 0; i < n; ++i) bits += chance(0.5) ? '1' : '0';
        if (nonzero && bits.find('1') == std::string::npos) bits[static_cast<std::size_t>(pick(0, n - 1))] = '1';
        return bits;
    }
    // Position 0 is Z1: "11" gives "Z1 Z2", "01" gives "Z2", and all zeros give an empty text.
    static std::string names_of(const std::string& bits) {
        std::string text;
        for (std::size_t i = 0; i < bits.size(); ++i)
            if (bits[i] == '1') text += (text.empty() ? "Z" : " Z") + std::to_string(i + 1);
        return text;
    }

    // A subtree of the link path: output boxes now and then, condition boxes on the variables
    // not tested yet, state boxes at the leaves.
    ElementRef node(std::vector<int> untested) {
        // An output box tests nothing, so the list goes on unchanged. Such boxes can follow one
        // another, but each further one needs another one-in-four draw, so the chain ends.
        if (chance(0.25)) {
            const std::string bits = random_bits(chart_->outputs, true);
            const ElementRef out = chart_->builder.output(names_of(bits), bits);
            chart_->builder.arc(out, node(untested));
            return out;
        }
        // With no variable left the path must end here. The leaf may be any state, including the
        // one the path started from.
        if (untested.empty() || chance(0.3))
            return {ElementKind::StateBox, static_cast<std::uint32_t>(pick(0, chart_->states - 1))};
        const std::size_t at = static_cast<std::size_t>(pick(0, static_cast<int>(untested.size()) - 1));
        const int v = untested[at];
        // Both branches get the list without v, so no path tests a variable twice and contradicts
        // itself, and the recursion gets shorter with each condition box.
        untested.erase(untested.begin() + static_cast<std::ptrdiff_t>(at));
        const bool complemented = chance(0.5);
        // With three inputs, v = 1 and complemented set, the bits are "-0-" and the text is "X2'".
        std::string bits(static_cast<std::size_t>(chart_->inputs), '-');
        bits[static_cast<std::size_t>(v)] = complemented ? '0' : '1';
        const ElementRef box = chart_->builder.condition("X" + std::to_string(v + 1) + (complemented ? "'" : ""), bits);
        // The branches are drawn separately and never joined, so the boxes below a state form a
        // tree. chart_step() relies on this: its loop has no guard against boxes that lead back to
        // each other.
        const ElementRef first = node(untested);
        const ElementRef second = node(untested);
        // The labels are always one true and one false, but which is drawn first varies, so code
        // that takes exit1 for the true exit is caught.
        const bool firstLabel = chance(0.5);
        chart_->builder.arc(box, first, firstLabel);
        chart_->builder.arc(box, second, !firstLabel);
        return box;
    }

    std::mt19937& rng_;
    RandomChart* chart_ = nullptr;
};

struct Step {
    std::uint32_t next = 0;
    std::string outputs;
};

// The chart's own behaviour, read straight from its boxes: input x has X1 as its top bit.
Step chart_step(const RandomChart& c, std::uint32_t state, std::uint32_t x) {
    const SmChart& chart = c.builder.chart;
    // The state itself is the starting value of next, which is the right answer for a state box
    // without an exit. Its own outputs hold whatever path is taken.
    Step step{state, chart.stateBoxes[state].outputBits};
    const CArc_SM* arc = chart.stateBoxes[state].exit ? &*chart.stateBoxes[state].exit : nullptr;
    while (arc) {
        // Read without a check, since ChartMaker gives each arc a destination.
        const ElementRef to = *arc->destination;
        if (to.kind == ElementKind::StateBox) {
            step.next = to.index;
            break;
        }
        const CCondOut& box = chart.boxes[to.index];
        if (!box.condition()) {
            // Ones are added to what the state box and earlier output boxes set; a 0 here clears
            // nothing.
            for (std::size_t i = 0; i < box.bits.size(); ++i)
                if (box.bits[i] == '1') step.outputs[i] = '1';
            arc = &*box.exit1;
            continue;
        }
        // A condition box has a single position that is not '-', and that position is the
        // variable's index.
        const std::size_t v = box.bits.find_first_not_of('-');
        // With three inputs, X1 is shifted down by 2 and X3 by 0, so x = 4 means that only X1 is
        // high.
        const bool high = (x >> (c.inputs - 1 - static_cast<int>(v)) & 1u) != 0;
        // For "X2'" the bit is '0', so the condition holds when X2 is low.
        const bool holds = high == (box.bits[v] == '1');
        arc = box.exit1->label->value == holds ? &*box.exit1 : &*box.exit0;
    }
    return step;
}

// The smallest k with 2^k >= states: 2 states need 1, 4 need 2, 5 need 3. A single state would
// come out as 0 from the loop, but it still gets one variable, hence the special case.
int state_var_count(int states) {
    int k = 0;
    while ((1 << k) < states) ++k;
    return states < 2 ? states : k;
}

// Function f of the PLA lines as a truth table: codes of no state are don't-cares.
test::TruthTable function_table(const std::vector<std::string>& lines, int k, int inputs, int states, std::size_t f) {
    // The state code fills the top k bits of a minterm and the inputs fill the low ones, the same
    // order as the columns of a line.
    const int n = k + inputs;
    test::TruthTable table{n, std::vector<int>(std::size_t{1} << n, 2)};
    for (std::uint32_t m = 0; m < table.values.size(); ++m) {
        // Codes equal state indexes, so with 5 states and k = 3 the codes 5 to 7 keep the 2 set
        // above, while a used code starts from 0.
        if ((m >> inputs) >= static_cast<std::uint32_t>(states)) continue;
        table.values[m] = 0;
        for (const std::string& line : lines) {
            bool matches = true;
            for (int b = 0; b < n; ++b) {
                const char want = line[static_cast<std::size_t>(b)];
                const char have = (m >> (n - 1 - b) & 1u) ? '1' : '0';
                matches = matches && (want == '-' || want == have);
            }
            // Two blanks stand between the input and output columns, hence the + 2. One matching
            // line with a 1 is enough, whatever the other lines say.
            if (matches && line[static_cast<std::size_t>(n) + 2 + f] == '1') table.values[m] = 1;
        }
    }
    return table;
}

// A constant function is answered from constant_one before the terms are looked at; otherwise the
// value is the OR of the terms. n must be the variable count the function was minimized with.
bool evaluate(const FunctionResult& result, std::uint32_t m, int n) {
    if (result.constant()) return result.constant_one;
    for (const ChartTerm& term : result.solution)
        if (term_contains(term, minterm(m, n))) return true;
    return false;
}

TEST(SmRandomMachines, SimplifiedPlaEquationsStepLikeTheChart) {
    std::mt19937 rng(20261218);
    ChartMaker maker(rng);
    for (int round = 0; round < 150; ++round) {
        const RandomChart c = maker.make();
        const int k = state_var_count(c.states);
        CNames names(c.inputs, c.outputs, 0);
        SmWalkSetup setup{names, c.inputs, c.outputs, {}, k};
        // Each state's code is its index, so the next state put together from the equations can be
        // compared directly with the chart's.
        for (int s = 0; s < c.states; ++s) setup.codes.push_back(static_cast<std::uint16_t>(s));
        test::ScriptedPrompter prompter;
        const auto lines = SmChartPlaLines(c.builder.chart, setup, prompter);
        ASSERT_TRUE(lines) << "round " << round << ": " << prompter.only_text();

        const int n = k + c.inputs;
        std::vector<FunctionResult> functions;
        // The first k functions are the next-state bits, top bit first, and the chart's outputs
        // follow.
        for (int f = 0; f < k + c.outputs; ++f) {
            FunctionProblem problem =
                test::problem_of(function_table(*lines, k, c.inputs, c.states, static_cast<std::size_t>(f)), Routine::PiChart);
            StopFlag stop;
            FunctionResult result;
            ASSERT_EQ(minimize_function(problem, result, stop, prompter), FunctionStatus::Done);
            functions.push_back(std::move(result));
        }
        // Only codes in use are tried, since the simplified equations may give either value on the
        // don't-care codes.
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(c.states); ++s) {
            for (std::uint32_t x = 0; x < (1u << c.inputs); ++x) {
                const Step expected = chart_step(c, s, x);
                // The shift binds tighter than the OR: s = 2 and x = 1 with two inputs give m = 9.
                const std::uint32_t m = s << c.inputs | x;
                std::uint32_t next = 0;
                // Each bit is shifted in from the right, so functions giving 1 and then 0 make
                // next state 2.
                for (int b = 0; b < k; ++b) next = next << 1 | (evaluate(functions[static_cast<std::size_t>(b)], m, n) ? 1u : 0u);
                std::string outputs;
                for (int o = 0; o < c.outputs; ++o)
                    outputs += evaluate(functions[static_cast<std::size_t>(k + o)], m, n) ? '1' : '0';
                ASSERT_EQ(next, expected.next) << "round " << round << " state " << s << " input " << x;
                ASSERT_EQ(outputs, expected.outputs) << "round " << round << " state " << s << " input " << x;
            }
        }
    }
}

// Compares the step machine directly with the chart, without truth tables or minimizing between
// them, so a failure here points at the stepping code.
TEST(SmRandomMachines, SteppingFollowsTheChart) {
    std::mt19937 rng(20261219);
    ChartMaker maker(rng);
    for (int round = 0; round < 100; ++round) {
        const RandomChart c = maker.make();
        GraphParams params = GraphParams::ForNewDocument(DocKind::SmChart, c.inputs, c.outputs);
        test::ScriptedPrompter prompter;
        const std::optional<StepMachine> machine = SmChartStepMachine(c.builder.chart, params, prompter);
        ASSERT_TRUE(machine) << "round " << round << ": " << prompter.only_text();
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(c.states); ++s) {
            for (std::uint32_t x = 0; x < (1u << c.inputs); ++x) {
                const Step expected = chart_step(c, s, x);
                // States go in and come out as numbers that are compared with state box indexes,
                // so the machine has to number its states in chart order.
                const MachineStep step = step_machine(*machine, static_cast<int>(s), x);
                ASSERT_EQ(step.next, static_cast<int>(expected.next)) << "round " << round << " state " << s << " input " << x;
                ASSERT_EQ(step.outputs, expected.outputs) << "round " << round << " state " << s << " input " << x;
            }
        }
    }
}

}  // namespace
}  // namespace vrx
