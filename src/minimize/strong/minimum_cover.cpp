#include "minimize/strong/minimum_cover.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <new>
#include <numeric>

namespace vrx {

namespace {

using Row = std::vector<int>;
using Rows = std::vector<Row>;

// A row as the searches keep it: ascending, each column once.
void sort_row(Row& row)
{
    std::sort(row.begin(), row.end());
    row.erase(std::unique(row.begin(), row.end()), row.end());
}

class Solver {
public:
    Solver(const std::vector<long>& weights, std::size_t effort) : weights_(weights), effort_(effort) {}

    CoverSolution solve(const Rows& given, std::optional<long> below)
    {
        Rows rows = given;
        const bool sorted = rows_sorted(given);
        if (!sorted)
            std::for_each(rows.begin(), rows.end(), sort_row);
        const Rows& all = sorted ? given : kept_copy(rows);
        best_ = greedy(rows);
        best_cost_ = cost(best_);
        bool found = true;
        if (below && best_cost_ >= *below) {
            best_.clear();
            best_cost_ = *below;
            found = false;
            if (lower_bound(rows) >= *below)
                return {{}, true, false};
        }
        std::vector<int> chosen;
        search(std::move(rows), chosen, 0);
        const bool exact = work_ <= effort_ && !cut_;
        if (!found && best_cost_ >= *below)
            return {{}, exact, false};
        drop_needless(all);
        std::sort(best_.begin(), best_.end());
        return {best_, exact, true};
    }

    // Whether every row is ascending and free of repeats, as the solver keeps them.
    static bool rows_sorted(const Rows& rows)
    {
        return std::all_of(rows.begin(), rows.end(),
                           [](const Row& row) { return std::adjacent_find(row.begin(), row.end(), std::greater_equal<>()) == row.end(); });
    }

    const Rows& kept_copy(const Rows& rows)
    {
        all_ = rows;
        return all_;
    }

    // A cover cut short by the effort may hold columns the others make needless; they go,
    // the heaviest first, so that the answer is at least irredundant.
    void drop_needless(const Rows& rows)
    {
        std::vector<char> chosen(weights_.size(), 0);
        for (int c : best_)
            chosen[static_cast<std::size_t>(c)] = 1;
        std::vector<int> hits(rows.size(), 0);
        std::vector<std::vector<std::size_t>> rows_of(weights_.size());
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (int c : rows[r])
                if (chosen[static_cast<std::size_t>(c)] != 0) {
                    ++hits[r];
                    rows_of[static_cast<std::size_t>(c)].push_back(r);
                }
        std::sort(best_.begin(), best_.end(), [&](int a, int b) { return weight(a) > weight(b); });
        std::erase_if(best_, [&](int c) {
            const auto& mine = rows_of[static_cast<std::size_t>(c)];
            if (std::any_of(mine.begin(), mine.end(), [&](std::size_t r) { return hits[r] < 2; }))
                return false;
            for (std::size_t r : mine)
                --hits[r];
            return true;
        });
    }

    long weight(int column) const { return weights_[static_cast<std::size_t>(column)]; }

    long cost(const std::vector<int>& columns) const
    {
        long total = 0;
        for (int c : columns)
            total += weight(c);
        return total;
    }

    // The search makes and drops rows at every node: dropped rows keep their storage here and
    // are filled again for the next node instead of being allocated afresh.
    Row fresh_row()
    {
        if (spare_.empty())
            return {};
        Row row = std::move(spare_.back());
        spare_.pop_back();
        row.clear();
        return row;
    }

    // Drops rows[from] and all after it, keeping their storage.
    void recycle(Rows& rows, std::size_t from)
    {
        for (std::size_t r = from; r < rows.size(); ++r)
            if (rows[r].capacity() != 0)
                spare_.push_back(std::move(rows[r]));
        rows.resize(from);
    }

