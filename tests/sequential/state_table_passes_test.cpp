#include "sequential/state_table_passes.h"

#include <gtest/gtest.h>

#include "base/stop_flag.h"
#include "minimize/output_text.h"
#include "support/scripted_prompter.h"
#include "table_fixture.h"

namespace vrx {
namespace {

using test::make_table;
using test::ScriptedPrompter;

struct PassRun {
    SimplifyOutcome outcome;
    std::string report;
    std::vector<std::string> messages;
    OutputText out;
};

PassRun run(CState table, char flipFlop, SimplifyOptions options = {}, std::deque<Answer> answers = {}) {
    table.flipFlopType = flipFlop;
    PassRun r;
    ScriptedPrompter prompter(std::move(answers));
    StopFlag stop;
    r.outcome = simplify_state_table(table, options, r.out, prompter, stop);
    r.report = r.out.text();
    r.messages = prompter.texts();
    EXPECT_TRUE(table.rows.empty());  // released at the end
    return r;
}

const std::string kTwoStates = "A\tA\tB\t0\t1\r\nB\tB\tA\t0\t0\r\n";

TEST(StateTablePasses, DFlipFlopReportWithCostsAndTotals) {
    SimplifyOptions options;
    options.costs = true;
    const PassRun r = run(make_table(kTwoStates), '0', options);
    ASSERT_EQ(r.outcome, SimplifyOutcome::Written) << ::testing::PrintToString(r.messages);
    EXPECT_EQ(r.report,
              "\r\n     Simplification Routine:  PI Chart\r\n\r\n"
              "D(Q1)  =  X1 Q1' + X1'Q1 \r\n"
              "\r\n     Input Cost = 6           Gate Cost  = 3\r\n\r\n"
              "Z1  =  X1 Q1' \r\n"
              "\r\n     Input Cost = 2           Gate Cost  = 1\r\n\r\n"
              "\r\n      ***Total Input Cost = 8***\r\n      ***Total Gate  Cost = 4***\r\n\r\n");
    // D flip-flop runs record their equations for the PAL fitter: D(Q1) in slot 0, Z1 in slot 1.
    ASSERT_TRUE(r.out.equation(0));
    EXPECT_EQ(r.out.equation(0)->term_count, 2);
    ASSERT_TRUE(r.out.equation(1));
    EXPECT_EQ(r.out.equation(1)->function, 1);
    EXPECT_EQ(r.out.counts(), (EquationCounts{1, 1, 1}));
}

TEST(StateTablePasses, JkAndTAfterSimplificationWithTheDontCares) {
    const PassRun jk = run(make_table(kTwoStates), '3');
    EXPECT_NE(jk.report.find("J(Q1)  =  X1 \r\n\r\nK(Q1)  =  X1 \r\n\r\nZ1  =  X1 Q1' \r\n"), std::string::npos) << jk.report;
    EXPECT_FALSE(jk.out.equation(0));  // only D flip-flops are recorded
    const PassRun t = run(make_table(kTwoStates), '1');
    EXPECT_NE(t.report.find("T(Q1)  =  X1 \r\n"), std::string::npos) << t.report;
}

TEST(StateTablePasses, MooreOutputsUseTheStateVariablesOnly) {
    test::Machine m;
    m.moore = true;
    const PassRun r = run(make_table("A\tA\tB\t0\r\nB\tB\tA\t1\r\n", m), '0');
    EXPECT_NE(r.report.find("Z1  =  Q1 \r\n"), std::string::npos) << r.report;
}

TEST(StateTablePasses, SplitJkPassesForTenStateVariables) {
    CState table = make_table(kTwoStates);
    table.stateCount = 2;
    table.stateCodes = {0, 1};
    table.stateVarCount = 10;
    table.names.resize_names(names_list::StateVariables, 10);
    // 11 variables bring the PI chart warning; No goes on.
    const PassRun r = run(table, '3', {}, {Answer::No});
    ASSERT_EQ(r.outcome, SimplifyOutcome::Written);
    ASSERT_GE(r.messages.size(), 2u);
    EXPECT_EQ(r.messages[1], "Contiune at your own risk!");
    const std::size_t k8 = r.report.find("K(Q8)");
    const std::size_t j9 = r.report.find("J(Q9)");
    const std::size_t k10 = r.report.find("K(Q10)");
    ASSERT_NE(k8, std::string::npos);
    EXPECT_LT(k8, j9);
    EXPECT_LT(j9, k10);
    EXPECT_EQ(r.report.find("Simplification Routine"), r.report.rfind("Simplification Routine"));  // once
}

TEST(StateTablePasses, RefusalsAndTheSizeWarning) {
    const PassRun bad = run(make_table("A\tA\tZ\t0\t1\r\n"), '0');
    EXPECT_EQ(bad.outcome, SimplifyOutcome::Refused);
    EXPECT_EQ(bad.messages, (std::vector<std::string>{"Illegal next state name--undefined name"}));

    CState wide = make_table(kTwoStates);
    wide.stateCount = 2;
    wide.stateCodes = {0, 1};
    wide.stateVarCount = 10;
    const PassRun declined = run(wide, '0', {}, {Answer::Yes});
    EXPECT_EQ(declined.outcome, SimplifyOutcome::Declined);
    EXPECT_TRUE(declined.report.empty());

    // The separator goes before the report when the window already holds text.
    CState table = make_table(kTwoStates);
    OutputText out("earlier");
    ScriptedPrompter prompter;
    StopFlag stop;
    ASSERT_EQ(simplify_state_table(table, {}, out, prompter, stop), SimplifyOutcome::Written);
    EXPECT_EQ(out.text().rfind("earlier\r\n" + std::string(50, '*') + "\r\n\r\n     Simplification Routine:", 0), 0u);
}

}  // namespace
}  // namespace vrx
