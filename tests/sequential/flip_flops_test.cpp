#include "sequential/flip_flops.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

#include "base/stop_flag.h"
#include "minimize/chart/cs_pi_pet.h"
#include "random_machines.h"
#include "support/recording_intake.h"
#include "support/scripted_prompter.h"
#include "table_fixture.h"
#include "terms/bits.h"

namespace vrx {
namespace {

using test::make_table;
using test::Machine;

std::vector<std::string> texts(const std::vector<PassTerm>& terms, int n) {
    std::vector<std::string> out;
    for (const PassTerm& t : terms) out.push_back(pass_term_text(t, n));
    return out;
}

CState checked(CState table) {
    test::ScriptedPrompter prompter;
    StateTableSink sink;
    EXPECT_TRUE(table.CheckTable(&sink, OutputLayout::Packed, check_command::Plain, prompter)) << prompter.only_text();
    return table;
}

// Rows A A B 0 1 / B B A 0 0: D(Q1) = X1 xor Q1, T(Q1) = X1.
CState two_state_table() { return checked(make_table("A\tA\tB\t0\t1\r\nB\tB\tA\t0\t0\r\n")); }

TEST(FlipFlopPass, DAndTOfTheTwoStateTable) {
    const CState table = two_state_table();
    const StateTablePass d = FlipFlopPass(table, FlipFlopType::D, {0, 0});
    ASSERT_EQ(d.functions.size(), 1u);
    EXPECT_EQ(d.functions[0].label, "D(Q1)");
    EXPECT_EQ(d.variables, 2);
    // Entry order: row A column 0, row A column 1, row B column 0, row B column 1.
    EXPECT_EQ(texts(d.functions[0].ones, 2), (std::vector<std::string>{"10", "01"}));
    EXPECT_EQ(texts(d.functions[0].zeros, 2), (std::vector<std::string>{"00", "11"}));

    const StateTablePass t = FlipFlopPass(table, FlipFlopType::T, {0, 0});
    EXPECT_EQ(t.functions[0].label, "T(Q1)");
    EXPECT_EQ(texts(t.functions[0].ones, 2), (std::vector<std::string>{"10", "11"}));
    EXPECT_EQ(texts(t.functions[0].zeros, 2), (std::vector<std::string>{"00", "01"}));
}

TEST(FlipFlopPass, JkAndSrOfTheTwoStateTable) {
    const CState table = two_state_table();
    const StateTablePass jk = FlipFlopPass(table, FlipFlopType::JK, {0, 0});
    ASSERT_EQ(jk.functions.size(), 2u);
    EXPECT_EQ(jk.functions[0].label, "J(Q1)");
    EXPECT_EQ(jk.functions[1].label, "K(Q1)");
    EXPECT_EQ(texts(jk.functions[0].ones, 2), (std::vector<std::string>{"10"}));
    EXPECT_EQ(texts(jk.functions[0].zeros, 2), (std::vector<std::string>{"00"}));
    EXPECT_EQ(texts(jk.functions[1].ones, 2), (std::vector<std::string>{"11"}));
    EXPECT_EQ(texts(jk.functions[1].zeros, 2), (std::vector<std::string>{"01"}));

    const StateTablePass sr = FlipFlopPass(table, FlipFlopType::SR, {0, 0});
    EXPECT_EQ(sr.functions[0].label, "S(Q1)");
    EXPECT_EQ(texts(sr.functions[0].ones, 2), (std::vector<std::string>{"10"}));
    EXPECT_EQ(texts(sr.functions[0].zeros, 2), (std::vector<std::string>{"00", "11"}));
    EXPECT_EQ(texts(sr.functions[1].ones, 2), (std::vector<std::string>{"11"}));
    EXPECT_EQ(texts(sr.functions[1].zeros, 2), (std::vector<std::string>{"10", "01"}));
}

TEST(FlipFlopPass, DontCareNextStatesAndUnusedCodesGiveNoTerms) {
    // Three states on two state variables: code 11 never appears; B's column 1 is a don't care.
    const CState table = checked(make_table("A\tB\tC\t0\t1\r\nB\tA\t-\t1\t0\r\nC\tC\tA\t0\t0\r\n"));
    ASSERT_EQ(table.stateVarCount, 2);
    for (FlipFlopType type : {FlipFlopType::D, FlipFlopType::T, FlipFlopType::SR, FlipFlopType::JK}) {
        const StateTablePass pass = FlipFlopPass(table, type, {0, 1});
        for (const PassFunction& f : pass.functions) {
            for (const auto* list : {&f.ones, &f.zeros}) {
                for (const PassTerm& term : *list) {
                    EXPECT_NE(term.data & 3u, 3u) << f.label;                      // code 11 unused
                    EXPECT_NE(pass_term_text(term, 3), "101") << f.label;          // B, X1 = 1
                }
            }
        }
    }
    // D gives each of the five named transitions one term per state variable.
    const StateTablePass d = FlipFlopPass(table, FlipFlopType::D, {0, 1});
    EXPECT_EQ(d.functions[0].ones.size() + d.functions[0].zeros.size(), 5u);
}

TEST(FlipFlopPass, OutputPassForMealyAndMoore) {
    const CState mealy = two_state_table();
    const StateTablePass out = OutputPass(mealy);
    ASSERT_EQ(out.functions.size(), 1u);
    EXPECT_EQ(out.functions[0].label, "Z1");
    EXPECT_EQ(texts(out.functions[0].ones, 2), (std::vector<std::string>{"10"}));
    EXPECT_EQ(texts(out.functions[0].zeros, 2), (std::vector<std::string>{"00", "01", "11"}));

    Machine m;
    m.moore = true;
    m.outputs = 2;
    const CState moore = checked(make_table("A\tA\tB\t1-\r\nB\tB\tA\t00\r\n", m));
    const StateTablePass mo = OutputPass(moore);
    EXPECT_EQ(mo.variables, 1);  // the state variables only
    EXPECT_EQ(mo.variableNames, (std::vector<std::string>{"Q1"}));
    EXPECT_EQ(texts(mo.functions[0].ones, 1), (std::vector<std::string>{"0"}));
    EXPECT_EQ(texts(mo.functions[0].zeros, 1), (std::vector<std::string>{"1"}));
    EXPECT_TRUE(mo.functions[1].ones.empty());  // '-' gives no term
    EXPECT_EQ(texts(mo.functions[1].zeros, 1), (std::vector<std::string>{"1"}));
}

TEST(FlipFlopPass, EnteredHeadingsGiveTheirInputPart) {
    Machine m;
    m.inputs = 2;
    CState table = make_table("A\tB\tA\t0\t1\r\nB\tA\tB\t1\t0\r\n", m);
    table.params.headingMode = heading_mode::Entered;
    table.headingValues = {0b11, 0b01};  // "1-" and "01"
    table.headingMasks = {0b10, 0b11};
    table = checked(table);
    const StateTablePass d = FlipFlopPass(table, FlipFlopType::D, {0, 0});
    EXPECT_EQ(texts(d.functions[0].ones, 3), (std::vector<std::string>{"1-0", "011"}));
    EXPECT_EQ(texts(d.functions[0].zeros, 3), (std::vector<std::string>{"010", "1-1"}));
}

TEST(FlipFlopPassRanges, SrAndJkSplitAboveEightStateVariables) {
    using R = std::vector<PassRange>;
    EXPECT_EQ(FlipFlopPassRanges(FlipFlopType::D, 10), (R{{0, 9}}));
    EXPECT_EQ(FlipFlopPassRanges(FlipFlopType::T, 3), (R{{0, 2}}));
    EXPECT_EQ(FlipFlopPassRanges(FlipFlopType::JK, 8), (R{{0, 7}}));
    EXPECT_EQ(FlipFlopPassRanges(FlipFlopType::JK, 10), (R{{0, 7}, {8, 9}}));
    EXPECT_EQ(FlipFlopPassRanges(FlipFlopType::SR, 9), (R{{0, 7}, {8, 8}}));
}

TEST(FlipFlopPass, TenStateVariablesWithJkNameTheSecondPassFromQ9) {
    CState table = two_state_table();
    table.stateVarCount = 10;
    table.names.resize_names(names_list::StateVariables, 10);
    const auto ranges = FlipFlopPassRanges(FlipFlopType::JK, 10);
    const StateTablePass second = FlipFlopPass(table, FlipFlopType::JK, ranges[1]);
    ASSERT_EQ(second.functions.size(), 4u);
    EXPECT_EQ(second.functions[0].label, "J(Q9)");
    EXPECT_EQ(second.functions[3].label, "K(Q10)");
    EXPECT_EQ(second.functions[3].properLength, 3);
    EXPECT_EQ(second.variables, 11);
    EXPECT_EQ(FlipFlopPass(table, FlipFlopType::JK, ranges[0]).functions.size(), 16u);
}

TEST(FlipFlopPass, FeedPassHandsTermTextsToTheIntake) {
    const CState table = two_state_table();
    test::RecordingPiIntake intake;
    test::ScriptedPrompter prompter;
    ASSERT_TRUE(FeedPass(FlipFlopPass(table, FlipFlopType::D, {0, 0}), intake, prompter));
    EXPECT_EQ(intake.setup.functions, 1);
    EXPECT_EQ(intake.setup.variables, 2);
    EXPECT_EQ(intake.setup.document_kind, kStateTableKind);
    std::vector<test::RecordedTerm> expected{{0, TermListKind::One, "10", 2},
                                             {0, TermListKind::One, "01", 1},
                                             {0, TermListKind::Zero, "00", 0},
                                             {0, TermListKind::Zero, "11", 3}};
    EXPECT_EQ(intake.terms, expected);
}

TEST(FlipFlopDialog, AssignmentOptionDisablesTheTypesAndKeepsTheType) {
    CState table = two_state_table();
    table.flipFlopType = '3';
    FlipFlopDialog dialog = FlipFlopDialog::ForTable(table);
    EXPECT_EQ(dialog.flipFlopType, '3');
    EXPECT_FALSE(dialog.displayAssignment);
    dialog.flipFlopType = '1';
    dialog.ChooseAssignmentOption(true);
    EXPECT_FALSE(dialog.typeRadiosEnabled);
    EXPECT_EQ(ApplyFlipFlopDialog(table, dialog), FlipFlopAction::ShowAssignmentDialog);
    EXPECT_EQ(table.flipFlopType, '3');
    dialog.ChooseAssignmentOption(false);
    EXPECT_TRUE(dialog.typeRadiosEnabled);
    EXPECT_EQ(ApplyFlipFlopDialog(table, dialog), FlipFlopAction::Simplify);
    EXPECT_EQ(table.flipFlopType, '1');
}

// ---- the circuit made of the minimized equations follows the table

bool covers(const FunctionResult& result, std::uint32_t x) {
    if (result.constant_one) return true;
    if (result.constant_zero) return false;
    for (const ChartTerm& term : result.solution)
        if (((term.data ^ x) & term.mask) == 0) return true;
    return false;
}

std::vector<FunctionResult> minimize(const StateTablePass& pass) {
    CS_pi_pet simplifier(SimplifyOptions{});
    test::ScriptedPrompter prompter;
    StopFlag stop;
    EXPECT_TRUE(FeedPass(pass, simplifier, prompter)) << prompter.only_text();
    EXPECT_TRUE(simplifier.run(stop, prompter)) << prompter.only_text();
    return simplifier.results();
}

struct Circuit {
    FlipFlopType type;
    int k = 0;
    std::vector<std::pair<FunctionResult, FunctionResult>> flipFlops;  // per state variable
    std::vector<FunctionResult> outputs;