    // Keeps, in order, the rows `keep` accepts.
    template <class Keep>
    void keep_rows(Rows& rows, Keep keep)
    {
        std::size_t kept = 0;
        for (std::size_t r = 0; r < rows.size(); ++r)
            if (keep(rows[r])) {
                if (r != kept)
                    std::swap(rows[kept], rows[r]);
                ++kept;
            }
        recycle(rows, kept);
    }

    Rows without_rows_of(const Rows& rows, int column)
    {
        Rows left;
        left.reserve(rows.size());
        for (const Row& row : rows)
            if (!std::binary_search(row.begin(), row.end(), column)) {
                left.push_back(fresh_row());
                left.back().assign(row.begin(), row.end());
            }
        return left;
    }

    // Repeatedly the column that covers the most open rows per unit of weight. The counts of
    // open rows per column are kept in step as rows close, not counted again for every pick.
    std::vector<int> greedy(const Rows& rows)
    {
        std::vector<int> chosen;
        std::vector<long> hits(weights_.size(), 0);
        std::vector<std::vector<std::size_t>> rows_of(weights_.size());
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (int c : rows[r]) {
                ++hits[static_cast<std::size_t>(c)];
                rows_of[static_cast<std::size_t>(c)].push_back(r);
            }
        std::vector<char> closed(rows.size(), 0);
        std::size_t open = rows.size();
        while (open > 0) {
            int best = -1;
            for (std::size_t c = 0; c < hits.size(); ++c)
                if (hits[c] > 0 && (best < 0 || hits[c] * weight(best) > hits[static_cast<std::size_t>(best)] * weights_[c]))
                    best = static_cast<int>(c);
            if (best < 0)
                break;  // only rows without a column are left: no cover exists
            chosen.push_back(best);
            for (std::size_t r : rows_of[static_cast<std::size_t>(best)]) {
                if (closed[r] != 0)
                    continue;
                closed[r] = 1;
                --open;
                for (int c : rows[r])
                    --hits[static_cast<std::size_t>(c)];
            }
        }
        return chosen;
    }

    // Rows without a common column each need a column of their own.
    long lower_bound(const Rows& rows)
    {
        std::vector<const Row*>& order = order_;
        order.clear();
        for (const Row& row : rows)
            order.push_back(&row);
        std::sort(order.begin(), order.end(), [](const Row* a, const Row* b) { return a->size() < b->size(); });
        std::vector<char>& used = used_;
        used.assign(weights_.size(), 0);
        long bound = 0;
        for (const Row* row : order) {
            if (std::any_of(row->begin(), row->end(), [&](int c) { return used[static_cast<std::size_t>(c)] != 0; }))
                continue;
            long cheapest = std::numeric_limits<long>::max();
            for (int c : *row) {
                used[static_cast<std::size_t>(c)] = 1;
                cheapest = std::min(cheapest, weight(c));
            }
            bound += cheapest;
        }
        return bound;
    }

    // Essential columns (rows of one column) are taken; rows containing another row, and
    // columns whose rows another column of no greater weight also covers, are dropped.
    // False when a row has no column left.
    bool reduce(Rows& rows, std::vector<int>& chosen, long& spent)
    {
        for (bool changed = true; changed;) {
            changed = false;
            for (const Row& row : rows)
                if (row.empty())
                    return false;
            // Every row of one column makes it essential: all of them are taken at once.
            essential_.assign(weights_.size(), 0);
            bool any_essential = false;
            for (const Row& row : rows)
                if (row.size() == 1 && essential_[static_cast<std::size_t>(row.front())] == 0) {
                    essential_[static_cast<std::size_t>(row.front())] = 1;
                    chosen.push_back(row.front());
                    spent += weight(row.front());
                    any_essential = true;
                }
            if (any_essential) {
                keep_rows(rows, [&](const Row& row) {
                    return std::none_of(row.begin(), row.end(), [&](int c) { return essential_[static_cast<std::size_t>(c)] != 0; });
                });
                changed = true;
                continue;
            }
            std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
                return a.size() != b.size() ? a.size() < b.size() : a < b;
            });
            drop_repeated_rows(rows);
            if (rows.size() <= 3000) {
                const std::size_t before = rows.size();
                drop_dominated_rows(rows);
                changed = rows.size() != before;
            }
            changed = drop_dominated_columns(rows) || changed;
            work_ += rows.size();
        }
        return true;
    }

