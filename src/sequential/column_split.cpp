/*
 * Divides the input space of a machine into disjoint cubes on which each state behaves alike. The
 * search starts from the cube that leaves all inputs free: cost() fills memo_ with the best first
 * split of each sub-cube, and collect() follows those splits down to the leaves. Past the search
 * budget memo_ is emptied and collect() picks its splits greedily instead. Small results are then
 * joined again by merge() where a split proved needless, and the columns are sorted by the first
 * transition that meets them.
 */
#include "sequential/column_split.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <map>
#include <set>
#include <unordered_map>

#include "terms/bits.h"

namespace vrx {

// Two cubes share a combination unless an input that both fix has different values: 1-0 and 10-
// meet in 100, while 0-- and 1-0 do not meet.
bool cubes_meet(const InputCube& a, const InputCube& b) { return ((a.value ^ b.value) & a.care & b.care) == 0; }

// b may fix no input that a leaves free, and must agree with a on those it does fix: 10- lies
// inside 1--, but not the other way round.
bool cube_inside(const InputCube& a, const InputCube& b) {
    return (b.care & ~a.care) == 0 && ((a.value ^ b.value) & b.care) == 0;
}

// Each character shifts the earlier ones up, so the first input ends in the highest bit: 1-0 gives
// value 100 and care 101. A character other than 1 and - counts as a fixed 0.
InputCube cube_of_text(std::string_view text) {
    InputCube cube;
    for (char ch : text) {
        cube.value = cube.value << 1 | (ch == '1' ? 1u : 0u);
        cube.care = cube.care << 1 | (ch != '-' ? 1u : 0u);
    }
    return cube;
}

std::string cube_text(const InputCube& cube, int inputs) {
    std::string text;
    for (int i = inputs - 1; i >= 0; --i)
        text += ((cube.care >> i) & 1u) == 0 ? '-' : ((cube.value >> i) & 1u) != 0 ? '1' : '0';
    return text;
}

namespace {

// One half of d, with the input `bit` fixed. Value bits stay zero wherever care is clear, which
// key() relies on.
InputCube with_bit(const InputCube& d, std::uint32_t bit, bool one) {
    return {(d.value & ~bit) | (one ? bit : 0u), d.care | bit};
}

// True when the cubes together hold every combination of d.
bool covered(const InputCube& d, const std::vector<const InputCube*>& cubes) {
    // A cube that misses d also misses both halves of d, so only the meeting ones are handed down.
    std::vector<const InputCube*> meeting;
    for (const InputCube* c : cubes) {
        if (!cubes_meet(d, *c)) continue;
        if (cube_inside(d, *c)) return true;
        meeting.push_back(c);
    }
    if (meeting.empty()) return false;
    // No meeting cube holds d here, so the front one fixes an input that d leaves free and the bit
    // is never zero. Each level fixes one more input, which ends the recursion. For -- with cubes
    // 1- and 01, the half 1- is held, but 0- splits on to 00, which nothing meets, so the answer
    // is false.
    const std::uint32_t bit = std::bit_floor(meeting.front()->care & ~d.care);
    return covered(with_bit(d, bit, false), meeting) && covered(with_bit(d, bit, true), meeting);
}

class Splitter {
public:
    Splitter(int inputs, const std::vector<std::vector<CubeBehaviour>>& states, std::size_t cap)
        : inputs_(inputs), states_(states), cap_(cap) {}

    std::vector<InputCube> columns() {
        const InputCube all{0, 0};
        exact_ = true;
        cost(all);
        // An unfinished search lacks entries for part of the space; emptying memo_ makes collect()
        // use the greedy rule from the root on.
        if (!exact_) memo_.clear();
        std::vector<InputCube> leaves;
        collect(all, leaves);
        if (leaves.size() <= kMergedColumns) merge(leaves);
        std::vector<std::pair<int, InputCube>> ordered;
        for (const InputCube& leaf : leaves) ordered.push_back({first_order(leaf), leaf});
        std::sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) {
            if (a.first != b.first) return a.first < b.first;
            // Columns first met by the same transition go from the higher value down, so 1- comes
            // before 0-.
            return a.second.value != b.second.value ? a.second.value > b.second.value : a.second.care < b.second.care;
        });
        leaves.clear();
        for (const auto& [order, leaf] : ordered) leaves.push_back(leaf);
        return leaves;
    }

private:
    static constexpr std::size_t kExactCubes = 200000;  // sub-cubes the exact search may weigh
    static constexpr std::size_t kMergedColumns = 4096;

