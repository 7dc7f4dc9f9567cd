#pragma once
// Helpers of the minimization tests: problems from minterm sets, truth-table checks and an
// independent minimum-cover search by brute force.

#include <bit>
#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "minimize/chart/minimize_function.h"
#include "terms/chart_term.h"
#include "terms/term_list.h"

namespace vrx::test {

// A function as a truth table: per minterm 0 (off), 1 (on) or 2 (don't care).
struct TruthTable {
    int variables = 0;
    std::vector<int> values;

    bool on(std::uint32_t v) const { return values[v] == 1; }
    bool off(std::uint32_t v) const { return values[v] == 0; }
};

inline TruthTable random_table(std::mt19937& random, int variables, int dont_care_percent)
{
    TruthTable table{variables, std::vector<int>(std::size_t{1} << variables)};
    std::uniform_int_distribution<int> percent(0, 99);
    for (int& value : table.values) {
        const int roll = percent(random);
        value = roll < dont_care_percent ? 2 : (percent(random) < 50 ? 1 : 0);
    }
    return table;
}

// The table's one-, zero- and don't-care minterms entered in increasing order (so the lists
// hold them in decreasing order).
inline FunctionProblem problem_of(const TruthTable& table, Routine routine, EquationForm form = EquationForm::SumOfProducts,
                                  bool complemented = false)
{
    FunctionProblem problem;
    problem.variables = table.variables;
    problem.routine = routine;
    problem.form = form;
    problem.complemented = complemented;
    for (std::uint32_t v = 0; v < table.values.size(); ++v) {
        const ChartTerm term = minterm(v, table.variables);
        (table.values[v] == 1 ? problem.ones : table.values[v] == 0 ? problem.zeros : problem.dont_cares).enter(term);
    }
    return problem;
}

inline std::vector<std::string> texts(const TermList& list, int n)
{
    std::vector<std::string> out;
    for (const ChartTerm& term : list)
        out.push_back(term_text(term, n));
    return out;
}

// Whether the products cover every minterm where `want` holds and none where `reject` holds.
template <typename Terms>
bool covers_exactly(const Terms& terms, const TruthTable& table, bool cover_ones)
{
    for (std::uint32_t v = 0; v < table.values.size(); ++v) {
        const ChartTerm m = minterm(v, table.variables);
        bool covered = false;
        for (const ChartTerm& term : terms)
            covered = covered || term_contains(term, m);
        const bool must = cover_ones ? table.on(v) : table.off(v);
        const bool must_not = cover_ones ? table.off(v) : table.on(v);
        if ((must && !covered) || (must_not && covered))
            return false;
    }
    return true;
}

// Petrick's measure of a cover: one per term plus the cost of each multi-literal term.
template <typename Terms>
int cover_cost(const Terms& terms, int n)
{
    int cost = 0;
    for (const ChartTerm& term : terms)
        cost += 1 + term_cost(term, n);
    return cost;
}

// All prime implicants of the on-set (within the don't-cares), by enumerating every cube.
inline std::vector<ChartTerm> brute_force_primes(const TruthTable& table)
{
    const int n = table.variables;
    auto implicant = [&](const ChartTerm& cube) {
        for (std::uint32_t v = 0; v < table.values.size(); ++v)
            if (table.off(v) && term_contains(cube, minterm(v, n)))
                return false;
        return true;
    };
    std::vector<ChartTerm> primes;
    const std::uint32_t all = (std::uint32_t{1} << n) - 1;
    for (std::uint32_t mask = 0;; ++mask) {
        for (std::uint32_t values = 0; values <= all; ++values) {
            if ((values & ~mask) != 0)
                continue;
            ChartTerm cube{values | (~mask & all), mask, 0, 0};
            if (!implicant(cube))
                continue;
            bool prime = true;
            for (int bit = 0; bit < n && prime; ++bit) {
                const std::uint32_t b = std::uint32_t{1} << bit;
                if ((mask & b) != 0 && implicant(ChartTerm{cube.data | b, mask & ~b, 0, 0}))
                    prime = false;
            }
            if (prime)
                primes.push_back(cube);
        }
        if (mask == all)
            break;
    }
    return primes;
}

// The least Petrick measure below `bound` of a cover of the on-set by prime implicants
// (branch and bound over minterm bit sets, at most 6 variables); `bound` when there is none
// cheaper.
inline int brute_force_min_cost(const TruthTable& table, int bound)
{
    const int n = table.variables;
    std::uint64_t ones = 0;
    for (std::uint32_t v = 0; v < table.values.size(); ++v)
        if (table.on(v))
            ones |= std::uint64_t{1} << v;
    struct Prime {
        std::uint64_t covers;
        int cost;
    };
    std::vector<Prime> primes;
    for (const ChartTerm& prime : brute_force_primes(table)) {
        std::uint64_t covers = 0;
        for (std::uint32_t v = 0; v < table.values.size(); ++v)
            if (term_contains(prime, minterm(v, n)))
                covers |= std::uint64_t{1} << v;
        if ((covers & ones) != 0)
            primes.push_back({covers & ones, 1 + term_cost(prime, n)});
    }
    int best = bound;
    auto search = [&](auto&& self, std::uint64_t open, int cost) -> void {
        if (cost >= best)
            return;
        if (open == 0) {
            best = cost;
            return;
        }
        // Branch on the open minterm with the fewest covering primes.
        int chosen = -1;
        std::size_t fewest = primes.size() + 1;
        for (std::uint64_t rest = open; rest != 0; rest &= rest - 1) {
            const int v = std::countr_zero(rest);
            std::size_t count = 0;
            for (const Prime& prime : primes)
                count += (prime.covers >> v & 1) != 0 ? 1 : 0;
            if (count < fewest) {
                fewest = count;
                chosen = v;
            }
        }
        for (const Prime& prime : primes)
            if ((prime.covers >> chosen & 1) != 0)
                self(self, open & ~prime.covers, cost + prime.cost);
    };
    search(search, ones, 0);
    return best;
}

}  // namespace vrx::test