    // Keeps the first of equal neighbouring rows (as std::unique does, keeping the storage).
    void drop_repeated_rows(Rows& rows)
    {
        std::size_t kept = 0;
        for (std::size_t r = 0; r < rows.size(); ++r)
            if (kept == 0 || rows[r] != rows[kept - 1]) {
                if (r != kept)
                    std::swap(rows[kept], rows[r]);
                ++kept;
            }
        recycle(rows, kept);
    }

    // Drops every row that contains another (rows sorted by size). A row inside `row` has
    // its first column in `row`, so only the kept rows filed under one of row's columns
    // are compared.
    void drop_dominated_rows(Rows& rows)
    {
        by_first_.resize(weights_.size());
        std::size_t kept = 0;  // the rows kept so far are rows[0, kept)
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const Row& row = rows[r];
            const bool dominated = std::any_of(row.begin(), row.end(), [&](int c) {
                const std::vector<std::size_t>& filed = by_first_[static_cast<std::size_t>(c)];
                work_ += filed.size();
                return std::any_of(filed.begin(), filed.end(), [&](std::size_t k) {
                    return std::includes(row.begin(), row.end(), rows[k].begin(), rows[k].end());
                });
            });
            if (!dominated) {
                by_first_[static_cast<std::size_t>(row.front())].push_back(kept);
                if (r != kept)
                    std::swap(rows[kept], rows[r]);
                ++kept;
            }
        }
        for (std::size_t k = 0; k < kept; ++k)
            by_first_[static_cast<std::size_t>(rows[k].front())].clear();
        recycle(rows, kept);
    }

    static constexpr std::size_t kMostCoverWords = std::size_t{4} << 20;

    // A column that covers every row of another, at no greater weight, makes the other
    // useless. Only the columns of one row of b can cover all of b's rows.
    bool drop_dominated_columns(Rows& rows)
    {
        // The columns in use, ascending, and each one's place among them.
        slot_.resize(weights_.size());
        std::vector<int>& columns = columns_;
        columns.clear();
        for (const Row& row : rows)
            for (int c : row)
                if (slot_[static_cast<std::size_t>(c)] == 0) {
                    slot_[static_cast<std::size_t>(c)] = 1;
                    columns.push_back(c);
                }
        std::sort(columns.begin(), columns.end());
        for (std::size_t i = 0; i < columns.size(); ++i)
            slot_[static_cast<std::size_t>(columns[i])] = i + 1;
        const auto index = [&](int c) { return slot_[static_cast<std::size_t>(c)] - 1; };
        struct Clear {  // slot_ is all zero again however the function returns
            std::vector<std::size_t>& slots;
            const std::vector<int>& used;
            ~Clear()
            {
                for (int c : used)
                    slots[static_cast<std::size_t>(c)] = 0;
            }
        } clear{slot_, columns};
        const std::size_t words = (rows.size() + 63) / 64;
        // The bit sets take columns x rows bits; past about 32 MB the columns stay.
        if (columns.size() * words > kMostCoverWords)
            return false;
        // Column i's rows as a bit set at covers_[i * words].
        covers_.assign(columns.size() * words, 0);
        const auto covers = [&](std::size_t i) { return covers_.data() + i * words; };
        std::vector<const Row*>& some_row = some_row_;
        some_row.assign(columns.size(), nullptr);
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (int c : rows[r]) {
                const std::size_t i = index(c);
                covers(i)[r / 64] |= std::uint64_t{1} << (r % 64);
                if (some_row[i] == nullptr || rows[r].size() < some_row[i]->size())
                    some_row[i] = &rows[r];
            }
        std::vector<char>& dropped = dropped_;
        dropped.assign(columns.size(), 0);
        bool any = false;
        for (std::size_t b = 0; b < columns.size(); ++b)
            for (int a_column : *some_row[b]) {
                const std::size_t a = index(a_column);
                if (a == b || dropped[a] != 0 || weight(a_column) > weight(columns[b]))
                    continue;
                bool inside = true;
                for (std::size_t w = 0; w < words && inside; ++w)
                    inside = (covers(b)[w] & ~covers(a)[w]) == 0;
                // Of equal columns of equal weight the lower number stays.
                if (inside && (weight(a_column) < weight(columns[b]) || !std::equal(covers(a), covers(a) + words, covers(b)) || a < b)) {
                    dropped[b] = 1;
                    any = true;
                    break;
                }
            }
        if (!any)
            return false;
        for (Row& row : rows)
            std::erase_if(row, [&](int c) { return dropped[index(c)] != 0; });
        return true;
    }

    // Every node keeps its rows while its branches run, so a deep search holds many copies:
    // past this many row entries held (about 32 MB) a node is finished greedily instead of
    // branching. The first descent also ends so past this many times the effort.
    static constexpr std::size_t kMostHeldEntries = std::size_t{2} << 20;
    static constexpr std::size_t kDescentEfforts = 20;

    static std::size_t entries(const Rows& rows)
    {
        std::size_t total = 0;
        for (const Row& row : rows)
            total += row.size();
        return total;
    }

    // Ends a node by the greedy cover of its rows: a leaf of the search, no longer exact.
    void finish_greedily(const Rows& rows, std::vector<int>& chosen, long spent)
    {
        cut_ = true;
        const std::vector<int> rest = greedy(rows);
        if (spent + cost(rest) < best_cost_) {
            best_ = chosen;
            best_.insert(best_.end(), rest.begin(), rest.end());
            best_cost_ = spent + cost(rest);
        }
    }

    void search(Rows rows, std::vector<int>& chosen, long spent)
    {
        // The first descent runs to a leaf while it stays within its bounds: with the
        // reductions at every node it is a far better cover than the plain greedy one for
        // large problems.
        const std::size_t mine = entries(rows);
        held_ += mine;
        struct GiveBack {  // the node's rows keep their storage for the next nodes
            Solver& solver;
            Rows& rows;
            std::size_t held;
            ~GiveBack()
            {
                try {
                    solver.recycle(rows, 0);
                } catch (const std::bad_alloc&) {  // keeping the storage is only a saving
                    rows.clear();
                }
                solver.held_ -= held;
            }
        } give_back{*this, rows, mine};
        work_ += rows.size() + 1;
        if (work_ > effort_ && !first_descent_)
            return;
        const std::size_t mark = chosen.size();
        if (reduce(rows, chosen, spent)) {
            if (!rows.empty() && (held_ > kMostHeldEntries || work_ > kDescentEfforts * effort_)) {
                finish_greedily(rows, chosen, spent);
            } else if (rows.empty()) {
                if (spent < best_cost_) {
                    best_cost_ = spent;
                    best_ = chosen;
                }
            } else if (spent + lower_bound(rows) < best_cost_) {
                // Branch on the column of a shortest row that covers the most rows: with it,
                // then without it.
                const Row& shortest = *std::min_element(rows.begin(), rows.end(),
                                                        [](const Row& a, const Row& b) { return a.size() < b.size(); });
                int pick = shortest.front();
                std::size_t most = 0;
                for (int c : shortest) {
                    const auto hits = static_cast<std::size_t>(std::count_if(rows.begin(), rows.end(), [&](const Row& r) {
                        return std::binary_search(r.begin(), r.end(), c);
                    }));
                    if (hits > most) {
                        most = hits;
                        pick = c;
                    }
                }
                chosen.push_back(pick);
                search(without_rows_of(rows, pick), chosen, spent + weight(pick));
                chosen.pop_back();
                if (work_ <= effort_) {
                    for (Row& row : rows)
                        std::erase(row, pick);
                    search(std::move(rows), chosen, spent);
                }
                chosen.resize(mark);
                return;
            }
        }
        first_descent_ = false;  // a leaf, a dead end or a bound: the first descent is over
        chosen.resize(mark);
    }

    const std::vector<long>& weights_;
    std::size_t effort_;
    std::size_t work_ = 0;  // rows visited so far
    std::size_t held_ = 0;  // row entries the nodes on the search path hold
    bool cut_ = false;      // a node was finished greedily: the answer is not proven
    bool first_descent_ = true;
    std::vector<int> best_;
    long best_cost_ = 0;
    std::vector<std::vector<std::size_t>> by_first_;  // kept rows by first column, reused
    std::vector<std::size_t> slot_;  // per column: 1 + its place among the columns in use, or 0
    std::vector<std::uint64_t> covers_;  // drop_dominated_columns' bit sets, reused
    // Working lists of drop_dominated_columns and lower_bound, kept for their capacity.
    std::vector<int> columns_;
    std::vector<const Row*> some_row_;
    std::vector<char> dropped_;
    std::vector<const Row*> order_;
    std::vector<char> used_;
    std::vector<char> essential_;  // per column: taken as essential at this node
    Rows all_;  // the rows in solver form, when the given ones were not
    Rows spare_;  // dropped rows, kept for their storage (see fresh_row)
};

}  // namespace

