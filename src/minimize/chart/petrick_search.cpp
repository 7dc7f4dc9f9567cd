#include "minimize/chart/petrick_search.h"

#include <algorithm>
#include <bit>

#include "base/stop_flag.h"

namespace vrx {

namespace {

constexpr std::uint64_t kStopPollNodes = 256;

// The number of set bits; std::popcount calls a library routine where the target has no
// instruction for it, and the search counts bits at every node.
int ones(std::uint64_t word)
{
    word = word - ((word >> 1) & 0x5555555555555555u);
    word = (word & 0x3333333333333333u) + ((word >> 2) & 0x3333333333333333u);
    word = (word + (word >> 4)) & 0x0f0f0f0f0f0f0f0fu;
    return static_cast<int>((word * 0x0101010101010101u) >> 56);
}

int ones(const std::uint64_t* row, std::size_t words)
{
    int count = 0;
    for (std::size_t w = 0; w < words; ++w)
        count += ones(row[w]);
    return count;
}

// Calls f with the number of each set bit of a row, in increasing order.
template <typename F>
void for_each_bit(const std::uint64_t* row, std::size_t words, F&& f)
{
    for (std::size_t w = 0; w < words; ++w)
        for (std::uint64_t bits = row[w]; bits != 0; bits &= bits - 1)
            f(w * 64 + static_cast<std::size_t>(std::countr_zero(bits)));
}

bool test_bit(const std::uint64_t* row, std::size_t bit) { return (row[bit / 64] >> (bit % 64) & 1u) != 0; }
void clear_bit(std::uint64_t* row, std::size_t bit) { row[bit / 64] &= ~(std::uint64_t{1} << (bit % 64)); }
void set_bit(std::uint64_t* row, std::size_t bit) { row[bit / 64] |= std::uint64_t{1} << (bit % 64); }

std::uint64_t saturated_sum(std::uint64_t a, std::uint64_t b) { return a > UINT64_MAX - b ? UINT64_MAX : a + b; }
std::uint64_t saturated_product(std::uint64_t a, std::uint64_t b)
{
    return a != 0 && b > UINT64_MAX / a ? UINT64_MAX : a * b;
}

// What a walk is after: the least cost, for which any one cover of each cost will do, or
// every cover of one given cost.
enum class Goal { LeastCost, EveryCover };

}  // namespace

// A depth-first walk over the covers of cost at most a ceiling. A node has chosen some
// implicants and excluded others (those its earlier sibling branches took, and those that no
// wanted cover below it holds); its open minterms are the ones still to be covered. Each
// node first reduces the chart as the PI chart routine does: an implicant alone on an open
// minterm is chosen, an open minterm whose implicants all cover another open minterm is set
// aside (covering the other covers it), and an implicant that another covers within the
// open minterms at a lower cost is dropped — for the least cost at no higher cost too.
class CoverSearch::Walk {
public:
    using Leaf = std::function<void(const ImplicantRow&, std::uint32_t)>;

    Walk(const CoverSearch& chart, Goal goal, std::uint32_t ceiling, StopFlag& stop)
        : chart_(chart), goal_(goal), ceiling_(ceiling), stop_(stop)
    {
    }

    struct Node {
        std::vector<std::uint64_t> open;  // minterm row
        ImplicantRow available;           // neither chosen nor excluded
        ImplicantRow chosen;
        std::uint32_t cost;
    };

    // The node of the whole chart: every minterm open, every implicant available.
    static Node whole(const CoverSearch& chart)
    {
        const std::size_t minterms = chart.covering_.size() / chart.words_;
        Node root{std::vector<std::uint64_t>(chart.minterm_words_, 0), {}, {}, 0};
        for (std::size_t m = 0; m < minterms; ++m)
            set_bit(root.open.data(), m);
        for (std::size_t i = 0; i < chart.weights_.size(); ++i)
            set_bit(root.available.data(), i);
        return root;
    }

    // Calls `leaf` with every cover found below `start`; answers false when a stop was
    // requested.
    bool run(const Node& start, const Leaf& leaf)
    {
        leaf_ = &leaf;
        // A branch chooses an implicant that covers an open minterm: the depth never exceeds
        // the number of minterms.
        const std::size_t minterms = chart_.covering_.size() / chart_.words_;
        nodes_.assign(minterms + 2, start);
        visit(0);
        return !stopped_;
    }

