#include "sequential/machine_step.h"

#include <gtest/gtest.h>

#include <random>

#include "machine_behaviour.h"
#include "random_machines.h"
#include "support/scripted_prompter.h"
#include "table_fixture.h"

namespace vrx {
namespace {

std::vector<std::string> lines_of_run(const StepMachine& machine, const std::string& inputs) {
    CombinationList list = read_combinations(inputs, machine.inputCount);
    EXPECT_EQ(list.error, "");
    std::vector<std::string> lines;
    for (const MachineStep& step : run_machine(machine, list.inputs).steps) lines.push_back(step_line(machine, step));
    return lines;
}

TEST(MachineStep, MealyTableStepsFromItsFirstRow) {
    CState table = test::make_table("A\tB\tA\t0\t1\r\nB\tA\t-\t1\t-\r\n");
    test::ScriptedPrompter prompter;
    std::optional<StepMachine> machine = step_machine_from_table(table, prompter);
    ASSERT_TRUE(machine);
    EXPECT_EQ(lines_of_run(*machine, "0,0,1"), (std::vector<std::string>{"0  A  0  B", "0  B  1  A", "1  A  1  A"}));

    // A don't-care next state ends the run: the step is shown, the later inputs are not applied.
    MachineRun run = run_machine(*machine, {0, 1, 0});
    ASSERT_EQ(run.steps.size(), 2u);
    EXPECT_EQ(step_line(*machine, run.steps[1]), "1  B  -  -");
    EXPECT_EQ(run.stopReason, "Step 2: state B does not specify a next state for inputs 1; the run stops here.");
    // Ending on such a step is no stop.
    EXPECT_EQ(run_machine(*machine, {0, 1}).stopReason, "");
}

TEST(MachineStep, MooreOutputsBelongToThePresentState) {
    test::Machine shape;
    shape.moore = true;
    shape.outputs = 2;
    CState table = test::make_table("A\tA\tB\t00\r\nB\tA\tB\t1-\r\n", shape);
    test::ScriptedPrompter prompter;
    std::optional<StepMachine> machine = step_machine_from_table(table, prompter);
    ASSERT_TRUE(machine);
    EXPECT_EQ(lines_of_run(*machine, "1,1,0"), (std::vector<std::string>{"1  A  00  B", "1  B  1-  B", "0  B  1-  A"}));
}

TEST(MachineStep, CombinationNoColumnHoldsIsUnspecified) {
    test::Machine shape;
    shape.columns = 3;
    shape.inputs = 2;
    CState table = test::make_table("A\tA\tA\tA\t0\t0\t1\r\n", shape);
    test::ScriptedPrompter prompter;
    std::optional<StepMachine> machine = step_machine_from_table(table, prompter);
    ASSERT_TRUE(machine);
    const MachineStep step = step_machine(*machine, 0, 0b11);
    EXPECT_EQ(step.transition, -1);
    EXPECT_EQ(step_line(*machine, step), "11  A  -  -");
    EXPECT_EQ(step_machine(*machine, 0, 0b10).transition, 2);
}

TEST(MachineStep, OverlappingColumnsSayTheirPartsTogether) {
    CState table = test::overlapping_table();
    test::ScriptedPrompter prompter;
    std::optional<StepMachine> machine = step_machine_from_table(table, prompter);
    ASSERT_TRUE(machine) << prompter.only_text();
    EXPECT_EQ(lines_of_run(*machine, "00,00,01,11"),
              (std::vector<std::string>{"00  A  1  B", "00  B  1  A", "01  A  1  B", "11  B  0  B"}));
    EXPECT_EQ(step_machine(*machine, 1, 0b00).transition, 2);  // the column that gives the next state
}

TEST(MachineStep, TableThatFailsItsCheckGivesNoMachine) {
    CState table = test::make_table("A\tB\tA\t0\t1\r\n");
    test::ScriptedPrompter prompter;
    EXPECT_FALSE(step_machine_from_table(table, prompter));
    EXPECT_EQ(prompter.prompts.size(), 1u);
}

TEST(MachineStep, ReadsCombinationLists) {
    EXPECT_EQ(read_combinations("01, 11 ,10", 2).inputs, (std::vector<std::uint32_t>{1, 3, 2}));
    const struct {
        const char* text;
        const char* error;
    } wrong[] = {
        {"01,1", "input combination 2 '1' must be 2 characters '0' or '1'"},
        {"0-", "input combination 1 '0-' must be 2 characters '0' or '1'"},
        {"", "input combination 1 '' must be 2 characters '0' or '1'"},
        {"01,", "input combination 2 '' must be 2 characters '0' or '1'"},
    };
    for (const auto& c : wrong) {
        CombinationList list = read_combinations(c.text, 2);
        EXPECT_EQ(list.error, c.error) << c.text;
        EXPECT_TRUE(list.inputs.empty());
    }
}

// Random tables stepped on random sequences agree with the tables' rows read directly.
TEST(MachineStep, RandomTablesStepAsTheirRowsSay) {
    std::mt19937 rng(7);
    for (int round = 0; round < 200; ++round) {
        const test::RandomMachine random = test::random_machine(rng);
        CState table = random.table();
        test::ScriptedPrompter prompter;
        std::optional<StepMachine> machine = step_machine_from_table(table, prompter);
        ASSERT_TRUE(machine) << random.text();
        ASSERT_TRUE(table.CheckTable(nullptr, OutputLayout::Packed, check_command::Solution, prompter));
        std::vector<std::uint32_t> inputs(12);
        for (auto& x : inputs) x = std::uniform_int_distribution<std::uint32_t>(0, (1u << random.inputs) - 1)(rng);
        const MachineRun run = run_machine(*machine, inputs);
        int state = 0;
        for (const MachineStep& step : run.steps) {
            const test::Step expected = test::step(table, state, step.inputs);
            ASSERT_EQ(step.state, state);
            EXPECT_EQ(step.next, expected.next) << random.text();
            EXPECT_EQ(step.outputs, expected.outputs) << random.text();
            state = step.next;
        }
        EXPECT_EQ(run.steps.size() < inputs.size(), !run.stopReason.empty());
    }
}

}  // namespace
}  // namespace vrx