CoverSolution minimum_cover(const CoverProblem& problem, std::size_t effort, std::optional<long> below)
{
    return Solver(problem.weights, effort).solve(problem.rows, below);
}

namespace {

// The local search of lighter_cover over one problem: the chosen columns, how many of them
// cover each row, and each column's rows.
class Exchanges {
public:
    Exchanges(const CoverProblem& problem, std::vector<int> columns)
        : weights_(problem.weights), rows_(problem.rows), rows_of_(weights_.size()), chosen_(weights_.size(), 0)
    {
        for (std::size_t r = 0; r < rows_.size(); ++r) {
            sort_row(rows_[r]);
            for (int c : rows_[r])
                rows_of_[index(c)].push_back(r);
        }
        hits_.assign(rows_.size(), 0);
        for (int c : columns)
            if (chosen_[index(c)] == 0)
                take(c, 1);
    }

    // Large problems have many pairs of columns and long rows: the search stops after this
    // many row entries looked at (a few milliseconds).
    static constexpr std::size_t kWork = 1000000;

    std::vector<int> run()
    {
        while (work_ <= kWork && (single_exchanges() || pair_exchanges())) {
        }
        std::vector<int> out = chosen_columns();
        std::sort(out.begin(), out.end());
        return out;
    }

private:
    static std::size_t index(int c) { return static_cast<std::size_t>(c); }
    long weight(int c) const { return weights_[index(c)]; }
    bool holds(std::size_t r, int c)
    {
        ++work_;
        return std::binary_search(rows_[r].begin(), rows_[r].end(), c);
    }