    // Whether some cover below `start` costs at most `ceiling`; none when a stop was requested.
    static std::optional<bool> reaches(const CoverSearch& chart, const Node& start, std::uint32_t ceiling,
                                       StopFlag& stop)
    {
        bool found = false;
        Walk any(chart, Goal::LeastCost, ceiling, stop);
        if (!any.run(start, [&](const ImplicantRow&, std::uint32_t) {
                found = true;
                any.lower_ceiling(0);  // one is enough
            }))
            return std::nullopt;
        return found;
    }

    // The node of the whole chart with `chosen` taken.
    Node holding(const ImplicantRow& chosen) const
    {
        Node node = whole(chart_);
        for_each_bit(chosen.data(), iw(), [&](std::size_t i) { choose(node, i); });
        return node;
    }

    // The ceiling, lowered by a leaf that looks for something cheaper.
    void lower_ceiling(std::uint32_t ceiling) { ceiling_ = ceiling; }

    // At most `most` covers are passed on; one more ends the walk as exceeded.
    void limit(std::uint64_t most) { most_ = most; }
    bool exceeded() const { return exceeded_; }
    // The covers passed on, or when exceeded a lower bound of how many there are.
    std::uint64_t found() const { return found_; }

private:
    std::size_t mw() const { return chart_.minterm_words_; }
    std::size_t iw() const { return chart_.words_; }
    const std::uint64_t* covering(std::size_t minterm) const { return &chart_.covering_[minterm * iw()]; }
    const std::uint64_t* covered(std::size_t implicant) const { return &chart_.covered_[implicant * mw()]; }
    std::uint32_t weight(std::size_t implicant) const { return chart_.weights_[implicant]; }

    ImplicantRow available_for(const Node& node, std::size_t minterm) const
    {
        ImplicantRow row{};
        for (std::size_t w = 0; w < iw(); ++w)
            row[w] = covering(minterm)[w] & node.available[w];
        return row;
    }
    // The open minterms an implicant covers, counted.
    int open_covered(const Node& node, std::size_t implicant) const
    {
        int count = 0;
        for (std::size_t w = 0; w < mw(); ++w)
            count += ones(covered(implicant)[w] & node.open[w]);
        return count;
    }

    void choose(Node& node, std::size_t implicant) const
    {
        set_bit(node.chosen.data(), implicant);
        clear_bit(node.available.data(), implicant);
        node.cost += weight(implicant);
        for (std::size_t w = 0; w < mw(); ++w)
            node.open[w] &= ~covered(implicant)[w];
    }

    void visit(std::size_t depth)
    {
        if (stopped_ || exceeded_)
            return;
        if (visited_++ % kStopPollNodes == 0 && stop_.take()) {
            stopped_ = true;
            return;
        }
        Node& node = nodes_[depth];
        if (!reduce(node))
            return;
        std::size_t branch = 0;
        if (!pick_branch(node, branch)) {
            pass_on(node.chosen, node.cost);
            return;
        }
        const std::uint32_t lower = lower_bound(node);
        if (node.cost + lower > ceiling_)
            return;
        if (goal_ == Goal::EveryCover && (!within_ceiling(node) || split_into_parts(node)))
            return;

        // Implicants that cover many open minterms for their weight first: a cheap cover
        // found early lowers the ceiling for the rest of the search.
        std::vector<std::pair<std::size_t, int>> candidates;
        const ImplicantRow available = available_for(node, branch);
        for_each_bit(available.data(), iw(), [&](std::size_t i) { candidates.emplace_back(i, open_covered(node, i)); });
        std::stable_sort(candidates.begin(), candidates.end(), [this](const auto& a, const auto& b) {
            return std::uint64_t{weight(a.first)} * static_cast<std::uint64_t>(b.second)
                 < std::uint64_t{weight(b.first)} * static_cast<std::uint64_t>(a.second);
        });
        for (const auto& [implicant, count] : candidates) {
            if (node.cost + lower > ceiling_)
                break;  // the ceiling came down below this node's bound
            Node& child = nodes_[depth + 1];
            child = node;
            choose(child, implicant);
            visit(depth + 1);
            // Every cover holding this implicant has been walked: the later branches exclude it.
            clear_bit(node.available.data(), implicant);
        }
    }