    int first_order(const InputCube& d) const {
        int first = std::numeric_limits<int>::max();
        for (const auto& transitions : states_)
            for (const CubeBehaviour& t : transitions)
                if (cubes_meet(t.cube, d)) first = std::min(first, t.order);
        return first;
    }

    enum class Verdict { Nothing, Alike, Differs };

    // How one state behaves on d: not at all, alike throughout, or differently in places.
    // Alike: every transition meeting d holds it, or they all do the same and together hold it.
    Verdict judge_state(const std::vector<CubeBehaviour>& transitions, const InputCube& d) const {
        std::vector<const InputCube*> meeting;
        bool all_hold = true, one_behaviour = true;
        for (const CubeBehaviour& t : transitions) {
            if (!cubes_meet(t.cube, d)) continue;
            all_hold = all_hold && cube_inside(d, t.cube);
            if (!meeting.empty() && t.behaviour != first_behaviour_) one_behaviour = false;
            if (meeting.empty()) first_behaviour_ = t.behaviour;
            meeting.push_back(&t.cube);
        }
        if (meeting.empty()) return Verdict::Nothing;
        // If every meeting transition holds d, the same ones apply all over it, even with
        // different behaviours. Otherwise they must agree and leave no gap: 1- and 0- with equal
        // behaviour make -- alike, but 1- alone makes it differ, since nothing is specified on 0-.
        // The costly covered() runs only once the behaviours agree.
        if (all_hold || (one_behaviour && covered(d, meeting))) return Verdict::Alike;
        return Verdict::Differs;
    }

    // Nothing when no state specifies anything on d; Differs when any state changes inside it.
    Verdict judge(const InputCube& d) const {
        Verdict verdict = Verdict::Nothing;
        for (const auto& transitions : states_) {
            const Verdict v = judge_state(transitions, d);
            if (v == Verdict::Differs) return v;
            if (v == Verdict::Alike) verdict = v;
        }
        return verdict;
    }

