/*
 * Reduces a state machine to one with the fewest states that still does everything the given one
 * specifies. The transitions are first put on disjoint input columns shared by all states, and
 * equivalent states are merged. A chart of compatible pairs then feeds the search for a minimum
 * closed cover, and each set of that cover becomes one state of the result. State numbers change
 * on the way: original indexes, indexes of the kept states and indexes of the cover's sets must
 * not be mixed.
 */
#include "machine/machine_reduction.h"

#include <algorithm>
#include <bit>
#include <map>
#include <set>
#include <tuple>

#include "base/stop_flag.h"
#include "machine/machine_sources.h"
#include "sequential/column_split.h"
#include "sequential/exact_reduction.h"

namespace vrx {

namespace {

// Handed to the column split as its limit; a split that comes back larger than this is refused
// with a message.
constexpr std::size_t kMaxColumnsSearched = std::size_t{1} << 14;

// The machine on disjoint columns shared by all states: per state and column the next state
// (-1 unspecified) and the outputs ('-' unspecified; Moore: the state's outputs).
struct ColumnMachine {
    std::vector<InputCube> columns;
    std::vector<std::vector<int>> next;
    std::vector<std::vector<std::string>> outputs;
};

ColumnMachine on_columns(const Machine& machine) {
    const int n = static_cast<int>(machine.inputs.size());
    std::map<std::pair<int, std::string>, int> behaviours;
    std::vector<std::vector<CubeBehaviour>> perState;
    int order = 0;
    for (const MachineState& state : machine.states) {
        std::vector<CubeBehaviour> transitions;
        for (const MachineTransition& t : state.transitions) {
            // Transitions with the same next state and outputs share one id. The size is read
            // before the insertion, so ids run 0, 1, 2 and so on; for a known pair emplace()
            // returns the old id.
            const int id = behaviours.emplace(std::pair{t.next, t.outputs}, static_cast<int>(behaviours.size())).first->second;
            transitions.push_back({cube_of_text(t.heading), id, order++});
        }
        perState.push_back(std::move(transitions));
    }
    ColumnMachine result;
    result.columns = SplitIntoColumns(n, perState, kMaxColumnsSearched);
    for (const MachineState& state : machine.states) {
        std::vector<int> next(result.columns.size(), -1);
        // The starting value for columns no transition reaches: a Moore state shows its own
        // outputs everywhere, otherwise all outputs are open.
        const std::string open = machine.moore ? state.outputs : std::string(machine.outputs.size(), '-');
        std::vector<std::string> outputs(result.columns.size(), open);
        for (std::size_t c = 0; c < result.columns.size(); ++c)
            for (const MachineTransition& t : state.transitions) {
                // A transition fills in each column it meets. Only specified values are written,
                // so a '-' or a missing next state never erases what an earlier transition has
                // set.
                if (!cubes_meet(result.columns[c], cube_of_text(t.heading))) continue;
                if (t.next >= 0) next[c] = t.next;
                for (std::size_t o = 0; !machine.moore && o < t.outputs.size(); ++o)
                    if (t.outputs[o] != '-') outputs[c][o] = t.outputs[o];
            }
        result.next.push_back(std::move(next));
        result.outputs.push_back(std::move(outputs));
    }
    return result;
}

// An open output agrees with both values, so agreement is not transitive: "-" agrees with "0" and
// with "1", which disagree with each other. That is why compatible states need a cover and cannot
// simply be grouped into classes. Both strings must have the same length.
bool outputs_agree(const std::string& a, const std::string& b) {
    for (std::size_t o = 0; o < a.size(); ++o)
        if (a[o] != '-' && b[o] != '-' && a[o] != b[o]) return false;
    return true;
}

// Equivalent states (alike on every column, '-' a value of its own) by partition refinement:
// per state the first state of its class.
std::vector<int> equivalence_classes(const ColumnMachine& m) {
    const std::size_t n = m.next.size();
    std::vector<int> cls(n, 0);
    {
        // The first partition goes by outputs alone; the rounds below split it by next states.
        std::map<std::vector<std::string>, int> first;
        for (std::size_t s = 0; s < n; ++s) cls[s] = first.emplace(m.outputs[s], static_cast<int>(first.size())).first->second;
    }
    // The old class is part of the key, so classes are split but never joined, and an unchanged
    // count means that nothing was split. For one column, outputs 0, 0, 1 and all next states 2,
    // the classes start as 0, 0, 1, stay so for two rounds, and the representatives are 0, 0, 2.
    for (std::size_t count = 0;;) {
        std::map<std::pair<int, std::vector<int>>, int> keys;
        std::vector<int> refined(n);
        for (std::size_t s = 0; s < n; ++s) {
            std::vector<int> nextClasses;
            for (int next : m.next[s]) nextClasses.push_back(next < 0 ? -1 : cls[static_cast<std::size_t>(next)]);
            refined[s] = keys.emplace(std::pair{cls[s], nextClasses}, static_cast<int>(keys.size())).first->second;
        }
        cls = std::move(refined);
        if (keys.size() == count) break;
        count = keys.size();
    }
    std::vector<int> representative(n, -1);
    std::map<int, int> first;
    for (std::size_t s = 0; s < n; ++s) representative[s] = first.emplace(cls[s], static_cast<int>(s)).first->second;
    return representative;
}

// Joins a state's transitions that do the same on headings differing in one input only, until
// none do: the shared columns are split finer than most states need.
void join_transitions(std::vector<MachineTransition>& transitions) {
    // Each join removes a transition, so the passes come to an end. Headings "00" and "01" with
    // equal results both give "0-": the first takes that heading, the second goes, and the next
    // pass can widen "0-" further.
    for (bool joined = true; joined;) {
        joined = false;
        std::map<std::tuple<std::string, int, std::string>, std::size_t> seen;
        // A transition widened in this pass keeps out of the rest of it: the keys it stands
        // under name its former heading.
        std::vector<bool> gone(transitions.size(), false), widened(transitions.size(), false);
        for (std::size_t k = 0; k < transitions.size(); ++k) {
            if (widened[k]) continue;
            MachineTransition& t = transitions[k];
            for (std::size_t i = 0; i < t.heading.size() && !gone[k]; ++i) {
                if (t.heading[i] == '-') continue;
                std::string wider = t.heading;
                wider[i] = '-';
                const auto key = std::tuple{wider, t.next, t.outputs};
                const auto partner = seen.find(key);
                if (partner == seen.end()) {
                    seen.emplace(key, k);
                    continue;
                }
                if (gone[partner->second] || widened[partner->second]) continue;
                transitions[partner->second].heading = wider;
                widened[partner->second] = true;
                gone[k] = true;
                joined = true;
            }
        }
        std::vector<MachineTransition> kept;
        for (std::size_t k = 0; k < transitions.size(); ++k)
            if (!gone[k]) kept.push_back(std::move(transitions[k]));
        transitions = std::move(kept);
    }
}

}  // namespace

// Returns the reduced machine, or an empty one with a message when a limit is exceeded or no cover
// is found. A stop noticed while the chart is built returns an empty result without a message from
// here.
MachineReduction ReduceMachineExactly(const Machine& machine, StopFlag* stop) {
    if (machine.states.size() > kMaxTableLines)
        return {{}, "The exact reduction takes at most " + std::to_string(kMaxTableLines) + " states", false};
    const ColumnMachine full = on_columns(machine);
    if (full.columns.size() > kMaxColumnsSearched)
        return {{}, "The machine's input cubes split into too many disjoint columns for the exact reduction", false};
    const std::size_t columns = full.columns.size();

    // Equivalent states first: they share a compatible of some minimum cover.
    const std::vector<int> representative = equivalence_classes(full);
    std::vector<std::size_t> kept;       // original index of each kept state
    std::vector<int> keptIndex(machine.states.size(), -1);
    for (std::size_t s = 0; s < machine.states.size(); ++s)
        if (representative[s] == static_cast<int>(s)) {
            keptIndex[s] = static_cast<int>(kept.size());
            kept.push_back(s);
        }
    // Leads from a kept state to its next state, again as a kept index. If state 1 of four is
    // equivalent to state 0, kept is {0, 2, 3}; a next state 1 gives 0 and a next state 3 gives 2.
    // A representative is itself kept, so its index is never -1.
    auto kept_next = [&](std::size_t k, std::size_t c) {
        const int next = full.next[kept[k]][c];
        return next < 0 ? -1 : keptIndex[static_cast<std::size_t>(representative[static_cast<std::size_t>(next)])];
    };
    const std::size_t n = kept.size();

    // The implication chart: output conflicts, then pairs implying incompatible pairs.
    std::vector<std::vector<char>> compatible(n, std::vector<char>(n, 1));
    std::vector<std::vector<std::vector<std::pair<int, int>>>> implied(n, std::vector<std::vector<std::pair<int, int>>>(n));
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < i; ++j) {
            // This leaves the inner loop only; the outer one runs out quickly, and the test after
            // it ends the function.
            if (stop && stop->pending()) break;
            for (std::size_t c = 0; c < columns && compatible[i][j]; ++c) {
                if (!outputs_agree(full.outputs[kept[i]][c], full.outputs[kept[j]][c])) compatible[i][j] = 0;
                const int a = kept_next(i, c), b = kept_next(j, c);
                if (a >= 0 && b >= 0 && a != b) implied[i][j].push_back({std::max(a, b), std::min(a, b)});
            }
        }
    if (stop && stop->take()) return {};
    // Striking one pair can strike others that imply it, so the chart is gone through until a pass
    // changes nothing. Entries only go from 1 to 0, which bounds the number of passes.
    for (bool changed = true; changed;) {
        changed = false;
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t j = 0; j < i; ++j) {
                if (!compatible[i][j]) continue;
                for (auto [a, b] : implied[i][j])
                    if (!compatible[static_cast<std::size_t>(a)][static_cast<std::size_t>(b)]) {
                        compatible[i][j] = 0;
                        changed = true;
                        break;
                    }
            }
    }

    ClosedCoverProblem problem;
    problem.states = n;
    problem.columns = static_cast<int>(columns);
    problem.neighbours.resize(n);
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (compatible[i][j]) {
                problem.neighbours[i].set(j);
                problem.neighbours[j].set(i);
            }
    // The function refers to local data of this call, so the problem must not outlive it.
    problem.next = [&](std::size_t s, int c) { return kept_next(s, static_cast<std::size_t>(c)); };
    ClosedCover cover = MinimumClosedCover(problem, stop);
    if (cover.sets.empty()) return {{}, cover.error, false};

    // The reset state's compatible first, the others in the order of their first states.
    std::vector<StateSet>& sets = cover.sets;
    // State 0 is the first of its class and keeps index 0, so a set that contains it sorts to the
    // front and becomes state 0 of the result.
    std::stable_sort(sets.begin(), sets.end(), [](const StateSet& a, const StateSet& b) {
        return a._Find_first() < b._Find_first();
    });
    Machine reduced;
    reduced.title = machine.title;
    reduced.inputs = machine.inputs;
    reduced.outputs = machine.outputs;
    reduced.moore = machine.moore;
    std::set<std::string> used;
    for (const StateSet& set : sets) {
        MachineState state;
        // Equivalent states that were set aside are found through their representative, so the
        // name lists all original states merged here. A state can appear in several names, since
        // the sets may overlap.
        for (std::size_t s = 0; s < machine.states.size(); ++s)
            if (set.test(static_cast<std::size_t>(keptIndex[static_cast<std::size_t>(representative[s])])))
                state.name += (state.name.empty() ? "" : "_") + machine.states[s].name;
        for (std::string base = state.name; !used.insert(state.name).second;)
            state.name = base + "_" + std::to_string(used.size());
        // The members of a set are compatible in pairs, so their specified outputs cannot
        // contradict each other and the order of merging does not matter: "1-" and "-0" give "10".
        if (machine.moore) {
            state.outputs = std::string(machine.outputs.size(), '-');
            for (std::size_t k = 0; k < n; ++k)
                if (set.test(k))
                    for (std::size_t o = 0; o < state.outputs.size(); ++o)
                        if (machine.states[kept[k]].outputs[o] != '-') state.outputs[o] = machine.states[kept[k]].outputs[o];
        }
        for (std::size_t c = 0; c < columns; ++c) {
            MachineTransition t;
            t.heading = cube_text(full.columns[c], static_cast<int>(machine.inputs.size()));
            t.outputs = machine.moore ? std::string() : std::string(machine.outputs.size(), '-');
            StateSet next;
            for (std::size_t k = 0; k < n; ++k) {
                if (!set.test(k)) continue;
                if (const int to = kept_next(k, c); to >= 0) next.set(static_cast<std::size_t>(to));
                for (std::size_t o = 0; !machine.moore && o < t.outputs.size(); ++o)
                    if (full.outputs[kept[k]][c][o] != '-') t.outputs[o] = full.outputs[kept[k]][c][o];
            }
            // The next states of all members must lie together in one set, which a closed cover
            // provides. If several sets contain them, the first is taken. The loop relies on
            // t.next being negative at the start.
            if (next.any())
                for (std::size_t d = 0; d < sets.size() && t.next < 0; ++d)
                    if ((next & ~sets[d]).none()) t.next = static_cast<int>(d);
            // A column with neither a next state nor a specified output is left out and so stays
            // unspecified.
            if (t.next >= 0 || t.outputs.find_first_not_of('-') != std::string::npos) state.transitions.push_back(t);
        }
        join_transitions(state.transitions);
        reduced.states.push_back(std::move(state));
    }
    number_states(reduced);
    return {std::move(reduced), {}, true};
}

}  // namespace vrx