    void take(int c, int sign)
    {
        chosen_[index(c)] = sign > 0 ? 1 : 0;
        for (std::size_t r : rows_of_[index(c)])
            hits_[r] += sign;
    }

    std::vector<int> chosen_columns() const
    {
        std::vector<int> out;
        for (std::size_t c = 0; c < chosen_.size(); ++c)
            if (chosen_[c] != 0)
                out.push_back(static_cast<int>(c));
        // The heaviest first: they have the most to gain.
        std::stable_sort(out.begin(), out.end(), [&](int a, int b) { return weight(a) > weight(b); });
        return out;
    }

    // The lightest column outside the cover that holds every row of `rows` and weighs less
    // than `limit`, or -1.
    int lightest_holding(const std::vector<std::size_t>& rows, long limit)
    {
        const std::size_t shortest = *std::min_element(rows.begin(), rows.end(), [&](std::size_t a, std::size_t b) {
            return rows_[a].size() < rows_[b].size();
        });
        int best = -1;
        for (int p : rows_[shortest]) {
            if (chosen_[index(p)] != 0 || weight(p) >= limit || (best >= 0 && weight(p) >= weight(best)))
                continue;
            if (std::all_of(rows.begin(), rows.end(), [&](std::size_t r) { return holds(r, p); }))
                best = p;
        }
        return best;
    }