    void pass_on(const ImplicantRow& cover, std::uint32_t cost)
    {
        if (found_ >= most_) {
            exceeded_ = true;
            found_ = saturated_sum(found_, 1);
            return;
        }
        ++found_;
        (*leaf_)(cover, cost);
    }

    // Whether some cover below the node stays within the ceiling. The bound leaves many
    // nodes open that lead to no cover of the wanted cost; the search for any one cover,
    // free to drop implicants of equal merit, settles that quickly.
    bool within_ceiling(const Node& node)
    {
        const std::optional<bool> found = reaches(chart_, node, ceiling_, stop_);
        stopped_ = !found;
        return found.value_or(false);
    }

    // The open minterms fall apart into parts that share no available implicant: a cover of
    // least cost then combines covers of least cost of every part. Each part is searched on
    // its own, which spares walking the covers of one part again for every cover of another.
    // False when the open minterms form one part.
    bool split_into_parts(const Node& node)
    {
        std::vector<Node> parts;
        std::vector<std::uint64_t> left = node.open;
        while (std::any_of(left.begin(), left.end(), [](std::uint64_t w) { return w != 0; })) {
            Node part{std::vector<std::uint64_t>(mw(), 0), node.available, {}, 0};
            std::size_t first = 0;
            while (!test_bit(left.data(), first))
                ++first;
            set_bit(part.open.data(), first);
            for (bool grew = true; grew;) {
                grew = false;
                ImplicantRow reach{};
                for_each_bit(part.open.data(), mw(), [&](std::size_t m) {
                    for (std::size_t w = 0; w < iw(); ++w)
                        reach[w] |= covering(m)[w] & node.available[w];
                });
                for_each_bit(reach.data(), iw(), [&](std::size_t i) {
                    for (std::size_t w = 0; w < mw(); ++w) {
                        const std::uint64_t more = covered(i)[w] & node.open[w] & ~part.open[w];
                        part.open[w] |= more;
                        grew = grew || more != 0;
                    }
                });
            }
            for (std::size_t w = 0; w < mw(); ++w)
                left[w] &= ~part.open[w];
            parts.push_back(std::move(part));
        }
        if (parts.size() < 2)
            return false;

        std::vector<std::vector<ImplicantRow>> covers(parts.size());
        std::uint32_t cost = node.cost;
        std::uint64_t combinations = 1;
        for (std::size_t p = 0; p < parts.size(); ++p) {
            std::optional<std::uint32_t> least;
            Walk cheapest(chart_, Goal::LeastCost, ceiling_ - cost, stop_);
            stopped_ = !cheapest.run(parts[p], [&](const ImplicantRow&, std::uint32_t found) {
                least = found;
                cheapest.lower_ceiling(found - 1);
            });
            if (stopped_ || !least || cost + *least > ceiling_)
                return true;
            cost += *least;
            Walk every(chart_, Goal::EveryCover, *least, stop_);
            every.limit(most_);
            stopped_ = !every.run(parts[p], [&](const ImplicantRow& cover, std::uint32_t) { covers[p].push_back(cover); });
            if (stopped_)
                return true;
            // Every part has a cover within the ceiling (the node passed that test), so the
            // parts' counts multiply; one part beyond the limit puts the node beyond it.
            combinations = saturated_product(combinations, every.found());
            if (every.exceeded()) {
                found_ = saturated_sum(found_, combinations);
                exceeded_ = true;
                return true;
            }
        }
        if (combinations > most_ - std::min(found_, most_)) {
            found_ = saturated_sum(found_, combinations);
            exceeded_ = true;
            return true;
        }
        // Every combination, one cover of each part.
        std::vector<std::size_t> pick(parts.size(), 0);
        for (;;) {
            ImplicantRow cover = node.chosen;
            for (std::size_t p = 0; p < parts.size(); ++p)
                for (std::size_t w = 0; w < iw(); ++w)
                    cover[w] |= covers[p][pick[p]][w];
            pass_on(cover, cost);
            std::size_t p = 0;
            while (p < parts.size() && ++pick[p] == covers[p].size())
                pick[p++] = 0;
            if (p == parts.size())
                return true;
        }
    }

