#include "machine/state_encoding.h"

#include <algorithm>
#include <bit>
#include <numeric>
#include <random>

namespace vrx {

namespace {

int width_for(std::size_t states) { return std::max(1, static_cast<int>(std::bit_width(states - 1))); }

std::string bits_of(std::uint64_t value, int width) {
    std::string text;
    for (int b = width - 1; b >= 0; --b) text += ((value >> b) & 1u) != 0 ? '1' : '0';
    return text;
}

// How much two states gain from adjacent codes: a shared next state on a common input (their
// next-state bits then merge), and shared specified outputs; a shared predecessor on the same
// input too (their codes then appear in one cube of the next-state functions).
std::vector<std::vector<int>> adjacency_weights(const Machine& machine) {
    const std::size_t n = machine.states.size();
    std::vector<std::vector<int>> weight(n, std::vector<int>(n, 0));
    auto meet = [](const std::string& a, const std::string& b) {
        for (std::size_t i = 0; i < a.size(); ++i)
            if (a[i] != '-' && b[i] != '-' && a[i] != b[i]) return false;
        return true;
    };
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < i; ++j) {
            int w = 0;
            for (const MachineTransition& a : machine.states[i].transitions)
                for (const MachineTransition& b : machine.states[j].transitions) {
                    if (!meet(a.heading, b.heading)) continue;
                    if (a.next >= 0 && a.next == b.next) w += 2;
                    for (std::size_t o = 0; o < a.outputs.size() && o < b.outputs.size(); ++o)
                        if (a.outputs[o] == '1' && b.outputs[o] == '1') ++w;
                }
            weight[i][j] = weight[j][i] = w;
        }
    // States entered from one state on inputs close together: their codes are the values of
    // next-state bits in neighbouring cubes.
    for (const MachineState& state : machine.states)
        for (const MachineTransition& a : state.transitions)
            for (const MachineTransition& b : state.transitions)
                if (a.next >= 0 && b.next >= 0 && a.next != b.next)
                    ++weight[static_cast<std::size_t>(a.next)][static_cast<std::size_t>(b.next)];
    return weight;
}

// Codes of the minimum width for which heavy pairs lie at small Hamming distance: a greedy
// placement (heaviest state first, each on the free code nearest its placed partners), then
// swaps and moves to free codes while they lower the weighted distance.
StateCodes adjacency_codes(const Machine& machine) {
    const std::size_t n = machine.states.size();
    const int width = width_for(n);
    const std::size_t codes = std::size_t{1} << width;
    const std::vector<std::vector<int>> weight = adjacency_weights(machine);
    auto distance = [](std::size_t a, std::size_t b) { return std::popcount(a ^ b); };

    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), 0);
    std::vector<long> total(n, 0);
    for (std::size_t i = 0; i < n; ++i) total[i] = std::accumulate(weight[i].begin(), weight[i].end(), 0L);
    std::stable_sort(order.begin() + 1, order.end(), [&](std::size_t a, std::size_t b) { return total[a] > total[b]; });

    std::vector<std::size_t> code(n, 0);
    std::vector<bool> used(codes, false);
    std::vector<bool> placed(n, false);
    for (std::size_t s : order) {
        std::size_t best = 0;
        long bestCost = -1;
        for (std::size_t c = 0; c < codes; ++c) {
            if (used[c]) continue;
            long cost = 0;
            for (std::size_t t = 0; t < n; ++t)
                if (placed[t]) cost += static_cast<long>(weight[s][t]) * distance(c, code[t]);
            if (bestCost < 0 || cost < bestCost) {
                best = c;
                bestCost = cost;
            }
        }
        code[s] = best;
        used[best] = true;
        placed[s] = true;
    }

    auto cost_of = [&](std::size_t s, std::size_t c) {
        long cost = 0;
        for (std::size_t t = 0; t < n; ++t)
            if (t != s) cost += static_cast<long>(weight[s][t]) * distance(c, code[t]);
        return cost;
    };
    constexpr int kPasses = 100;  // each pass lowers the weighted distance; a bound on the time
    for (int pass = 0, improved = 1; improved && pass < kPasses; ++pass) {
        improved = 0;
        for (std::size_t s = 0; s < n; ++s) {
            for (std::size_t c = 0; c < codes; ++c) {
                if (c == code[s]) continue;
                const std::size_t old = code[s];
                const long before = cost_of(s, old);
                if (!used[c]) {
                    if (cost_of(s, c) < before) {
                        used[old] = false;
                        used[c] = true;
                        code[s] = c;
                        improved = 1;
                    }
                    continue;
                }
                const auto other = static_cast<std::size_t>(std::find(code.begin(), code.end(), c) - code.begin());
                const long pairBefore = before + cost_of(other, c);
                code[s] = c;
                code[other] = old;
                const long pairAfter = cost_of(s, c) + cost_of(other, old);
                if (pairAfter < pairBefore) {
                    improved = 1;
                } else {
                    code[s] = old;
                    code[other] = c;
                }
            }
        }
    }
    StateCodes result;
    for (std::size_t s = 0; s < n; ++s) result.push_back(bits_of(code[s], width));
    return result;
}

}  // namespace

StateCodes encode_states(const Machine& machine, Encoding encoding) {
    const std::size_t n = machine.states.size();
    StateCodes codes;
    switch (encoding) {
    case Encoding::Binary:
        for (std::size_t s = 0; s < n; ++s) codes.push_back(bits_of(s, width_for(n)));
        break;
    case Encoding::Gray:
        for (std::size_t s = 0; s < n; ++s) codes.push_back(bits_of(s ^ (s >> 1), width_for(n)));
        break;
    case Encoding::OneHot:
        for (std::size_t s = 0; s < n; ++s) {
            std::string code(n, '0');
            code[s] = '1';
            codes.push_back(code);
        }
        break;
    case Encoding::Adjacency:
        codes = adjacency_codes(machine);
        break;
    }
    return codes;
}

}  // namespace vrx