    // A column whose rows the others cover leaves; one whose rows of its own a lighter
    // column holds gives way to it.
    bool single_exchanges()
    {
        bool changed = false;
        for (int c : chosen_columns()) {
            alone_.clear();
            work_ += rows_of_[index(c)].size();
            for (std::size_t r : rows_of_[index(c)])
                if (hits_[r] == 1)
                    alone_.push_back(r);
            const int other = alone_.empty() ? -1 : lightest_holding(alone_, weight(c));
            if (!alone_.empty() && other < 0)
                continue;
            take(c, -1);
            if (other >= 0)
                take(other, 1);
            changed = true;
        }
        return changed;
    }

    // Two columns that share a row give way to one or two lighter ones together holding
    // the rows only they cover.
    bool pair_exchanges()
    {
        bool changed = false;
        std::vector<int> partners;
        for (int a : chosen_columns()) {
            // Each chosen column sharing a row with a, once, and each pair once.
            partners.clear();
            for (std::size_t shared : rows_of_[index(a)]) {
                work_ += rows_[shared].size();
                for (int b : rows_[shared])
                    if (b > a && chosen_[index(b)] != 0)
                        partners.push_back(b);
            }
            std::sort(partners.begin(), partners.end());
            partners.erase(std::unique(partners.begin(), partners.end()), partners.end());
            for (int b : partners) {
                if (work_ > kWork)
                    return changed;
                if (chosen_[index(a)] != 0 && chosen_[index(b)] != 0 && exchange_pair(a, b))
                    changed = true;
            }
        }
        return changed;
    }

    bool exchange_pair(int a, int b)
    {
        alone_.clear();
        for (int c : {a, b})
            for (std::size_t r : rows_of_[index(c)])
                if (hits_[r] == static_cast<int>(holds(r, a)) + static_cast<int>(holds(r, b)))
                    alone_.push_back(r);
        std::sort(alone_.begin(), alone_.end());
        alone_.erase(std::unique(alone_.begin(), alone_.end()), alone_.end());
        const long budget = weight(a) + weight(b);
        if (alone_.empty())
            return false;  // single_exchanges drops one of them first
        const std::size_t shortest = *std::min_element(alone_.begin(), alone_.end(), [&](std::size_t x, std::size_t y) {
            return rows_[x].size() < rows_[y].size();
        });
        int best_first = -1;
        int best_second = -1;
        long best_weight = budget;
        for (int p : rows_[shortest]) {
            if (chosen_[index(p)] != 0 || weight(p) >= best_weight)
                continue;
            rest_.clear();
            for (std::size_t r : alone_)
                if (!holds(r, p))
                    rest_.push_back(r);
            if (rest_.empty()) {
                best_first = p;
                best_second = -1;
                best_weight = weight(p);
                continue;
            }
            if (const int q = lightest_holding(rest_, best_weight - weight(p)); q >= 0 && q != p) {
                best_first = p;
                best_second = q;
                best_weight = weight(p) + weight(q);
            }
        }
        if (best_first < 0)
            return false;
        take(a, -1);
        take(b, -1);
        take(best_first, 1);
        if (best_second >= 0)
            take(best_second, 1);
        return true;
    }

    const std::vector<long>& weights_;
    std::vector<std::vector<int>> rows_;
    std::vector<std::vector<std::size_t>> rows_of_;
    std::vector<char> chosen_;
    std::vector<int> hits_;  // chosen columns per row
    std::vector<std::size_t> alone_;  // working lists, kept for their capacity
    std::vector<std::size_t> rest_;
    std::size_t work_ = 0;  // row tests so far
};

}  // namespace

std::vector<int> lighter_cover(const CoverProblem& problem, std::vector<int> columns)
{
    return Exchanges(problem, std::move(columns)).run();
}

}  // namespace vrx
