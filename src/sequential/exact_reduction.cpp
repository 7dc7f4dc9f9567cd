#include "sequential/exact_reduction.h"

#include <algorithm>
#include <bitset>
#include <set>

#include "base/stop_flag.h"
#include "sequential/state_reduction.h"

namespace vrx {

namespace {

using StateSet = std::bitset<kMaxTableLines + 1>;

constexpr std::size_t kMaxCompatibles = 20000;  // beyond this the search is out of reach

std::size_t index(int value) { return static_cast<std::size_t>(value); }

bool outputs_agree(const StateRow& a, const StateRow& b) {
    for (std::size_t w = 0; w < a.outCare.size(); ++w)
        if (((a.outValue[w] ^ b.outValue[w]) & a.outCare[w] & b.outCare[w]) != 0) return false;
    return true;
}

bool subset(const StateSet& a, const StateSet& b) { return (a & ~b).none(); }

std::size_t first_state(const StateSet& set) {
    std::size_t s = 0;
    while (s < set.size() && !set.test(s)) ++s;
    return s;
}

struct Compatible {
    StateSet states;
    std::vector<StateSet> classes;  // implied classes of two or more states not inside `states`
};

// Every clique of the compatibility graph, grown from each state by larger ones only.
bool enumerate_compatibles(const std::vector<StateSet>& neighbours, std::size_t n, std::vector<StateSet>& out,
                           StopFlag* stop) {
    struct Frame {
        StateSet set;
        StateSet candidates;
    };
    std::vector<Frame> stack;
    for (std::size_t s = n; s-- > 0;) {
        StateSet set;
        set.set(s);
        StateSet later = neighbours[s];
        for (std::size_t t = 0; t <= s; ++t) later.reset(t);
        stack.push_back({set, later});
    }
    while (!stack.empty()) {
        Frame frame = stack.back();
        stack.pop_back();
        out.push_back(frame.set);
        if (out.size() > kMaxCompatibles) return false;
        if (stop && stop->pending()) return false;
        for (std::size_t t = n; t-- > 0;) {
            if (!frame.candidates.test(t)) continue;
            StateSet later = frame.candidates & neighbours[t];
            for (std::size_t u = 0; u <= t; ++u) later.reset(u);
            StateSet grown = frame.set;
            grown.set(t);
            stack.push_back({grown, later});
        }
    }
    return true;
}

std::vector<StateSet> implied_classes(const StateSet& states, const std::vector<StateRow>& rows, int columns) {
    std::vector<StateSet> classes;
    for (int j = 0; j < columns; ++j) {
        StateSet next;
        for (std::size_t s = 0; s < rows.size(); ++s)
            if (states.test(s) && rows[s].next[index(j)] >= 0) next.set(index(rows[s].next[index(j)]));
        if (next.count() < 2 || subset(next, states)) continue;
        if (std::find(classes.begin(), classes.end(), next) == classes.end()) classes.push_back(next);
    }
    return classes;
}

// C' dominates C when it holds C and each class it implies lies within a class C implies:
// a cover with C stays closed with C' in its place, so only undominated (prime) ones are tried.
bool dominates(const Compatible& larger, const Compatible& c) {
    if (larger.states == c.states || !subset(c.states, larger.states)) return false;
    return std::all_of(larger.classes.begin(), larger.classes.end(), [&](const StateSet& k) {
        return std::any_of(c.classes.begin(), c.classes.end(), [&](const StateSet& l) { return subset(k, l); });
    });
}

// Branch and bound over the primes, for a closed cover of at most `limit` of them. Each node
// picks the need with fewest primes left to meet it (an uncovered state, or a class a chosen
// prime implies that no chosen prime holds) and tries those primes in turn. A prime tried
// without success is left out of its later siblings: every cover holding it lies in its own
// subtree, so the search visits each set of primes once instead of once per order.
class CoverSearch {
public:
    CoverSearch(const std::vector<Compatible>& primes, std::size_t n, const std::vector<StateSet>& neighbours,
                StopFlag* stop)
        : primes_(primes), n_(n), neighbours_(neighbours), stop_(stop), containing_(n), excluded_(primes.size()) {
        for (std::size_t k = 0; k < primes.size(); ++k)
            for (std::size_t s = 0; s < n; ++s)
                if (primes[k].states.test(s)) containing_[s].push_back(k);
        for (std::size_t s = 0; s < n; ++s) by_degree_.push_back(s);
        std::stable_sort(by_degree_.begin(), by_degree_.end(), [&](std::size_t a, std::size_t b) {
            return neighbours[a].count() < neighbours[b].count();
        });
    }