    // Applies the reductions until none applies. False when no cover within the ceiling lies
    // below the node.
    bool reduce(Node& node) const
    {
        for (;;) {
            bool changed = false;
            if (!choose_essentials(node, changed) || node.cost > ceiling_)
                return false;
            changed = set_aside_dominated_minterms(node) || changed;
            changed = drop_dominated_implicants(node) || changed;
            if (!changed)
                return true;
        }
    }

    bool choose_essentials(Node& node, bool& changed) const
    {
        for (std::size_t w = 0; w < mw(); ++w)
            for (std::uint64_t bits = node.open[w]; bits != 0; bits &= bits - 1) {
                const std::size_t m = w * 64 + static_cast<std::size_t>(std::countr_zero(bits));
                if (!test_bit(node.open.data(), m))
                    continue;  // covered by an implicant chosen in this pass
                const ImplicantRow available = available_for(node, m);
                const int count = ones(available.data(), iw());
                if (count == 0)
                    return false;
                if (count == 1) {
                    for_each_bit(available.data(), iw(), [&](std::size_t i) { choose(node, i); });
                    changed = true;
                }
            }
        return true;
    }

    bool set_aside_dominated_minterms(Node& node) const
    {
        bool changed = false;
        for (std::size_t a = 0; a < mw() * 64; ++a) {
            if (!test_bit(node.open.data(), a))
                continue;
            const ImplicantRow mine = available_for(node, a);
            // A minterm whose implicants include all of a's is covered by a's first one.
            std::size_t first = 0;
            while (!test_bit(mine.data(), first))
                ++first;
            for_each_bit(covered(first), mw(), [&](std::size_t b) {
                if (b == a || !test_bit(node.open.data(), b))
                    return;
                const ImplicantRow theirs = available_for(node, b);
                bool inside = true;
                bool equal = true;
                for (std::size_t w = 0; w < iw(); ++w) {
                    inside = inside && (mine[w] & ~theirs[w]) == 0;
                    equal = equal && mine[w] == theirs[w];
                }
                if (inside && (!equal || a < b)) {
                    clear_bit(node.open.data(), b);
                    changed = true;
                }
            });
        }
        return changed;
    }

    bool drop_dominated_implicants(Node& node) const
    {
        bool changed = false;
        ImplicantRow snapshot = node.available;
        for_each_bit(snapshot.data(), iw(), [&](std::size_t i) {
            std::size_t first = SIZE_MAX;
            for (std::size_t w = 0; w < mw() && first == SIZE_MAX; ++w)
                if (const std::uint64_t mine = covered(i)[w] & node.open[w]; mine != 0)
                    first = w * 64 + static_cast<std::size_t>(std::countr_zero(mine));
            if (first == SIZE_MAX) {
                clear_bit(node.available.data(), i);  // covers nothing open: never branched on
                return;
            }
            const ImplicantRow rivals = available_for(node, first);
            bool dominated = false;
            for_each_bit(rivals.data(), iw(), [&](std::size_t j) {
                if (dominated || j == i || weight(j) > weight(i))
                    return;
                bool inside = true;
                bool equal = true;
                for (std::size_t w = 0; w < mw(); ++w) {
                    const std::uint64_t mine = covered(i)[w] & node.open[w];
                    const std::uint64_t theirs = covered(j)[w] & node.open[w];
                    inside = inside && (mine & ~theirs) == 0;
                    equal = equal && mine == theirs;
                }
                if (!inside)
                    return;
                // Another cover of equal cost would hold j instead of i: only the search for
                // the least cost may leave i out then.
                const bool cheaper = weight(j) < weight(i);
                dominated = cheaper || (goal_ == Goal::LeastCost && (!equal || j < i));
            });
            if (dominated) {
                clear_bit(node.available.data(), i);
                changed = true;
            }
        });
        return changed;
    }

