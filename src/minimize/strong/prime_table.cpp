#include "minimize/strong/prime_table.h"

#include <algorithm>
#include <bit>

namespace vrx::wide {

namespace {

// The table's entries: the output sets of all input cubes, `width` words each, cube t at
// t * width. Cube t has input i free, 0 or 1 as t's base-3 digit i is 2, 0 or 1.
class OutputTable {
public:
    OutputTable(int inputs, int outputs)
        : width_((static_cast<std::size_t>(outputs) + 63) / 64), power_(static_cast<std::size_t>(inputs) + 1, 1)
    {
        for (int i = 1; i <= inputs; ++i)
            power_[static_cast<std::size_t>(i)] = power_[static_cast<std::size_t>(i) - 1] * 3;
        words_.assign(cubes() * width_, 0);
    }

    std::size_t cubes() const { return power_.back(); }
    std::size_t width() const { return width_; }
    std::size_t power(int i) const { return power_[static_cast<std::size_t>(i)]; }
    Word* at(std::size_t t) { return words_.data() + t * width_; }
    const Word* at(std::size_t t) const { return words_.data() + t * width_; }

    bool empty(std::size_t t) const
    {
        const Word* a = at(t);
        return std::all_of(a, a + width_, [](Word w) { return w == 0; });
    }
    // Whether every output of cube t is one of cube u's.
    bool within(std::size_t t, std::size_t u) const
    {
        const Word* a = at(t);
        const Word* b = at(u);
        for (std::size_t w = 0; w < width_; ++w)
            if ((a[w] & ~b[w]) != 0)
                return false;
        return true;
    }
    void set_to_common(std::size_t t, std::size_t a, std::size_t b)
    {
        for (std::size_t w = 0; w < width_; ++w)
            at(t)[w] = at(a)[w] & at(b)[w];
    }
    void add(std::size_t t, const std::vector<Word>& outputs)
    {
        for (std::size_t w = 0; w < width_; ++w)
            at(t)[w] |= outputs[w];
    }

private:
    std::size_t width_;
    std::vector<std::size_t> power_;
    std::vector<Word> words_;
};

// Each point's outputs: those of the cubes that hold it.
void enter_points(const Layout& layout, const Cubes& cubes, const std::vector<std::size_t>& index, OutputTable& table)
{
    const int n = layout.inputs();
    std::vector<Word> outputs((static_cast<std::size_t>(layout.outputs()) + 63) / 64);
    for (const Cube& c : cubes) {
        std::fill(outputs.begin(), outputs.end(), 0);
        for (int k = 0; k < layout.outputs(); ++k)
            if (layout.has_output(c, k))
                outputs[static_cast<std::size_t>(k) / 64] |= Word{1} << (k % 64);
        std::size_t fixed = 0;
        std::size_t free = 0;
        bool empty = false;
        for (int i = 0; i < n; ++i) {
            const unsigned f = layout.field(c, i);
            empty = empty || f == 0;
            if (f == 3)
                free |= std::size_t{1} << i;
            else if (f == 2)
                fixed |= std::size_t{1} << i;
        }
        if (empty)
            continue;
        std::size_t sub = 0;
        do {
            table.add(index[fixed | sub], outputs);
            sub = (sub - free) & free;
        } while (sub != 0);
    }
}

// Cube t as a cube of the layout.
Cube cube_of(const Layout& layout, const OutputTable& table, std::size_t t)
{
    Cube c = layout.universal(false);
    std::size_t rest = t;
    for (int i = 0; i < layout.inputs(); ++i, rest /= 3)
        layout.set_field(c, i, rest % 3 == 2 ? 3U : static_cast<unsigned>(rest % 3) + 1);
    const Word* outputs = table.at(t);
    for (int k = 0; k < layout.outputs(); ++k)
        if (((outputs[k / 64] >> (k % 64)) & 1U) != 0)
            layout.set_output(c, k, true);
    return c;
}

// Calls visit(first) for every run of `length` cubes that have input i free and the inputs
// above i bound (`bound_above`) or anything; the cubes below i run through the whole run.
template <class Visit>
void for_each_run(const OutputTable& table, const std::vector<std::size_t>& index, int inputs, int i, bool bound_above,
                  Visit visit)
{
    const std::size_t run = table.power(i);
    const std::size_t step = table.power(i + 1);
    if (bound_above) {
        for (std::size_t high = 0; high < (std::size_t{1} << (inputs - i - 1)); ++high)
            visit(index[high] * step + 2 * run);
    } else {
        for (std::size_t high = 0; high < table.power(inputs - i - 1); ++high)
            visit(high * step + 2 * run);
    }
}

}  // namespace

std::optional<Cubes> primes_by_table(const Layout& layout, const Cubes& cubes, std::size_t limit)
{
    const int n = layout.inputs();
    OutputTable table(n, layout.outputs());
    // The table index of every point (bit i of the point is digit i).
    std::vector<std::size_t> index(std::size_t{1} << n, 0);
    for (std::size_t p = 1; p < index.size(); ++p)
        index[p] = index[p & (p - 1)] + table.power(std::countr_zero(p));
    enter_points(layout, cubes, index, table);
    // A cube with a free input lies inside the outputs both its halves lie inside. Free input
    // i is filled in for the cubes bound above i, whose halves (free below i at most) are
    // filled by then; each run of such cubes is one stretch of the table.
    for (int i = 0; i < n; ++i) {
        const std::size_t run = table.power(i);
        for_each_run(table, index, n, i, true, [&](std::size_t first) {
            if (table.width() == 1) {  // up to 64 outputs: the common case, kept to bare words
                Word* o = table.at(0);
                for (std::size_t t = first; t < first + run; ++t)
                    o[t] = o[t - 2 * run] & o[t - run];
                return;
            }
            for (std::size_t t = first; t < first + run; ++t)
                table.set_to_common(t, t - 2 * run, t - run);
        });
    }
    // A cube is prime when every cube one literal larger lies inside fewer of its outputs:
    // each cube with a free input rules out the halves that lie inside no more outputs (an
    // empty cube rules out only empty halves, which are no primes anyway).
    std::vector<char> below(table.cubes(), 0);
    for (int i = 0; i < n; ++i) {
        const std::size_t run = table.power(i);
        for_each_run(table, index, n, i, false, [&](std::size_t first) {
            if (table.width() == 1) {
                const Word* o = table.at(0);
                char* low = below.data() + first - 2 * run;
                char* high = below.data() + first - run;
                const Word* low_o = o + first - 2 * run;
                const Word* high_o = o + first - run;
                const Word* both_o = o + first;
                for (std::size_t e = 0; e < run; ++e) {
                    const Word both = both_o[e];
                    low[e] |= static_cast<char>((low_o[e] & ~both) == 0);
                    high[e] |= static_cast<char>((high_o[e] & ~both) == 0);
                }
                return;
            }
            for (std::size_t t = first; t < first + run; ++t)
                if (!table.empty(t)) {
                    below[t - 2 * run] |= static_cast<char>(table.within(t - 2 * run, t));
                    below[t - run] |= static_cast<char>(table.within(t - run, t));
                }
        });
    }
    Cubes primes;
    for (std::size_t t = 0; t < table.cubes(); ++t)
        if (below[t] == 0 && !table.empty(t)) {
            if (primes.size() == limit)
                return std::nullopt;
            primes.push_back(cube_of(layout, table, t));
        }
    std::sort(primes.begin(), primes.end());
    return primes;
}

}  // namespace vrx::wide