    // A closed cover of at most `limit` primes, by their numbers.
    std::optional<std::vector<std::size_t>> find(std::size_t limit) {
        limit_ = limit;
        chosen_.clear();
        std::fill(excluded_.begin(), excluded_.end(), false);
        if (extend()) return chosen_;
        return std::nullopt;
    }
    bool stopped() const { return stopped_; }

private:
    bool extend() {
        if (stop_ && ++nodes_ % 4096 == 0 && stop_->pending()) stopped_ = true;
        if (stopped_) return false;
        StateSet covered;
        for (std::size_t k : chosen_) covered |= primes_[k].states;
        const std::vector<StateSet> open = open_classes();
        if (covered.count() == n_ && open.empty()) return true;
        if (chosen_.size() + lower_bound(covered, !open.empty()) > limit_) return false;

        // The need with fewest primes left; a need with none ends this branch.
        std::vector<std::size_t> best;
        bool first = true;
        auto consider = [&](std::vector<std::size_t> candidates) {
            if (first || candidates.size() < best.size()) best = std::move(candidates);
            first = false;
        };
        for (std::size_t s = 0; s < n_ && (first || !best.empty()); ++s)
            if (!covered.test(s)) consider(available(containing_[s], [](std::size_t) { return true; }));
        for (const StateSet& c : open) {
            if (!first && best.empty()) break;
            consider(available(containing_[first_state(c)],
                               [&](std::size_t k) { return subset(c, primes_[k].states); }));
        }
        return branch(best);
    }

    // Uncovered states that are pairwise incompatible each need a prime of their own; states with
    // fewest compatible partners are taken first, which finds more of them. An open class needs
    // one more prime even when every state is covered.
    std::size_t lower_bound(const StateSet& covered, bool anyOpen) const {
        std::size_t needed = 0;
        StateSet blocked = covered;
        for (std::size_t s : by_degree_) {
            if (blocked.test(s)) continue;
            ++needed;
            blocked |= neighbours_[s];
            blocked.set(s);
        }
        return std::max<std::size_t>(needed, anyOpen ? 1 : 0);
    }

    // The classes chosen primes imply that no chosen prime holds.
    std::vector<StateSet> open_classes() const {
        std::vector<StateSet> open;
        for (std::size_t k : chosen_)
            for (const StateSet& c : primes_[k].classes)
                if (std::none_of(chosen_.begin(), chosen_.end(),
                                 [&](std::size_t d) { return subset(c, primes_[d].states); }) &&
                    std::find(open.begin(), open.end(), c) == open.end())
                    open.push_back(c);
        return open;
    }

    template <typename Fits>
    std::vector<std::size_t> available(const std::vector<std::size_t>& candidates, Fits fits) const {
        std::vector<std::size_t> left;
        for (std::size_t k : candidates)
            if (!excluded_[k] && fits(k) && std::find(chosen_.begin(), chosen_.end(), k) == chosen_.end())
                left.push_back(k);
        return left;
    }

    bool branch(const std::vector<std::size_t>& candidates) {
        bool found = false;
        std::size_t tried = 0;
        for (; tried < candidates.size() && !stopped_; ++tried) {
            chosen_.push_back(candidates[tried]);
            found = extend();
            if (found) break;
            chosen_.pop_back();
            excluded_[candidates[tried]] = true;
        }
        for (std::size_t i = 0; i < tried; ++i) excluded_[candidates[i]] = false;
        return found;
    }

