// PI chart and Petrick on random functions with half of their minterms set.

#include <benchmark/benchmark.h>

#include <random>

#include "base/prompter.h"
#include "base/stop_flag.h"
#include "minimize/chart/minimize_function.h"

namespace {

using namespace vrx;

// One-terms: a random half of the minterms; every other minterm a zero-term.
FunctionProblem half_set_function(int variables, Routine routine, unsigned seed)
{
    std::mt19937 random(seed);
    const std::uint32_t size = std::uint32_t{1} << variables;
    std::vector<std::uint32_t> order(size);
    for (std::uint32_t v = 0; v < size; ++v)
        order[v] = v;
    std::shuffle(order.begin(), order.end(), random);
    std::vector<bool> on(size, false);
    for (std::uint32_t i = 0; i < size / 2; ++i)
        on[order[i]] = true;

    FunctionProblem problem;
    problem.variables = variables;
    problem.routine = routine;
    for (std::uint32_t v = 0; v < size; ++v)
        (on[v] ? problem.ones : problem.zeros).enter(minterm(v, variables));
    return problem;
}

void run_routine(benchmark::State& state, int variables, Routine routine)
{
    const unsigned seed = static_cast<unsigned>(state.range(0));
    const FunctionProblem original = half_set_function(variables, routine, seed);
    SilentPrompter prompter;
    StopFlag stop;
    for (auto _ : state) {
        FunctionProblem problem = original;
        FunctionResult result;
        benchmark::DoNotOptimize(minimize_function(problem, result, stop, prompter));
    }
}

void BM_PiChart10Variables(benchmark::State& state) { run_routine(state, 10, Routine::PiChart); }
void BM_Petrick6Variables(benchmark::State& state) { run_routine(state, 6, Routine::PetrickAll); }

BENCHMARK(BM_PiChart10Variables)->DenseRange(1, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Petrick6Variables)->DenseRange(1, 5)->Unit(benchmark::kMillisecond);

}  // namespace