    std::uint32_t next_code(std::uint32_t x) const {
        const std::uint32_t code = x & full_mask(k);
        std::uint32_t next = 0;
        for (int v = 0; v < k; ++v) {
            const int bit = k - 1 - v;
            const bool q = ((code >> bit) & 1u) != 0;
            const bool a = covers(flipFlops[static_cast<std::size_t>(v)].first, x);
            const bool b = type == FlipFlopType::SR || type == FlipFlopType::JK
                               ? covers(flipFlops[static_cast<std::size_t>(v)].second, x)
                               : false;
            bool q_next = q;
            switch (type) {
                case FlipFlopType::D: q_next = a; break;
                case FlipFlopType::T: q_next = q != a; break;
                case FlipFlopType::SR:
                    EXPECT_FALSE(a && b) << "S and R both 1";
                    q_next = a ? true : b ? false : q;
                    break;
                case FlipFlopType::JK: q_next = a && b ? !q : a ? true : b ? false : q; break;
            }
            if (q_next) next |= 1u << bit;
        }
        return next;
    }
};

Circuit build_circuit(const CState& table, FlipFlopType type) {
    Circuit circuit{type, table.stateVarCount, {}, {}};
    circuit.flipFlops.resize(static_cast<std::size_t>(circuit.k));
    const bool pairs = type == FlipFlopType::SR || type == FlipFlopType::JK;
    for (PassRange range : FlipFlopPassRanges(type, circuit.k)) {
        const std::vector<FunctionResult> results = minimize(FlipFlopPass(table, type, range));
        for (int v = range.first; v <= range.last; ++v) {
            const auto f = static_cast<std::size_t>(v - range.first);
            auto& ff = circuit.flipFlops[static_cast<std::size_t>(v)];
            ff.first = pairs ? results[2 * f] : results[f];
            if (pairs) ff.second = results[2 * f + 1];
        }
    }
    if (table.params.outputCount > 0) circuit.outputs = minimize(OutputPass(table));
    return circuit;
}

TEST(FlipFlopEquations, MinimizedCircuitFollowsRandomTables) {
    std::mt19937 rng(20261217);
    for (int trial = 0; trial < 60; ++trial) {
        const test::RandomMachine machine = test::random_machine(rng, {1, 7, 2, 2, 0.15, 0.15});
        CState table = machine.table();
        // A random assignment of distinct codes, sometimes with a spare state variable.
        const int states = machine.states();
        const int k = min_state_variables(states) + std::uniform_int_distribution<int>(0, 1)(rng);
        std::vector<std::uint16_t> codes(static_cast<std::size_t>(1 << k));
        std::iota(codes.begin(), codes.end(), 0);
        std::shuffle(codes.begin(), codes.end(), rng);
        codes.resize(static_cast<std::size_t>(states));
        table.stateCount = static_cast<std::uint16_t>(states);
        table.stateCodes = codes;
        table.stateVarCount = static_cast<std::uint16_t>(k);
        table.names.resize_names(names_list::StateVariables, k);
        table = checked(table);
        ASSERT_EQ(table.stateCodes, codes);

        for (FlipFlopType type : {FlipFlopType::D, FlipFlopType::T, FlipFlopType::SR, FlipFlopType::JK}) {
            SCOPED_TRACE(::testing::Message() << "trial " << trial << " type " << static_cast<char>(type) << "\n"
                                              << machine.text());
            const Circuit circuit = build_circuit(table, type);
            const int n = machine.inputs;
            for (int run = 0; run < 8; ++run) {
                int state = 0;
                for (int step = 0; step < 12; ++step) {
                    const auto row = static_cast<std::size_t>(state);
                    const std::uint32_t code = codes[row];
                    if (machine.moore) {
                        const std::string& value = machine.values[row].empty() ? std::string() : machine.values[row][0];
                        for (std::size_t o = 0; o < value.size(); ++o)
                            if (value[o] != '-') {
                                EXPECT_EQ(covers(circuit.outputs[o], code), value[o] == '1');
                            }
                    }
                    const int input = std::uniform_int_distribution<int>(0, (1 << n) - 1)(rng);
                    const std::uint32_t x = (static_cast<std::uint32_t>(input) << k) | code;
                    if (!machine.moore && machine.outputs > 0) {
                        const std::string& value = machine.values[row][static_cast<std::size_t>(input)];
                        for (std::size_t o = 0; o < value.size(); ++o)
                            if (value[o] != '-') {
                                EXPECT_EQ(covers(circuit.outputs[o], x), value[o] == '1');
                            }
                    }
                    const int next = machine.next[row][static_cast<std::size_t>(input)];
                    if (next < 0) break;  // anything may follow a don't-care next state
                    ASSERT_EQ(circuit.next_code(x), codes[static_cast<std::size_t>(next)]);
                    state = next;
                }
            }
        }
    }
}

}  // namespace
}  // namespace vrx
