// The truth-table engine of collapse_network: every signal's function as 2^n bits, 64 input
// combinations per word (combination x in bit x % 64 of word x / 64; input i is bit
// n - 1 - i of x, as in a cube), and each output's table turned into an irredundant cover.

#include <cstdint>
#include <optional>

#include "interchange/collapse_engines.h"

namespace vrx::collapse {

namespace {

using Word = std::uint64_t;
using Table = std::vector<Word>;

constexpr Word kOnes = ~Word{0};

// The bits of a table over k variables held in one word (k <= 6).
Word valid_bits(int k) { return k >= 6 ? kOnes : (Word{1} << (1U << k)) - 1; }

std::size_t words_for(int k) { return k > 6 ? std::size_t{1} << (k - 6) : 1; }

// The table of variable v (bit v of the combination) over n variables.
Table variable_table(int v, int n) {
    static constexpr Word kPatterns[6] = {0xAAAAAAAAAAAAAAAAULL, 0xCCCCCCCCCCCCCCCCULL, 0xF0F0F0F0F0F0F0F0ULL,
                                          0xFF00FF00FF00FF00ULL, 0xFFFF0000FFFF0000ULL, 0xFFFFFFFF00000000ULL};
    Table table(words_for(n));
    for (std::size_t w = 0; w < table.size(); ++w)
        table[w] = v < 6 ? kPatterns[v] : (((w >> (v - 6)) & 1U) != 0 ? kOnes : 0);
    return table;
}

// One gate's table from its fanins' tables.
Table evaluate(const BlifGate& gate, const std::vector<std::optional<Table>>& tables, std::size_t words, Poll& poll) {
    Table result(words, 0);
    Table term(words);
    for (const std::string& row : gate.rows) {
        std::fill(term.begin(), term.end(), kOnes);
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (row[i] == '-') continue;
            const Table& fanin = *tables[static_cast<std::size_t>(gate.fanins[i])];
            const Word flip = row[i] == '1' ? 0 : kOnes;
            for (std::size_t w = 0; w < words; ++w) term[w] &= fanin[w] ^ flip;
        }
        for (std::size_t w = 0; w < words; ++w) result[w] |= term[w];
        poll.check();
    }
    if (!gate.on_set)
        for (Word& word : result) word = ~word;
    return result;
}

// The Morreale-Minato construction of an irredundant cover between a lower bound L (must be
// covered) and an upper bound U (may be covered), splitting on the highest variable.
class Isop {
public:
    Isop(Poll& poll, std::size_t limit) : poll_(poll), limit_(limit) {}

    // Appends the products (with the literals `data`/`mask` of the variables split on above)
    // to `out` and answers the function they cover. Tables over k variables.
    Table cover(const Table& lower, const Table& upper, int k, Product path, Sop& out) {
        if (++calls_ % 4096 == 0) poll_.check();
        const std::size_t words = lower.size();
        const Word valid = valid_bits(k);
        bool none = true;
        bool all = true;
        for (std::size_t w = 0; w < words; ++w) {
            none = none && (lower[w] & valid) == 0;
            all = all && (upper[w] & valid) == valid;
        }
        if (none) return Table(words, 0);
        if (all) {
            if (out.size() >= limit_) throw Full{};
            out.push_back(path);
            return Table(words, valid);
        }
        const int v = k - 1;
        const std::uint32_t bit = std::uint32_t{1} << v;
        auto [lower0, lower1] = halves(lower, k);
        auto [upper0, upper1] = halves(upper, k);
        const Table r0 = cover(and_not(lower0, upper1), upper0, v, Product{.care = path.care | bit, .ones = path.ones}, out);
        const Table r1 = cover(and_not(lower1, upper0), upper1, v, Product{.care = path.care | bit, .ones = path.ones | bit}, out);
        Table rest = and_not(lower0, r0);
        const Table rest1 = and_not(lower1, r1);
        for (std::size_t w = 0; w < rest.size(); ++w) rest[w] |= rest1[w];
        Table both = upper0;
        for (std::size_t w = 0; w < both.size(); ++w) both[w] &= upper1[w];
        const Table rs = cover(rest, both, v, path, out);
        Table joined0 = r0;
        Table joined1 = r1;
        for (std::size_t w = 0; w < rs.size(); ++w) {
            joined0[w] |= rs[w];
            joined1[w] |= rs[w];
        }
        return joined(joined0, joined1, k);
    }

    struct Full {};

private:
    // The cofactors of a table over k variables for variable k - 1 = 0 and = 1.
    static std::pair<Table, Table> halves(const Table& t, int k) {
        if (k > 6) {
            const auto half = static_cast<std::ptrdiff_t>(t.size() / 2);
            return {Table(t.begin(), t.begin() + half), Table(t.begin() + half, t.end())};
        }
        const unsigned shift = 1U << (k - 1);
        const Word low = valid_bits(k - 1);
        return {Table{t[0] & low}, Table{(t[0] >> shift) & low}};
    }
    static Table joined(const Table& t0, const Table& t1, int k) {
        if (k > 6) {
            Table t(t0);
            t.insert(t.end(), t1.begin(), t1.end());
            return t;
        }
        return Table{t0[0] | (t1[0] << (1U << (k - 1)))};
    }
    static Table and_not(const Table& a, const Table& b) {
        Table t(a);
        for (std::size_t w = 0; w < t.size(); ++w) t[w] &= ~b[w];
        return t;
    }

    Poll& poll_;
    std::size_t limit_;
    std::size_t calls_ = 0;
};

}  // namespace

std::vector<Sop> collapse_by_truth_tables(const BlifNetwork& network, Poll& poll) {
    const int n = network.inputs;
    const std::size_t words = words_for(n);
    const std::vector<std::size_t> last = last_uses(network);
    std::vector<std::optional<Table>> tables(static_cast<std::size_t>(n) + network.gates.size());
    for (int i = 0; i < n; ++i) tables[static_cast<std::size_t>(i)] = variable_table(n - 1 - i, n);
    for (std::size_t g = 0; g < network.gates.size(); ++g) {
        const BlifGate& gate = network.gates[g];
        tables[static_cast<std::size_t>(n) + g] = evaluate(gate, tables, words, poll);
        for (int fanin : gate.fanins)
            if (last[static_cast<std::size_t>(fanin)] == g) tables[static_cast<std::size_t>(fanin)].reset();
        poll.node_done();
    }

    std::vector<Sop> covers;
    for (int output : network.outputs) {
        const Table& table = *tables[static_cast<std::size_t>(output)];
        Sop products;
        try {
            Isop(poll, kBlifCollapseProducts).cover(table, table, n, Product{}, products);
        } catch (const Isop::Full&) {
            throw too_many_products(network, output);
        }
        covers.push_back(std::move(products));
        poll.node_done();
    }
    return covers;
}

}  // namespace vrx::collapse