    const std::vector<Compatible>& primes_;
    std::size_t n_;
    const std::vector<StateSet>& neighbours_;
    StopFlag* stop_;
    std::size_t limit_ = 0;
    std::vector<std::size_t> chosen_;
    std::size_t nodes_ = 0;
    bool stopped_ = false;
    std::vector<std::vector<std::size_t>> containing_;  // per state, the primes holding it
    std::vector<bool> excluded_;                        // primes left out of the current subtree
    std::vector<std::size_t> by_degree_;                // the states, fewest compatible partners first
};

// The reduced rows of the cover: each compatible a row whose next state in a column is a
// chosen compatible holding all its members' next states there, and whose outputs join theirs.
std::vector<StateRow> cover_rows(std::vector<StateSet> cover, const std::vector<StateRow>& rows, int columns) {
    std::stable_sort(cover.begin(), cover.end(), [](const StateSet& a, const StateSet& b) {
        return first_state(a) < first_state(b);
    });
    std::vector<StateRow> reduced(cover.size());
    std::set<std::string> used;
    for (std::size_t k = 0; k < cover.size(); ++k) {
        StateRow& row = reduced[k];
        for (std::size_t s = 0; s < rows.size() && row.name.empty(); ++s)
            if (cover[k].test(s) && used.insert(rows[s].name).second) row.name = rows[s].name;
        for (int counter = 1; row.name.empty(); ++counter)
            if (std::string name = "S" + std::to_string(counter); used.insert(name).second) row.name = name;
        for (int j = 0; j < columns; ++j) {
            StateSet next;
            for (std::size_t s = 0; s < rows.size(); ++s)
                if (cover[k].test(s) && rows[s].next[index(j)] >= 0) next.set(index(rows[s].next[index(j)]));
            if (next.none()) continue;
            for (std::size_t d = 0; d < cover.size(); ++d)
                if (subset(next, cover[d])) {
                    row.next[index(j)] = static_cast<std::int16_t>(d);
                    break;
                }
        }
        for (std::size_t s = 0; s < rows.size(); ++s) {
            if (!cover[k].test(s)) continue;
            for (std::size_t w = 0; w < row.outCare.size(); ++w) {
                row.outValue[w] |= rows[s].outValue[w] & rows[s].outCare[w];
                row.outCare[w] |= rows[s].outCare[w];
            }
            row.specifiedColumns |= rows[s].specifiedColumns;
        }
    }
    return reduced;
}

}  // namespace

ImplicationChart BuildImplicationChart(const std::vector<StateRow>& rows, const StateTableParams& params) {
    ImplicationChart chart;
    const std::size_t n = rows.size();
    chart.cells.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        chart.cells[i].resize(i);
        for (std::size_t j = 0; j < i; ++j) {
            ImplicationChart::Cell& cell = chart.cells[i][j];
            cell.compatible = outputs_agree(rows[i], rows[j]);
            for (int c = 0; c < params.columnCount; ++c) {
                const int a = rows[i].next[index(c)];
                const int b = rows[j].next[index(c)];
                if (a < 0 || b < 0 || a == b) continue;
                const std::pair<int, int> pair{std::max(a, b), std::min(a, b)};
                if (pair == std::pair<int, int>{static_cast<int>(i), static_cast<int>(j)}) continue;
                if (std::find(cell.implied.begin(), cell.implied.end(), pair) == cell.implied.end())
                    cell.implied.push_back(pair);
            }
        }
    }
    // A pair that implies an incompatible pair is incompatible too, until nothing changes.
    for (bool changed = true; changed;) {
        changed = false;
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t j = 0; j < i; ++j) {
                ImplicationChart::Cell& cell = chart.cells[i][j];
                if (!cell.compatible) continue;
                for (auto [a, b] : cell.implied)
                    if (!chart.cells[index(a)][index(b)].compatible) {
                        cell.compatible = false;
                        changed = true;
                        break;
                    }
            }
    }
    return chart;
}

