#include "minimize/strong/exact.h"

#include <algorithm>
#include <bit>
#include <functional>
#include <numeric>
#include <span>
#include <unordered_set>

#include "minimize/strong/minimum_cover.h"
#include "minimize/strong/prime_table.h"
#include "minimize/strong/unate.h"

namespace vrx::wide {

namespace {

std::size_t hash_words(const Word* words, std::size_t count)
{
    std::size_t h = 0;
    for (std::size_t w = 0; w < count; ++w)
        h = (h ^ std::hash<Word>{}(words[w])) * 0x9E3779B97F4A7C15ULL;
    return h;
}

struct CubeHash {
    std::size_t operator()(const Cube& c) const { return hash_words(c.data(), c.size()); }
};

struct WordsHash {
    std::size_t operator()(const std::vector<Word>& words) const { return hash_words(words.data(), words.size()); }
};

Cubes cofactor(const Layout& layout, const Cubes& cubes, int j, unsigned value)
{
    Cubes out;
    out.reserve(cubes.size());
    for (const Cube& c : cubes)
        if ((layout.field(c, j) & value) != 0) {
            out.push_back(c);
            layout.set_field(out.back(), j, 3);
        }
    return out;
}

// The cubes no other cube contains (one of equal cubes), in ascending order; nothing once
// they are more than `limit`. A cube's containers have fewer literals or, with as many, more
// outputs; taken in that order each cube is compared with the kept cubes alone.
std::optional<Cubes> maximal(const Layout& layout, Cubes cubes, std::size_t limit)
{
    std::sort(cubes.begin(), cubes.end());
    cubes.erase(std::unique(cubes.begin(), cubes.end()), cubes.end());
    std::vector<std::pair<std::pair<int, int>, std::size_t>> order;
    order.reserve(cubes.size());
    for (std::size_t i = 0; i < cubes.size(); ++i)
        order.push_back({{layout.literals(cubes[i]), -layout.output_count(cubes[i])}, i});
    std::sort(order.begin(), order.end());
    // The kept cubes' first words side by side: most candidates are told apart by them alone.
    std::vector<std::size_t> kept;
    std::vector<Word> kept_first;
    for (const auto& entry : order) {
        const Cube& c = cubes[entry.second];
        const Word first = c[0];
        bool inside = false;
        for (std::size_t k = 0; k < kept.size() && !inside; ++k)
            inside = (first & ~kept_first[k]) == 0 && contains(cubes[kept[k]], c);
        if (!inside) {
            if (kept.size() == limit)
                return std::nullopt;
            kept.push_back(entry.second);
            kept_first.push_back(first);
        }
    }
    std::sort(kept.begin(), kept.end());
    Cubes out;
    out.reserve(kept.size());
    for (std::size_t k : kept)
        out.push_back(cubes[k]);
    return out;
}

// Primes by splitting: a prime of x'F0 + xF1 is x' times a prime of F0, x times a prime of
// F1, or free of x and then a maximal intersection of a prime of each. False as soon as a
// set grows past `limit`, or once the intersections made would pass `work` (which is then
// left at zero).
bool primes(const Layout& layout, const Cubes& cubes, std::size_t limit, Cubes& out, std::size_t& work)
{
    out.clear();
    if (cubes.empty())
        return true;
    const int j = split_input(layout, cubes);
    if (j < 0) {
        Cube all = layout.universal(false);
        for (const Cube& c : cubes)
            unite(all, c);
        out.push_back(std::move(all));
        return true;
    }
    Cubes low;
    Cubes high;
    if (!primes(layout, cofactor(layout, cubes, j, 1), limit, low, work) ||
        !primes(layout, cofactor(layout, cubes, j, 2), limit, high, work))
        return false;
    if (low.size() * high.size() > work) {
        work = 0;
        return false;
    }
    work -= low.size() * high.size();
    // Past `limit * 8` intersections kept the primes are too many in any case: stop making
    // them. A symmetric function makes the same intersections over and over (9sym's 1,680
    // primes come from more than 24,000 of them), so the repeats are dropped each time the
    // kept ones reach that number, and only when more than half of them differ is it given
    // up. A hash set keeps the different ones as they come; `kept` counts what the list of
    // intersections would hold, repeats since the last dropping included.
    const std::size_t most = limit * 8;
    std::unordered_set<Cube, CubeHash> distinct;
    std::size_t kept = 0;
    for (const Cube& a : low)
        for (const Cube& b : high) {
            if (layout.share_output(a, b) && !layout.disjoint_inputs(a, b)) {
                Cube both = intersection(a, b);
                if (kept == most) {
                    if (distinct.size() > most / 2)
                        return false;
                    kept = distinct.size();
                }
                distinct.insert(std::move(both));
                ++kept;
            }
        }
    Cubes candidates;
    candidates.reserve(distinct.size() + low.size() + high.size());
    for (auto node = distinct.begin(); node != distinct.end();)
        candidates.push_back(std::move(distinct.extract(node++).value()));
    for (Cube& a : low) {
        layout.set_field(a, j, 1);
        candidates.push_back(std::move(a));
    }
    for (Cube& b : high) {
        layout.set_field(b, j, 2);
        candidates.push_back(std::move(b));
    }
    std::optional<Cubes> maximal_cubes = maximal(layout, std::move(candidates), limit);
    if (!maximal_cubes)
        return false;
    out = std::move(*maximal_cubes);
    return true;
}

// The input points of a cube over at most 32 inputs, input i in bit i.
template <class Visit>
void for_each_point(const Layout& layout, const Cube& c, Visit visit)
{
    std::uint32_t fixed = 0;
    std::uint32_t free = 0;
    for (int i = 0; i < layout.inputs(); ++i) {
        const unsigned f = layout.field(c, i);
        if (f == 3)
            free |= std::uint32_t{1} << i;
        else if (f == 2)
            fixed |= std::uint32_t{1} << i;
    }
    std::uint32_t sub = 0;
    do {
        visit(fixed | sub);
        sub = (sub - free) & free;
    } while (sub != 0);
}

// The distinct rows of a flat array (row r is columns[start[r], start[r + 1])), each where
// it first occurs. Points covered by the same primes make the same row, and the solver
// needs each once: an open-addressed hash table of the rows kept tells the repeats apart,
// so that only distinct rows are made.
std::vector<std::vector<int>> distinct_rows(const std::vector<int>& columns, const std::vector<std::size_t>& start)
{
    const std::size_t count = start.size() - 1;
    const auto row = [&](std::size_t r) {
        return std::span<const int>(columns.data() + start[r], start[r + 1] - start[r]);
    };
    const std::size_t slots = std::bit_ceil(2 * count + 1);
    constexpr std::size_t kEmpty = SIZE_MAX;
    std::vector<std::pair<std::uint64_t, std::size_t>> table(slots, {0, kEmpty});  // hash, row
    std::vector<std::vector<int>> out;
    for (std::size_t r = 0; r < count; ++r) {
        std::uint64_t h = row(r).size();
        for (int c : row(r))
            h = (h ^ static_cast<std::uint64_t>(c)) * 0x9E3779B97F4A7C15ULL;
        std::size_t slot = (h >> 20) & (slots - 1);
        while (table[slot].second != kEmpty &&
               (table[slot].first != h || !std::ranges::equal(row(table[slot].second), row(r))))
            slot = (slot + 1) & (slots - 1);
        if (table[slot].second == kEmpty) {
            table[slot] = {h, r};
            out.emplace_back(row(r).begin(), row(r).end());
        }
    }
    return out;
}

// The rows as lists of the primes that hold their (output, point) pairs, every prime
// entering the rows of its pairs: counted first, then filled. row_of gives the row of a pair
// at output * points + point, or -1 for none.
void build_rows(const Layout& layout, const Cubes& prime_cubes, const std::vector<int>& row_of, std::size_t points,
                std::vector<std::size_t>& start, std::vector<int>& row_columns)
{
    const auto outputs = static_cast<std::size_t>(layout.outputs());
    const auto for_each_row_of = [&](const Cube& prime, auto visit) {
        for (std::size_t k = 0; k < outputs; ++k)
            if (layout.has_output(prime, static_cast<int>(k)))
                for_each_point(layout, prime, [&](std::uint32_t p) {
                    if (const int row = row_of[k * points + p]; row >= 0)
                        visit(static_cast<std::size_t>(row));
                });
    };
    for (const Cube& prime : prime_cubes)
        for_each_row_of(prime, [&](std::size_t row) { ++start[row + 1]; });
    std::partial_sum(start.begin(), start.end(), start.begin());
    row_columns.assign(start.back(), 0);
    std::vector<std::size_t> filled(start.begin(), start.end() - 1);
    for (std::size_t i = 0; i < prime_cubes.size(); ++i)
        for_each_row_of(prime_cubes[i], [&](std::size_t row) { row_columns[filled[row]++] = static_cast<int>(i); });
}

// The distinct rows of one output, appended to the flat array: its on-set pairs (row_of
// of each point not kNoRow) as the sets of `candidates` (the primes with the output) that
// hold them. The points are walked as a tree, from the last input down, keeping the mask of
// the candidates that agree with the inputs fixed so far, so that each step costs a few
// word operations however many candidates there are; a subtree no candidate reaches holds
// no on-set pair and is skipped. Equal masks are told apart by a hash set.
void rows_by_masks(const Layout& layout, const Cubes& prime_cubes, const std::vector<int>& candidates, const int* row_of,
                   std::vector<int>& row_columns, std::vector<std::size_t>& start)
{
    const int n = layout.inputs();
    const std::size_t width = candidates.size() / 64 + 1;
    // agree[(2 * v + b) * width ...]: the candidates whose input v may take the value b.
    std::vector<Word> agree(static_cast<std::size_t>(2 * n) * width, 0);
    for (std::size_t j = 0; j < candidates.size(); ++j)
        for (int v = 0; v < n; ++v) {
            const unsigned field = layout.field(prime_cubes[static_cast<std::size_t>(candidates[j])], v);
            for (unsigned b = 0; b < 2; ++b)
                if ((field >> b) & 1U)
                    agree[(static_cast<std::size_t>(2 * v) + b) * width + j / 64] |= Word{1} << (j % 64);
        }
    // masks[level * width ...]: the candidates agreeing with inputs n-1 down to `level`.
    std::vector<Word> masks(static_cast<std::size_t>(n + 1) * width, 0);
    for (std::size_t j = 0; j < candidates.size(); ++j)
        masks[static_cast<std::size_t>(n) * width + j / 64] |= Word{1} << (j % 64);
    std::unordered_set<std::vector<Word>, WordsHash> seen;
    std::vector<Word> key(width);
    const auto walk = [&](const auto& self, int level, std::uint32_t point) -> void {
        const Word* mask = &masks[static_cast<std::size_t>(level) * width];
        if (level == 0) {
            if (row_of[point] < 0)
                return;
            key.assign(mask, mask + width);
            if (!seen.insert(key).second)
                return;
            for (std::size_t j = 0; j < candidates.size(); ++j)
                if ((mask[j / 64] >> (j % 64)) & 1U)
                    row_columns.push_back(candidates[j]);
            start.push_back(row_columns.size());
            return;
        }
        const int v = level - 1;
        Word* below = &masks[static_cast<std::size_t>(v) * width];
        for (unsigned b = 0; b < 2; ++b) {
            const Word* with = &agree[(static_cast<std::size_t>(2 * v) + b) * width];
            Word any = 0;
            for (std::size_t w = 0; w < width; ++w)
                any |= below[w] = mask[w] & with[w];
            if (any != 0)
                self(self, v, point | (std::uint32_t{b} << v));
        }
    };
    walk(walk, n, 0);
}

// Each cube's lightest prime containing it, or nothing when a cube lies in none.
std::optional<std::vector<int>> columns_of(const Cubes& cubes, const Cubes& primes, const std::vector<long>& weights)
{
    std::vector<int> out;
    for (const Cube& c : cubes) {
        int lightest = -1;
        for (std::size_t i = 0; i < primes.size(); ++i)
            if (contains(primes[i], c) && (lightest < 0 || weights[i] < weights[static_cast<std::size_t>(lightest)]))
                lightest = static_cast<int>(i);
        if (lightest < 0)
            return std::nullopt;
        out.push_back(lightest);
    }
    return out;
}

}  // namespace

std::optional<Cubes> exact_cover(const Layout& layout, const Cubes& f, const Cubes& d, std::size_t max_primes,
                                 std::size_t effort, const Cubes* rival)
{
    constexpr long kCubeWeight = 4096;  // above any cube's literals: cubes count first
    if (layout.inputs() > 20)
        return std::nullopt;
    Cubes both = f;
    both.insert(both.end(), d.begin(), d.end());
    // Splitting is fast while the primes and the intersections they come from are few; the
    // table costs the same whatever the function. Splitting is tried first, for as many
    // intersections as cost a fair part of what the table does (its n 3^(n-1) steps are each
    // far cheaper than an intersection, which is hashed and compared), and past that the
    // table is made.
    Cubes prime_cubes;
    const bool table_fits = layout.inputs() <= kPrimeTableInputs;
    std::size_t work = SIZE_MAX;
    if (table_fits) {
        work = static_cast<std::size_t>(layout.inputs());
        for (int i = 1; i < layout.inputs(); ++i)
            work *= 3;
        work /= 256;
    }
    if (!primes(layout, both, max_primes, prime_cubes, work)) {
        if (!table_fits || work != 0)
            return std::nullopt;  // more primes than the limit
        std::optional<Cubes> found = primes_by_table(layout, both, max_primes);
        if (!found)
            return std::nullopt;
        prime_cubes = std::move(*found);
    }

    // The (output, point) pairs to cover: on-set points outside D, numbered as rows.
    const std::size_t points = std::size_t{1} << layout.inputs();
    const auto outputs = static_cast<std::size_t>(layout.outputs());
    constexpr int kNoRow = -1;
    std::vector<int> row_of(outputs * points, kNoRow);  // at k * points + point
    const auto mark = [&](const Cube& c, int value) {
        std::vector<std::size_t> offsets;  // k * points for each output k of c
        for (std::size_t k = 0; k < outputs; ++k)
            if (layout.has_output(c, static_cast<int>(k)))
                offsets.push_back(k * points);
        for_each_point(layout, c, [&](std::uint32_t p) {
            for (std::size_t offset : offsets)
                row_of[offset + p] = value;
        });
    };
    for (const Cube& c : f)
        mark(c, 0);
    // D takes back its pairs only where it meets the on-set cubes: a large don't-care set
    // holds far more pairs than the on-set, and those outside it are not marked anyway.
    for (const Cube& c : d)
        for (const Cube& on : f)
            if (layout.share_output(c, on) && !layout.disjoint_inputs(c, on))
                mark(intersection(c, on), kNoRow);
    int rows = 0;
    for (int& row : row_of)
        if (row != kNoRow)
            row = rows++;
    if (rows == 0)
        return Cubes{};

    // Each row's primes, in ascending order, the rows side by side in one array. Either every
    // prime enters the rows of its pairs (counted first, then filled), or, where the primes
    // hold far more pairs than there are rows (most of them don't-care pairs), the rows of
    // each output are read as masks of its primes while walking its points.
    std::vector<std::size_t> start(static_cast<std::size_t>(rows) + 1, 0);
    std::vector<int> row_columns;
    std::vector<std::size_t> rows_of_output(outputs, 0);
    for (std::size_t k = 0; k < outputs; ++k)
        rows_of_output[k] = static_cast<std::size_t>(
            std::count_if(row_of.begin() + static_cast<std::ptrdiff_t>(k * points),
                          row_of.begin() + static_cast<std::ptrdiff_t>((k + 1) * points), [](int r) { return r != kNoRow; }));
    std::vector<std::vector<int>> primes_of_output(outputs);
    for (std::size_t i = 0; i < prime_cubes.size(); ++i)
        for (std::size_t k = 0; k < outputs; ++k)
            if (layout.has_output(prime_cubes[i], static_cast<int>(k)))
                primes_of_output[k].push_back(static_cast<int>(i));
    // The first way's steps: each pair a prime holds is visited twice (to count, then to
    // fill) and, when it is a row's, hashed once more to tell the repeated rows apart.
    std::size_t prime_pairs = 0;
    for (const Cube& prime : prime_cubes)
        prime_pairs += static_cast<std::size_t>(layout.output_count(prime)) << (layout.inputs() - layout.literals(prime));
    prime_pairs *= 3;
    // The second way's: the walk has about as many inner steps as points (fewer where no
    // prime reaches a subtree), and each row's mask is hashed.
    std::size_t mask_steps = 0;
    for (std::size_t k = 0; k < outputs; ++k)
        if (rows_of_output[k] != 0)
            mask_steps += (points + rows_of_output[k]) * (primes_of_output[k].size() / 64 + 1);
    if (mask_steps < prime_pairs) {
        start.assign(1, 0);
        for (std::size_t k = 0; k < outputs; ++k)
            if (rows_of_output[k] != 0)
                rows_by_masks(layout, prime_cubes, primes_of_output[k], &row_of[k * points], row_columns, start);
    } else {
        build_rows(layout, prime_cubes, row_of, points, start, row_columns);
    }

    CoverProblem problem;
    for (const Cube& prime : prime_cubes)
        problem.weights.push_back(kCubeWeight + layout.literals(prime));
    problem.rows = distinct_rows(row_columns, start);
    std::optional<long> below;
    if (rival) {
        const Cost cost = cost_of(layout, *rival);
        below = static_cast<long>(cost.cubes) * kCubeWeight + cost.literals + 1;
    }
    const CoverSolution solution = minimum_cover(problem, effort, below);
    const auto weight_of = [&](const std::vector<int>& chosen) {
        long total = 0;
        for (int c : chosen)
            total += problem.weights[static_cast<std::size_t>(c)];
        return total;
    };
    std::vector<int> columns = solution.found ? solution.columns : std::vector<int>{};
    if (!solution.exact) {
        // The search stopped short: exchanges may still lighten its cover, or the rival's
        // (each cube replaced by the lightest prime that contains it).
        if (!columns.empty())
            columns = lighter_cover(problem, std::move(columns));
        if (std::optional<std::vector<int>> of_rival = rival ? columns_of(*rival, prime_cubes, problem.weights) : std::nullopt) {
            std::vector<int> exchanged = lighter_cover(problem, std::move(*of_rival));
            if (columns.empty() || weight_of(exchanged) < weight_of(columns))
                columns = std::move(exchanged);
        }
    }
    if (columns.empty() || (below && weight_of(columns) >= *below))
        return std::nullopt;
    Cubes cover;
    for (int column : columns)
        cover.push_back(prime_cubes[static_cast<std::size_t>(column)]);
    return cover;
}

}  // namespace vrx::wide