    // The open minterm with the fewest available implicants; false when none is open.
    bool pick_branch(const Node& node, std::size_t& branch) const
    {
        int fewest = 0;
        bool found = false;
        for_each_bit(node.open.data(), mw(), [&](std::size_t m) {
            const ImplicantRow available = available_for(node, m);
            const int count = ones(available.data(), iw());
            if (!found || count < fewest) {
                found = true;
                fewest = count;
                branch = m;
            }
        });
        return found;
    }

    // A lower bound of what covering the open minterms costs: each open minterm gets a share
    // that no implicant's shares exceed its weight (minterms with few implicants first); a
    // cover pays at least every share.
    std::uint32_t lower_bound(const Node& node) const
    {
        std::vector<std::pair<int, std::size_t>> order;
        for_each_bit(node.open.data(), mw(), [&](std::size_t m) {
            const ImplicantRow available = available_for(node, m);
            order.emplace_back(ones(available.data(), iw()), m);
        });
        std::sort(order.begin(), order.end());
        std::array<std::uint32_t, 320> left{};
        for (std::size_t i = 0; i < chart_.weights_.size(); ++i)
            left[i] = weight(i);
        std::uint32_t bound = 0;
        for (const auto& [count, m] : order) {
            const ImplicantRow available = available_for(node, m);
            std::uint32_t share = UINT32_MAX;
            for_each_bit(available.data(), iw(), [&](std::size_t i) { share = std::min(share, left[i]); });
            if (share == 0)
                continue;
            bound += share;
            for_each_bit(available.data(), iw(), [&](std::size_t i) { left[i] -= share; });
        }
        return bound;
    }

    const CoverSearch& chart_;
    Goal goal_;
    std::uint32_t ceiling_;
    StopFlag& stop_;
    const Leaf* leaf_ = nullptr;
    std::vector<Node> nodes_;
    std::uint64_t visited_ = 0;
    bool stopped_ = false;
    std::uint64_t most_ = UINT64_MAX;
    std::uint64_t found_ = 0;
    bool exceeded_ = false;
};

CoverSearch::CoverSearch(const std::vector<std::vector<std::size_t>>& sums, std::vector<std::uint32_t> weights)
    : words_(weights.size() / 64 + 1), minterm_words_(sums.size() / 64 + 1), weights_(std::move(weights))
{
    covering_.assign(sums.size() * words_, 0);
    covered_.assign(weights_.size() * minterm_words_, 0);
    for (std::size_t m = 0; m < sums.size(); ++m)
        for (std::size_t i : sums[m]) {
            set_bit(&covering_[m * words_], i);
            set_bit(&covered_[i * minterm_words_], m);
        }
}

std::optional<std::uint32_t> CoverSearch::minimum_cost(StopFlag& stop) const
{
    std::optional<std::uint32_t> best;
    Walk walk(*this, Goal::LeastCost, UINT32_MAX, stop);
    const bool finished = walk.run(Walk::whole(*this), [&](const ImplicantRow&, std::uint32_t cost) {
        best = cost;
        walk.lower_ceiling(cost - 1);  // only a cheaper cover is of interest now
    });
    if (!finished)
        return std::nullopt;
    return best;
}

bool CoverSearch::for_each_cover(std::uint32_t cost, StopFlag& stop,
                                 const std::function<void(const ImplicantRow&)>& found) const
{
    return for_each_cover(cost, UINT64_MAX, stop, found).end != WalkEnd::Stopped;
}

CoverSearch::Walked CoverSearch::for_each_cover(std::uint32_t cost, std::uint64_t most, StopFlag& stop,
                                                const std::function<void(const ImplicantRow&)>& found) const
{
    Walk walk(*this, Goal::EveryCover, cost, stop);
    walk.limit(most);
    if (!walk.run(Walk::whole(*this), [&](const ImplicantRow& cover, std::uint32_t) { found(cover); }))
        return {WalkEnd::Stopped, walk.found()};
    return {walk.exceeded() ? WalkEnd::Exceeded : WalkEnd::Finished, walk.found()};
}

std::optional<bool> CoverSearch::extends(const ImplicantRow& chosen, std::uint32_t ceiling, StopFlag& stop) const
{
    const Walk walk(*this, Goal::LeastCost, ceiling, stop);
    return Walk::reaches(*this, walk.holding(chosen), ceiling, stop);
}

}  // namespace vrx