std::string ImplicationChartText(const ImplicationChart& chart, const std::vector<StateRow>& rows) {
    std::string out;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        out += rows[i].name;
        for (std::size_t j = 0; j < i; ++j) {
            const ImplicationChart::Cell& cell = chart.cells[i][j];
            std::string text;
            if (!cell.compatible) text = "X";
            else if (cell.implied.empty()) text = "V";
            for (std::size_t k = 0; cell.compatible && k < cell.implied.size(); ++k) {
                if (k > 0) text += ',';
                text += rows[index(cell.implied[k].second)].name + "-" + rows[index(cell.implied[k].first)].name;
            }
            out += "\t" + text;
        }
        out += "\r\n";
    }
    for (std::size_t j = 0; j + 1 < rows.size(); ++j) out += "\t" + rows[j].name;
    return out + "\r\n";
}

ExactReduction ReduceRowsExactly(const std::vector<StateRow>& given, const StateTableParams& params, StopFlag* stop) {
    // Equivalent states (the classic reduction's classes) lie in the same compatibles of some
    // minimum closed cover, so merging them first keeps the minimum and shrinks the search.
    std::vector<StateRow> rows = given;
    std::vector<int> classic;
    if (!ReduceRows(rows, params, stop, &classic)) return {};
    const std::size_t n = rows.size();
    const ImplicationChart chart = BuildImplicationChart(rows, params);
    std::vector<StateSet> neighbours(n);
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (chart.cells[i][j].compatible) {
                neighbours[i].set(j);
                neighbours[j].set(i);
            }

    std::vector<StateSet> sets;
    if (!enumerate_compatibles(neighbours, n, sets, stop)) {
        if (stop && stop->take()) return {};
        return {{}, {}, "The machine has more than " + std::to_string(kMaxCompatibles) +
                        " compatibles: too many for the exact reduction"};
    }
    std::vector<Compatible> compatibles;
    for (const StateSet& set : sets) compatibles.push_back({set, implied_classes(set, rows, params.columnCount)});
    std::vector<Compatible> primes;
    for (const Compatible& c : compatibles) {
        if (stop && stop->pending()) break;
        if (std::none_of(compatibles.begin(), compatibles.end(), [&](const Compatible& d) { return dominates(d, c); }))
            primes.push_back(c);
    }
    if (stop && stop->take()) return {};
    // Larger primes first: the search then meets small covers early.
    std::stable_sort(primes.begin(), primes.end(),
                     [](const Compatible& a, const Compatible& b) { return a.states.count() > b.states.count(); });

    CoverSearch search(primes, n, neighbours, stop);
    for (std::size_t limit = 1; limit <= n; ++limit) {
        std::optional<std::vector<std::size_t>> cover = search.find(limit);
        if (search.stopped()) {
            if (stop) stop->take();
            return {};
        }
        if (!cover) continue;
        std::vector<StateSet> chosen;
        for (std::size_t k : *cover) chosen.push_back(primes[k].states);
        // The rows come in the order of their first states.
        std::stable_sort(chosen.begin(), chosen.end(),
                         [](const StateSet& a, const StateSet& b) { return first_state(a) < first_state(b); });
        std::vector<int> reducedIndex;
        for (int state : classic) {
            const auto holding = std::find_if(chosen.begin(), chosen.end(),
                                              [&](const StateSet& set) { return set.test(static_cast<std::size_t>(state)); });
            reducedIndex.push_back(static_cast<int>(holding - chosen.begin()));
        }
        return {cover_rows(chosen, rows, params.columnCount), std::move(reducedIndex), {}};
    }
    return {{}, {}, "No closed cover was found"};  // the single states always are one
}

}  // namespace vrx