    // The inputs free in d that a transition fixes where its state changes inside d, with the
    // number of such transitions.
    std::vector<std::pair<std::uint32_t, int>> split_bits(const InputCube& d) const {
        // The map lists the bits in ascending order and the stable sort keeps that order among
        // equal counts, so ties go to the lowest bit and results are repeatable.
        std::map<std::uint32_t, int> counts;
        for (const auto& transitions : states_) {
            if (judge_state(transitions, d) != Verdict::Differs) continue;
            for (const CubeBehaviour& t : transitions) {
                if (!cubes_meet(t.cube, d) || cube_inside(d, t.cube)) continue;
                // Walks the set bits from the lowest up: 0110 counts 0010, then 0100.
                for (std::uint32_t free = t.cube.care & ~d.care & full_mask(inputs_); free != 0; free &= free - 1)
                    ++counts[free & (~free + 1)];
            }
        }
        std::vector<std::pair<std::uint32_t, int>> bits(counts.begin(), counts.end());
        std::stable_sort(bits.begin(), bits.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
        return bits;
    }

    static std::uint64_t key(const InputCube& d) { return std::uint64_t{d.care} << 32 | d.value; }

    // The fewest columns a split of d into halves and halves of halves gives, remembering the
    // best first split; gives up on exactness past the search budget.
    int cost(const InputCube& d) {
        if (!exact_) return 0;
        if (auto found = memo_.find(key(d)); found != memo_.end()) return found->second.first;
        const Verdict verdict = judge(d);
        // Holds the column count and the bit to split on. Bit 0 means no split: the cube is one
        // column, or none when nothing is specified on it.
        std::pair<int, std::uint32_t> best{verdict == Verdict::Nothing ? 0 : 1, 0};
        if (verdict == Verdict::Differs) {
            // -1 marks that no split has been tried yet.
            best.first = -1;
            for (const auto& [bit, count] : split_bits(d)) {
                const int sum = cost(with_bit(d, bit, false)) + cost(with_bit(d, bit, true));
                // Once the budget is gone the halves return 0, so the sum is worthless and must
                // not reach memo_.
                if (!exact_) return 0;
                if (best.first < 0 || sum < best.first) best = {sum, bit};
            }
        }
        memo_[key(d)] = best;
        if (memo_.size() > kExactCubes) exact_ = false;
        return best.first;
    }

    // The leaves of d's split: the remembered best one, else the input most transitions fix.
    void collect(const InputCube& d, std::vector<InputCube>& out) {
        // Leaves are added one per call, so at most cap_ + 1 are gathered before merging.
        if (out.size() > cap_) return;
        std::uint32_t bit = 0;
        if (auto found = memo_.find(key(d)); found != memo_.end()) {
            if (found->second.first == 0) return;
            bit = found->second.second;
        } else {
            const Verdict verdict = judge(d);
            if (verdict == Verdict::Nothing) return;
            // Differs means that some meeting transition does not hold d, so there is an input to
            // split on as long as the cubes stay within the machine's inputs.
            if (verdict == Verdict::Differs) bit = split_bits(d).front().first;
        }
        if (bit == 0) {
            out.push_back(d);
            return;
        }
        collect(with_bit(d, bit, false), out);
        collect(with_bit(d, bit, true), out);
    }

    // What every state does on a column: the behaviours of the transitions meeting it.
    std::vector<std::vector<int>> signature(const InputCube& d) const {
        // A state that no transition covers here still adds an empty list, so position stays tied
        // to the state when signatures are compared.
        std::vector<std::vector<int>> sig;
        for (const auto& transitions : states_) {
            std::vector<int> ids;
            for (const CubeBehaviour& t : transitions)
                if (cubes_meet(t.cube, d)) ids.push_back(t.behaviour);
            std::sort(ids.begin(), ids.end());
            ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
            sig.push_back(std::move(ids));
        }
        return sig;
    }

    // Joins two columns of one signature that differ in one input only, until none do.
    void merge(std::vector<InputCube>& columns) const {
        std::map<std::vector<std::vector<int>>, std::vector<InputCube>> groups;
        for (const InputCube& c : columns) groups[signature(c)].push_back(c);
        columns.clear();
        for (auto& [sig, group] : groups) {
            std::set<std::pair<std::uint32_t, std::uint32_t>> left;  // (care, value)
            for (const InputCube& c : group) left.insert({c.care, c.value});
            // Every join restarts the scan, because it removes the entries being looked at and may
            // create a new partner. 00, 01, 10 and 11 become 0-, 10 and 11, then 0- and 1-, then
            // --.
            for (bool joined = true; joined;) {
                joined = false;
                for (auto it = left.begin(); it != left.end() && !joined; ++it)
                    for (std::uint32_t bits = it->first; bits != 0 && !joined; bits &= bits - 1) {
                        const std::uint32_t bit = bits & (~bits + 1);
                        const auto partner = left.find({it->first, it->second ^ bit});
                        if (partner == left.end()) continue;
                        // Built before the erasures, while the iterator can still be read.
                        const std::pair<std::uint32_t, std::uint32_t> joint{it->first & ~bit, it->second & ~bit};
                        left.erase(partner);
                        left.erase(it);
                        left.insert(joint);
                        joined = true;
                    }
            }
            for (const auto& [care, value] : left) columns.push_back({value, care});
        }
    }

    int inputs_;
    const std::vector<std::vector<CubeBehaviour>>& states_;
    std::size_t cap_;
    bool exact_ = true;
    // Scratch for judge_state(), meaningful only within one call; mutable because that method is
    // const.
    mutable int first_behaviour_ = 0;
    std::unordered_map<std::uint64_t, std::pair<int, std::uint32_t>> memo_;
};

}  // namespace

std::vector<InputCube> SplitIntoColumns(int inputs, const std::vector<std::vector<CubeBehaviour>>& states,
                                        std::size_t cap) {
    return Splitter(inputs, states, cap).columns();
}

}  // namespace vrx
