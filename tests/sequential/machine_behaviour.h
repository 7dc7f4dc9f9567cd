#pragma once
// What a checked state table does, read straight from its rows, for comparing two tables that
// describe the same machine in different forms (other columns, other names, Moore or Mealy).

#include <cstdint>
#include <deque>
#include <map>
#include <string>

#include "sequential/state_table.h"
#include "terms/bits.h"

namespace vrx::test {

// The behaviour of a checked table (packed rows) in state s for input x: the next state (-1 none
// required) and the outputs, '-' where unspecified. Columns that say nothing are skipped, so a
// converted table's columns of other states do not count.
struct Step {
    int next = -1;
    std::string outputs;
};

inline Step step(const CState& t, int s, std::uint32_t x) {
    const StateRow& row = t.rows[static_cast<std::size_t>(s)];
    const int m = t.params.outputCount;
    Step result{-1, std::string(static_cast<std::size_t>(m), '-')};
    for (int j = 0; j < t.params.columnCount; ++j) {
        const auto uj = static_cast<std::size_t>(j);
        if (((t.headingValues[uj] ^ x) & t.headingMasks[uj] & full_mask(t.params.inputCount)) != 0) continue;
        if (row.next[uj] >= 0) result.next = row.next[uj];
        const int value = t.params.moore() ? 0 : j;
        for (int o = 0; o < m; ++o) {
            const int k = value * m + o;
            const auto word = static_cast<std::size_t>(k / 32);
            if (TestBit(row.outCare[word], k % 32))
                result.outputs[static_cast<std::size_t>(o)] = TestBit(row.outValue[word], k % 32) ? '1' : '0';
        }
    }
    return result;
}

// Same specified behaviour from the two reset states on.
inline bool equivalent(const CState& a, const CState& b) {
    std::map<std::pair<int, int>, bool> seen{{{0, 0}, true}};
    std::deque<std::pair<int, int>> queue{{0, 0}};
    while (!queue.empty()) {
        auto [s, t] = queue.front();
        queue.pop_front();
        for (std::uint32_t x = 0; x < (1u << a.params.inputCount); ++x) {
            const Step sa = step(a, s, x);
            const Step sb = step(b, t, x);
            if (sa.outputs != sb.outputs || (sa.next < 0) != (sb.next < 0)) return false;
            if (sa.next >= 0 && seen.emplace(std::pair{sa.next, sb.next}, true).second) queue.push_back({sa.next, sb.next});
        }
    }
    return true;
}

}  // namespace vrx::test
