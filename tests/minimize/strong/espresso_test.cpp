// The strong Espresso of vrx-cli: wide cubes, the minimum-cover solver, the exact path and the
// PLA reading and checks around them.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <random>

#include "minimize/strong/minimum_cover.h"
#include "minimize/strong/espresso.h"
#include "minimize/strong/exact.h"
#include "minimize/strong/pla.h"
#include "minimize/strong/unate.h"

namespace vrx::wide {
namespace {

Pla pla_of(const std::string& text)
{
    PlaRead read = read_pla(text);
    EXPECT_TRUE(read.pla) << read.error;
    return read.pla ? *read.pla : Pla{};
}

Cubes minimized(const Pla& pla, const StrongLimits& limits = {})
{
    return espresso_strong(pla.layout(), pla.on, dont_cares(pla), pla.has_off_set() ? &pla.off : nullptr, limits);
}

std::vector<std::string> rows_of(const Pla& pla, const Cubes& cubes)
{
    std::vector<std::string> rows;
    for (const Cube& c : cubes)
        rows.push_back(row_text(pla.layout(), c));
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Whether a cube can leave the cover with the rest and D still covering it.
bool has_redundant_cube(const Pla& pla, const Cubes& result)
{
    const Cubes d = dont_cares(pla);
    for (std::size_t i = 0; i < result.size(); ++i) {
        std::vector<const Cube*> others;
        for (std::size_t j = 0; j < result.size(); ++j)
            if (j != i)
                others.push_back(&result[j]);
        for (const Cube& c : d)
            others.push_back(&c);
        if (is_covered(pla.layout(), result[i], others))
            return true;
    }
    return false;
}

std::string random_pla(std::mt19937& rng, int n, int m, int rows)
{
    std::string text = ".i " + std::to_string(n) + "\n.o " + std::to_string(m) + "\n";
    for (int r = 0; r < rows; ++r) {
        for (int i = 0; i < n; ++i)
            text += "01--"[rng() % 4];
        text += ' ';
        for (int k = 0; k < m; ++k)
            text += "1100-"[rng() % 5];
        text += '\n';
    }
    return text;
}

// Random functions with don't-cares (overlapping the on-set too), small enough for the exact
// path, with it switched off for the heuristic alone, and with no off-set allowed for the
// expansion by the covering test: every result equals F on the care set, has only prime
// cubes and no redundant one, and the exact path never needs more cubes. The functions of
// many outputs and rows let EXPAND take the off-set cubes of a few outputs from the lists
// per output and run the loop long enough for its rules of when to stop.
TEST(EspressoStrongTest, ResultsAreCorrectPrimeAndIrredundant)
{
    struct Shape {
        int max_inputs, min_outputs, max_outputs, max_rows, trials;
    };
    std::mt19937 rng(2024);
    // The third shape: up to 16 inputs and a few rows, whose tiny covers are solved exactly
    // past the usual input limit, their primes found by the table or by splitting. The
    // fourth: 13 inputs and at least twice as many outputs, whose covers of more than 25
    // cubes are solved exactly too.
    for (const Shape& shape : {Shape{7, 1, 4, 14, 200}, Shape{8, 12, 24, 60, 30}, Shape{16, 1, 3, 6, 30},
                               Shape{13, 26, 30, 45, 4}}) {
        for (int trial = 0; trial < shape.trials; ++trial) {
            const int n = shape.max_inputs > 12 && shape.min_outputs > 1
                              ? shape.max_inputs
                              : 1 + static_cast<int>(rng() % static_cast<unsigned>(shape.max_inputs));
            const int m = shape.min_outputs + static_cast<int>(rng() % static_cast<unsigned>(shape.max_outputs - shape.min_outputs + 1));
            const Pla pla = pla_of(random_pla(rng, n, m, 1 + static_cast<int>(rng() % static_cast<unsigned>(shape.max_rows))));
            const Cubes exact = minimized(pla);
            const Cubes heuristic = minimized(pla, StrongLimits{0, 0});
            const Cubes without_off_set = minimized(pla, StrongLimits{0, 0, 1});
            for (const Cubes* result : {&exact, &heuristic, &without_off_set}) {
                std::string problem;
                EXPECT_TRUE(equal_on_care_set(pla, *result, problem)) << "trial " << trial << ": " << problem;
                EXPECT_EQ(cubes_not_prime(pla, *result), std::vector<std::string>{}) << "trial " << trial;
                EXPECT_FALSE(has_redundant_cube(pla, *result)) << "trial " << trial << (result == &exact ? " exact" : result == &heuristic ? " heuristic" : " covering");
            }
            EXPECT_LE(exact.size(), heuristic.size()) << "trial " << trial;
        }
    }
}

// Random functions given as a table of type fr, one row per input point whose outputs are
// each on, off or free: the off-set comes from the file, its rows carry several outputs, and
// EXPAND weighs the outputs a prime could take against its literals. Every result equals F
// on the care set and has only prime cubes and no redundant one.
TEST(EspressoStrongTest, ResultsFromAStatedOffSetAreCorrectPrimeAndIrredundant)
{
    std::mt19937 rng(77);
    for (int trial = 0; trial < 150; ++trial) {
        const int n = 2 + static_cast<int>(rng() % 5);
        const int m = 1 + static_cast<int>(rng() % 5);
        std::string text = ".i " + std::to_string(n) + "\n.o " + std::to_string(m) + "\n.type fr\n";
        for (unsigned point = 0; point < (1U << n); ++point) {
            for (int i = 0; i < n; ++i)
                text += ((point >> i) & 1U) != 0 ? '1' : '0';
            text += ' ';
            for (int k = 0; k < m; ++k)
                text += "1100-"[rng() % 5];
            text += '\n';
        }
        const Pla pla = pla_of(text);
        for (const Cubes& result : {minimized(pla), minimized(pla, StrongLimits{0, 0})}) {
            std::string problem;
            EXPECT_TRUE(equal_on_care_set(pla, result, problem)) << "trial " << trial << ": " << problem;
            EXPECT_EQ(cubes_not_prime(pla, result), std::vector<std::string>{}) << "trial " << trial;
            EXPECT_FALSE(has_redundant_cube(pla, result)) << "trial " << trial;
        }
    }
}

// A symmetric function (on when three to six of nine inputs are 1) has 1,680 primes made
// from far more intersections of the primes of its halves, which contain one another: the
// exact path must not give up on it, and its cover needs fewer cubes than the 87 of a
// heuristic run that stops in a local minimum.
TEST(EspressoStrongTest, ExactCoverOfASymmetricFunction)
{
    std::string text = ".i 9\n.o 1\n";
    for (unsigned point = 0; point < 512; ++point)
        if (const int ones = std::popcount(point); ones >= 3 && ones <= 6) {
            for (int i = 0; i < 9; ++i)
                text += ((point >> i) & 1U) != 0 ? '1' : '0';
            text += " 1\n";
        }
    const Pla pla = pla_of(text);
    const std::optional<Cubes> exact = exact_cover(pla.layout(), pla.on, {}, 3000, 200000);
    ASSERT_TRUE(exact.has_value());
    std::string problem;
    EXPECT_TRUE(equal_on_care_set(pla, *exact, problem)) << problem;
    EXPECT_LE(exact->size(), 86U);
    // Its 1,680 primes are past a limit of 100 (and their many repeated intersections past
    // 800): the exact path gives up rather than answer from part of them.
    EXPECT_FALSE(exact_cover(pla.layout(), pla.on, {}, 100, 200000).has_value());
}

// The (point, output) pairs of a row "01- 10" (at most 64 of them), bit
// point * m + output.
std::uint64_t pairs_of(const std::string& row, int n, int m)
{
    std::uint64_t pairs = 0;
    for (unsigned point = 0; point < (1U << n); ++point) {
        bool inside = true;
        for (int i = 0; i < n; ++i) {
            const bool one = ((point >> i) & 1U) != 0;
            inside = inside && !(row[static_cast<std::size_t>(i)] == '0' && one) &&
                     !(row[static_cast<std::size_t>(i)] == '1' && !one);
        }
        for (int k = 0; inside && k < m; ++k)
            if (row[static_cast<std::size_t>(n + 1 + k)] == '1')
                pairs |= std::uint64_t{1} << (point * static_cast<unsigned>(m) + static_cast<unsigned>(k));
    }
    return pairs;
}

struct Implicant {
    std::uint64_t pairs;
    int literals;
};

// Every cover of `left` by at most `depth` more implicants, branching on its lowest pair:
// the fewest literals of such a cover, or -1 when there is none.
int fewest_literals(const std::vector<Implicant>& primes, std::uint64_t left, int depth)
{
    if (left == 0)
        return 0;
    if (depth == 0)
        return -1;
    const std::uint64_t lowest = left & (~left + 1);
    int best = -1;
    for (const Implicant& p : primes) {
        if ((p.pairs & lowest) == 0)
            continue;
        const int rest = fewest_literals(primes, left & ~p.pairs, depth - 1);
        if (rest >= 0 && (best < 0 || rest + p.literals < best))
            best = rest + p.literals;
    }
    return best;
}

// The exact path against an exhaustive search: the primes are found by trying every cube
// with every set of outputs against F ∪ D, and the covers by trying every choice of primes
// with one more cube at a time. The exact cover must have the fewest cubes and, among those,
// the fewest literals.
TEST(EspressoStrongTest, ExactCoverMatchesExhaustiveSearch)
{
    std::mt19937 rng(21);
    for (int trial = 0; trial < 400; ++trial) {
        const int n = 1 + static_cast<int>(rng() % 5);
        const int m = 1 + static_cast<int>(rng() % (n == 5 ? 2 : 3));
        const Pla pla = pla_of(random_pla(rng, n, m, 1 + static_cast<int>(rng() % 14)));
        const Layout layout = pla.layout();
        std::uint64_t on = 0;
        std::uint64_t dc = 0;
        for (const Cube& c : pla.on)
            on |= pairs_of(row_text(layout, c), n, m);
        for (const Cube& c : dont_cares(pla))
            dc |= pairs_of(row_text(layout, c), n, m);
        const std::uint64_t care = on | dc;

        std::vector<Implicant> implicants;
        for (int cube = 0, cubes = static_cast<int>(std::pow(3, n)); cube < cubes; ++cube) {
            std::string inputs;
            int literals = 0;
            for (int i = 0, rest = cube; i < n; ++i, rest /= 3) {
                inputs += "01-"[rest % 3];
                literals += rest % 3 != 2 ? 1 : 0;
            }
            for (unsigned outputs = 1; outputs < (1U << m); ++outputs) {
                std::string row = inputs + ' ';
                for (int k = 0; k < m; ++k)
                    row += ((outputs >> k) & 1U) != 0 ? '1' : '0';
                const std::uint64_t pairs = pairs_of(row, n, m);
                if ((pairs & ~care) == 0)
                    implicants.push_back({pairs, literals});
            }
        }
        std::vector<Implicant> primes;
        for (const Implicant& p : implicants)
            if (std::none_of(implicants.begin(), implicants.end(), [&](const Implicant& q) {
                    return q.pairs != p.pairs && (p.pairs & ~q.pairs) == 0;
                }))
                primes.push_back(p);

        const std::uint64_t target = on & ~dc;
        int cubes = 0;
        while (fewest_literals(primes, target, cubes) < 0)
            ++cubes;

        const std::optional<Cubes> exact = exact_cover(layout, pla.on, dont_cares(pla), 3000, 2000000);
        ASSERT_TRUE(exact.has_value()) << "trial " << trial;
        std::uint64_t covered = 0;
        for (const Cube& c : *exact)
            covered |= pairs_of(row_text(layout, c), n, m);
        EXPECT_EQ(covered & target, target) << "trial " << trial;
        EXPECT_EQ(covered & ~care, 0U) << "trial " << trial;
        EXPECT_EQ(static_cast<int>(exact->size()), cubes) << "trial " << trial;
        EXPECT_EQ(cost_of(layout, *exact).literals, fewest_literals(primes, target, cubes)) << "trial " << trial;
    }
}

// The exact path with a rival cover and a search cut short at once: whatever it answers is
// a cover of primes, correct on the care set, costing no more than the rival.
TEST(EspressoStrongTest, ExactCoverWithARivalNeverCostsMore)
{
    std::mt19937 rng(33);
    int answered = 0;
    for (int trial = 0; trial < 150; ++trial) {
        const int n = 3 + static_cast<int>(rng() % 5);
        const int m = 1 + static_cast<int>(rng() % 4);
        const Pla pla = pla_of(random_pla(rng, n, m, 3 + static_cast<int>(rng() % 20)));
        const Cubes heuristic = minimized(pla, StrongLimits{0, 0});
        for (const std::size_t effort : {std::size_t{1}, std::size_t{200000}}) {
            const std::optional<Cubes> exact = exact_cover(pla.layout(), pla.on, dont_cares(pla), 3000, effort, &heuristic);
            if (!exact)
                continue;
            ++answered;
            std::string problem;
            EXPECT_TRUE(equal_on_care_set(pla, *exact, problem)) << "trial " << trial << ": " << problem;
            EXPECT_EQ(cubes_not_prime(pla, *exact), std::vector<std::string>{}) << "trial " << trial;
            const Cost exact_cost = cost_of(pla.layout(), *exact);
            const Cost rival_cost = cost_of(pla.layout(), heuristic);
            EXPECT_TRUE(exact_cost.cubes < rival_cost.cubes ||
                        (exact_cost.cubes == rival_cost.cubes && exact_cost.literals <= rival_cost.literals))
                << "trial " << trial;
        }
    }
    EXPECT_GT(answered, 100);  // most rivals are matched or beaten
}

// The tautology test and the complement's hull against every input point, on covers up to
// 70 inputs wide where all but six inputs are don't care: six inputs alone, the last six of
// 70 (in the third word), and six spread over all three words.
TEST(EspressoStrongTest, TautologyAndComplementHullMatchThePoints)
{
    struct Placement {
        int inputs;
        std::array<int, 6> carrying;  // the inputs that carry literals
    };
    const Placement placements[] = {
        {6, {0, 1, 2, 3, 4, 5}},
        {70, {64, 65, 66, 67, 68, 69}},
        {70, {0, 13, 31, 32, 45, 69}},
    };
    std::mt19937 rng(11);
    for (int trial = 0; trial < 600; ++trial) {
        const Placement& placement = placements[trial % 3];
        const Layout layout(placement.inputs, 1);
        Cubes cubes;
        for (int r = 0, rows = static_cast<int>(rng() % 9); r < rows; ++r) {
            Cube c = layout.universal(true);
            for (int i : placement.carrying)
                layout.set_field(c, i, "1233"[rng() % 4] - '0');
            cubes.push_back(c);
        }
        bool all_covered = true;
        Cube hull(layout.words());
        for (unsigned point = 0; point < 64; ++point) {
            Cube p = layout.universal(true);
            for (int i = 0; i < 6; ++i)
                layout.set_field(p, placement.carrying[static_cast<std::size_t>(i)], ((point >> i) & 1U) != 0 ? 2 : 1);
            if (std::none_of(cubes.begin(), cubes.end(), [&](const Cube& c) { return contains(c, p); })) {
                all_covered = false;
                unite(hull, intersection(p, layout.input_mask()));
            }
        }
        EXPECT_EQ(is_tautology(layout, cubes), all_covered) << "trial " << trial;
        const std::optional<Cube> computed = complement_hull(layout, cubes);
        ASSERT_EQ(computed.has_value(), !all_covered) << "trial " << trial;
        if (computed) {
            EXPECT_EQ(*computed, hull) << "trial " << trial;
        }
        // Widening a cube that holds part of the hull already (or bits outside it) gives the
        // union of the two, and tells whether the complement has a point.
        Cube start(layout.words());
        for (int i = 0; i < placement.inputs; ++i)
            layout.set_field(start, i, static_cast<unsigned>(rng() % 4));
        if (trial % 2 == 0)  // mostly inside the hull: only the six inputs may lack bits
            for (int i = 0; i < placement.inputs; ++i)
                if (std::find(placement.carrying.begin(), placement.carrying.end(), i) == placement.carrying.end())
                    layout.set_field(start, i, 3);
        const Cube whole = layout.universal(true);
        std::vector<const Cube*> pointers;
        for (const Cube& c : cubes)
            pointers.push_back(&c);
        Cube widened = start;
        EXPECT_EQ(widen_by_complement_hull(layout, Cofactors{whole, 0, pointers}, widened), !all_covered)
            << "trial " << trial;
        Cube expected = start;
        unite(expected, hull);
        EXPECT_EQ(widened, expected) << "trial " << trial;
    }
}

TEST(EspressoStrongTest, KnownMinimalCovers)
{
    // A cyclic function (no essential prime): three cubes, where a greedy cover can take four.
    const Pla cyclic = pla_of(".i 3\n.o 1\n000 1\n001 1\n010 1\n101 1\n110 1\n111 1\n");
    EXPECT_EQ(minimized(cyclic).size(), 3U);
    // ab + a'c + bc: the consensus term goes.
    const Pla consensus = pla_of(".i 3\n.o 1\n11- 1\n0-1 1\n-11 1\n");
    EXPECT_EQ(rows_of(consensus, minimized(consensus)), (std::vector<std::string>{"0-1 1", "11- 1"}));
    // Two functions sharing the term 11 keep one cube with both outputs.
    const Pla shared = pla_of(".i 2\n.o 2\n11 10\n11 01\n");
    EXPECT_EQ(rows_of(shared, minimized(shared)), (std::vector<std::string>{"11 11"}));
    // An empty on-set gives an empty cover.
    EXPECT_TRUE(minimized(pla_of(".i 2\n.o 1\n11 0\n")).empty());
}

// The heuristic alone (no exact step) on a function where the cover of fewest cubes it first
// reaches spends a literal on --111 for output 1, which -111- covers when it carries output 0
// as well: giving the cubes back every output they can carry lets that cube shrink to --1-1.
TEST(EspressoStrongTest, SharedOutputsLowerTheLiteralsOfAMinimalCover)
{
    const Pla pla = pla_of(".i 5\n.o 4\n.type fd\n0--10 10-0\n0---- 10--\n-111- 0100\n-0--- 1010\n"
                           "--111 1100\n1---0 1000\n---01 0101\n0--0- 1-00\n");
    const Cubes result = minimized(pla, StrongLimits{0, 0});
    std::string problem;
    EXPECT_TRUE(equal_on_care_set(pla, result, problem)) << problem;
    EXPECT_EQ(cubes_not_prime(pla, result), std::vector<std::string>{});
    EXPECT_EQ(cost_of(pla.layout(), result).cubes, 6U);
    EXPECT_EQ(cost_of(pla.layout(), result).literals, 10);
}

// The heuristic alone on a function whose loop stops at nine cubes: two cubes reduced on their
// own against the rest lie in one prime that, joined to the cover, lets IRREDUNDANT drop two.
TEST(EspressoStrongTest, LastGaspOverPairsSavesACube)
{
    const Pla pla = pla_of(".i 5\n.o 4\n.type fd\n0--00 --01\n---0- 1000\n-1-1- 0011\n10--1 0-01\n-10-- 1000\n"
                           "0-1-1 -111\n100-1 0100\n----1 10-0\n--00- 110-\n-10-- 100-\n11-0- 1-01\n"
                           "--1-0 0110\n111-1 10-0\n00--- 1000\n");
    const Cubes result = minimized(pla, StrongLimits{0, 0});
    std::string problem;
    EXPECT_TRUE(equal_on_care_set(pla, result, problem)) << problem;
    EXPECT_EQ(cubes_not_prime(pla, result), std::vector<std::string>{});
    EXPECT_EQ(result.size(), 8U);
}

// Far beyond one machine word: 100 inputs and 70 outputs.
TEST(EspressoStrongTest, AnyWidth)
{
    std::string ones(100, '1');
    std::string last_zero = ones;
    last_zero.back() = '0';
    std::string outputs(70, '0');
    outputs[69] = '1';
    const Pla pla = pla_of(".i 100\n.o 70\n" + ones + " " + outputs + "\n" + last_zero + " " + outputs + "\n");
    const Cubes result = minimized(pla);
    ASSERT_EQ(result.size(), 1U);
    EXPECT_EQ(row_text(pla.layout(), result.front()), std::string(99, '1') + "- " + outputs);
}

TEST(EspressoStrongTest, ReadsTitleLinesOffSetsAndRefusesBadRows)
{
    const Pla titled = pla_of("test2\n.i 2\n.o 1\n11 1\n");
    EXPECT_EQ(titled.on.size(), 1U);
    const Pla off = pla_of(".i 2\n.o 1\n.type fr\n11 1\n00 0\n");
    EXPECT_EQ(rows_of(off, dont_cares(off)), (std::vector<std::string>{"01 1", "10 1"}));
    // Names end with their line: a .ob naming fewer outputs than .o takes none of the rows
    // after it for names (the classic tool reads words on until it has one per output).
    const Pla short_names = pla_of(".i 2\n.o 3\n.ob a b\n.p 2\n11 101\n0- 010\n");
    EXPECT_EQ(short_names.output_names, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(rows_of(short_names, short_names.on), (std::vector<std::string>{"0- 010", "11 101"}));
    EXPECT_EQ(read_pla(".i 2\n.o 1\n1x 1\n").error, "PLA file, line 3: 'x' is not an input value (0, 1, - or 2)");
    EXPECT_EQ(read_pla(".i 2\n.o 1\n11\n").error, "PLA file, line 3: the row is incomplete: 2 of 3 characters");
}

TEST(EspressoStrongTest, CareSetCheckFindsADifference)
{
    const Pla pla = pla_of(".i 2\n.o 1\n11 1\n10 -\n");
    std::string problem;
    EXPECT_TRUE(equal_on_care_set(pla, pla_of(".i 2\n.o 1\n1- 1\n").on, problem));
    EXPECT_FALSE(equal_on_care_set(pla, pla_of(".i 2\n.o 1\n-1 1\n").on, problem));
    EXPECT_EQ(problem, "the result's cube is not in F or D: -1 1");
}

// The covering problem made by random_cover_problem: every column weighs 100 plus less than
// `weight_spread`; `min_rows` plus less than `row_spread` rows, each holding a column with a
// chance of one in `one_in` (and one column at least).
struct RandomCoverShape {
    int columns, weight_spread, min_rows, row_spread, one_in;
};

CoverProblem random_cover_problem(std::mt19937& rng, const RandomCoverShape& shape)
{
    CoverProblem problem;
    for (int c = 0; c < shape.columns; ++c)
        problem.weights.push_back(100 + static_cast<long>(rng() % static_cast<unsigned>(shape.weight_spread)));
    for (int r = 0, rows = shape.min_rows + static_cast<int>(rng() % static_cast<unsigned>(shape.row_spread)); r < rows; ++r) {
        std::vector<int> row;
        for (int c = 0; c < shape.columns; ++c)
            if (rng() % static_cast<unsigned>(shape.one_in) == 0)
                row.push_back(c);
        if (row.empty())
            row.push_back(static_cast<int>(rng() % static_cast<unsigned>(shape.columns)));
        problem.rows.push_back(row);
    }
    return problem;
}

// The covering solver against every subset of columns, with and without a bound to beat.
TEST(MinimumCoverTest, MatchesExhaustiveSearch)
{
    std::mt19937 rng(7);
    for (int trial = 0; trial < 500; ++trial) {
        const int columns = 1 + static_cast<int>(rng() % 10);
        CoverProblem problem;
        for (int c = 0; c < columns; ++c)
            problem.weights.push_back(100 + static_cast<long>(rng() % 5));
        for (int r = 0; r < 1 + static_cast<int>(rng() % 12); ++r) {
            std::vector<int> row;
            for (int c = 0; c < columns; ++c)
                if (rng() % 3 == 0)
                    row.push_back(c);
            if (row.empty())
                row.push_back(static_cast<int>(rng() % static_cast<unsigned>(columns)));
            problem.rows.push_back(row);
        }
        long best = -1;
        for (unsigned set = 0; set < (1U << columns); ++set) {
            const bool covers = std::all_of(problem.rows.begin(), problem.rows.end(), [&](const auto& row) {
                return std::any_of(row.begin(), row.end(), [&](int c) { return ((set >> c) & 1U) != 0; });
            });
            long weight = 0;
            for (int c = 0; c < columns; ++c)
                weight += ((set >> c) & 1U) != 0 ? problem.weights[static_cast<std::size_t>(c)] : 0;
            if (covers && (best < 0 || weight < best))
                best = weight;
        }
        const CoverSolution solution = minimum_cover(problem);
        long weight = 0;
        for (int c : solution.columns)
            weight += problem.weights[static_cast<std::size_t>(c)];
        EXPECT_TRUE(solution.exact);
        EXPECT_EQ(weight, best) << "trial " << trial;

        // A bound the answer must stay under: the minimum is found below best + 1, nothing below best.
        const CoverSolution under = minimum_cover(problem, 2000000, best + 1);
        long under_weight = 0;
        for (int c : under.columns)
            under_weight += problem.weights[static_cast<std::size_t>(c)];
        EXPECT_TRUE(under.found);
        EXPECT_EQ(under_weight, best) << "trial " << trial;
        const CoverSolution none = minimum_cover(problem, 2000000, best);
        EXPECT_FALSE(none.found) << "trial " << trial;
        EXPECT_TRUE(none.columns.empty());
    }
}

// Larger problems, with the search cut short or not: the answer covers every row, and no
// column of it can go (a cover cut short is made irredundant); the full search is no heavier.
TEST(MinimumCoverTest, LargeProblemsGiveIrredundantCovers)
{
    std::mt19937 rng(5);
    for (int trial = 0; trial < 40; ++trial) {
        const int columns = 20 + static_cast<int>(rng() % 30);
        const CoverProblem problem = random_cover_problem(rng, {columns, 7, 30, 60, 8});
        const auto weight_of = [&](const CoverSolution& solution) {
            long weight = 0;
            for (int c : solution.columns)
                weight += problem.weights[static_cast<std::size_t>(c)];
            return weight;
        };
        const auto covering = [&](const std::vector<int>& chosen, int without) {
            return std::all_of(problem.rows.begin(), problem.rows.end(), [&](const std::vector<int>& row) {
                return std::any_of(row.begin(), row.end(), [&](int c) {
                    return c != without && std::binary_search(chosen.begin(), chosen.end(), c);
                });
            });
        };
        const CoverSolution full = minimum_cover(problem);
        for (const std::size_t effort : {std::size_t{50}, std::size_t{2000}}) {
            const CoverSolution cut = minimum_cover(problem, effort);
            ASSERT_TRUE(std::is_sorted(cut.columns.begin(), cut.columns.end())) << "trial " << trial;
            EXPECT_TRUE(covering(cut.columns, -1)) << "trial " << trial << " effort " << effort;
            for (int c : cut.columns)
                EXPECT_FALSE(covering(cut.columns, c)) << "trial " << trial << " effort " << effort << " column " << c;
            if (full.exact) {
                EXPECT_LE(weight_of(full), weight_of(cut)) << "trial " << trial;
            }
        }
        EXPECT_TRUE(covering(full.columns, -1)) << "trial " << trial;
    }
}

// A problem whose rows do not fit on the search path many times over (millions of entries):
// the search finishes it greedily, and the answer is still an irredundant cover, not claimed
// to be a minimum.
TEST(MinimumCoverTest, ProblemsTooLargeToBranchOnGiveAGreedyCover)
{
    std::mt19937 rng(11);
    CoverProblem problem;
    const int columns = 3000;
    problem.weights.assign(columns, 1);
    for (int r = 0; r < 2500; ++r) {
        std::vector<int> row;
        for (int c = 0; c < columns; ++c)
            if (rng() % 3 == 0)
                row.push_back(c);
        problem.rows.push_back(std::move(row));
    }
    const CoverSolution solution = minimum_cover(problem);
    EXPECT_FALSE(solution.exact);
    const auto covering = [&](int without) {
        return std::all_of(problem.rows.begin(), problem.rows.end(), [&](const std::vector<int>& row) {
            return std::any_of(row.begin(), row.end(), [&](int c) {
                return c != without && std::binary_search(solution.columns.begin(), solution.columns.end(), c);
            });
        });
    };
    EXPECT_TRUE(covering(-1));
    for (int c : solution.columns)
        EXPECT_FALSE(covering(c)) << "column " << c;
}

// The exchanges that lighten a cover of a covering problem.
long weight_of_columns(const CoverProblem& problem, const std::vector<int>& columns)
{
    long weight = 0;
    for (int c : columns)
        weight += problem.weights[static_cast<std::size_t>(c)];
    return weight;
}

// Whether the columns, `without` left out, hold a column of every row.
bool covers_rows(const CoverProblem& problem, const std::vector<int>& columns, int without = -1)
{
    return std::all_of(problem.rows.begin(), problem.rows.end(), [&](const std::vector<int>& row) {
        return std::any_of(row.begin(), row.end(), [&](int c) {
            return c != without && std::find(columns.begin(), columns.end(), c) != columns.end();
        });
    });
}

// Exchanges that need one, two or no columns given up at a time (columns A..D are 0..3).
TEST(LighterCoverTest, ExchangesOneOrTwoColumns)
{
    struct Case {
        const char* name;
        std::vector<long> weights;
        std::vector<std::vector<int>> rows;
        std::vector<int> start;
        std::vector<int> expected;
    };
    const Case cases[] = {
        // B alone covers what A and C cover: they leave, the heavier first.
        {"redundant", {5, 4, 5}, {{0, 1}, {1, 2}}, {0, 1, 2}, {1}},
        // C, lighter, holds the one row A alone covers.
        {"single", {5, 5, 3}, {{0, 2}, {0, 1}, {1}}, {0, 1}, {1, 2}},
        // A and B (sharing a row) each cover two rows no single lighter column holds; C and D
        // together are lighter than both.
        {"pair", {5, 5, 4, 4}, {{0, 2}, {1, 2}, {0, 3}, {1, 3}, {0, 1, 2}}, {0, 1}, {2, 3}},
        // As above but C and D weigh as much as A and B: nothing changes.
        {"no gain", {4, 4, 4, 4}, {{0, 2}, {1, 2}, {0, 3}, {1, 3}, {0, 1, 2}}, {0, 1}, {0, 1}},
        // A and B give way to C alone.
        {"pair for one", {5, 5, 6}, {{0, 2}, {1, 2}, {0, 1, 2}}, {0, 1}, {2}},
    };
    for (const Case& c : cases) {
        CoverProblem problem{c.weights, c.rows};
        EXPECT_EQ(lighter_cover(problem, c.start), c.expected) << c.name;
    }
}

// Random problems from a random cover: the answer still covers every row, is no heavier, is
// ascending, and no column of it can leave.
TEST(LighterCoverTest, RandomCoversStayCoversAndGetNoHeavier)
{
    std::mt19937 rng(11);
    for (int trial = 0; trial < 200; ++trial) {
        const int columns = 5 + static_cast<int>(rng() % 30);
        const CoverProblem problem = random_cover_problem(rng, {columns, 9, 5, 40, 5});
        std::vector<int> start;
        for (const std::vector<int>& row : problem.rows)
            start.push_back(row[rng() % row.size()]);
        const std::vector<int> lighter = lighter_cover(problem, start);
        std::sort(start.begin(), start.end());
        start.erase(std::unique(start.begin(), start.end()), start.end());
        EXPECT_TRUE(std::is_sorted(lighter.begin(), lighter.end())) << "trial " << trial;
        EXPECT_TRUE(covers_rows(problem, lighter)) << "trial " << trial;
        EXPECT_LE(weight_of_columns(problem, lighter), weight_of_columns(problem, start)) << "trial " << trial;
        for (int c : lighter)
            EXPECT_FALSE(covers_rows(problem, lighter, c)) << "trial " << trial << " column " << c;
    }
}

}  // namespace
}  // namespace vrx::wide
