#include "sequential/state_reduction.h"

#include <algorithm>

#include "base/prompter.h"
#include "base/stop_flag.h"
#include "sequential/exact_reduction.h"
#include "sequential/state_assignment.h"
#include "sequential/state_messages.h"
#include "sequential/table_setup.h"

namespace vrx {

namespace {

using Class = std::vector<int>;  // row indices; the first member is the head

class Reducer {
public:
    Reducer(std::vector<StateRow>& rows, const StateTableParams& params)
        : rows_(rows), columns_(params.columnCount), last_word_(packed_word_count(params) - 1),
          alive_(rows.size(), true), into_(rows.size()) {
        for (std::size_t r = 0; r < into_.size(); ++r) into_[r] = static_cast<int>(r);
    }

    void merge_identical_rows() {
        for (bool merged = true; merged;) {
            merged = false;
            for (int i = 0; i < size(); ++i) {
                if (!alive_[index(i)]) continue;
                for (int k = i + 1; k < size(); ++k) {
                    if (!alive_[index(k)] || !identical(i, k)) continue;
                    alive_[index(k)] = false;
                    redirect(k, i);
                    merged = true;
                }
            }
        }
    }

    void partition_by_outputs() {
        classes_.clear();
        for (int r = 0; r < size(); ++r) {
            if (!alive_[index(r)]) continue;
            auto same = std::find_if(classes_.begin(), classes_.end(),
                                     [&](const Class& c) { return same_outputs(c.front(), r); });
            std::size_t number = static_cast<std::size_t>(same - classes_.begin());
            if (same == classes_.end()) classes_.push_back({r});
            else same->push_back(r);
            row(r).classIndex = row(r).nextClassIndex = static_cast<std::uint16_t>(number);
        }
    }

    void refine() {
        for (bool moved = true; moved;) {
            moved = false;
            const std::size_t n = classes_.size();
            for (std::size_t c = 0; c < n; ++c) {
                if (classes_[c].size() < 2) continue;
                const std::size_t d = classes_.size();
                const int head = classes_[c].front();
                Class stay{head};
                for (std::size_t m = 1; m < classes_[c].size(); ++m) {
                    const int r = classes_[c][m];
                    if (compatible(r, head)) {
                        stay.push_back(r);
                        continue;
                    }
                    std::size_t target = d;
                    while (target < classes_.size() && !compatible(r, classes_[target].front())) ++target;
                    if (target == classes_.size()) classes_.push_back({r});
                    else classes_[target].push_back(r);
                    row(r).nextClassIndex = static_cast<std::uint16_t>(target);
                    moved = true;
                }
                classes_[c] = std::move(stay);
            }
            for (StateRow& each : rows_) each.classIndex = each.nextClassIndex;
        }
    }

    void keep_one_row_per_class() {
        for (const Class& c : classes_) {
            if (c.size() < 2) continue;
            const int keep = *std::min_element(c.begin(), c.end());
            for (int r : c) {
                if (r == keep) continue;
                alive_[index(r)] = false;
                redirect(r, keep);
            }
        }
        std::vector<std::int16_t> renumbered(rows_.size(), kDontCareState);
        std::vector<StateRow> kept;
        for (int r = 0; r < size(); ++r) {
            if (!alive_[index(r)]) continue;
            renumbered[index(r)] = static_cast<std::int16_t>(kept.size());
            kept.push_back(std::move(row(r)));
        }
        for (StateRow& each : kept)
            for (int j = 0; j < columns_; ++j) {
                std::int16_t& next = each.next[index(j)];
                if (next >= 0) next = renumbered[static_cast<std::size_t>(next)];
            }
        rows_ = std::move(kept);
        // Each given row becomes the reduced row of the row it was merged into (merges chain).
        reduced_.assign(into_.size(), 0);
        for (std::size_t r = 0; r < into_.size(); ++r) {
            std::size_t target = r;
            while (into_[target] != static_cast<int>(target)) target = index(into_[target]);
            reduced_[r] = renumbered[target];
        }
    }

    // For each given row, the index of the reduced row that stands for it.
    const std::vector<int>& reduced_index() const { return reduced_; }

private:
    static std::size_t index(int i) { return static_cast<std::size_t>(i); }
    int size() const { return static_cast<int>(rows_.size()); }
    StateRow& row(int r) { return rows_[index(r)]; }

    bool same_outputs(int a, int b) const {
        const StateRow& x = rows_[index(a)];
        const StateRow& y = rows_[index(b)];
        for (int w = 0; w <= last_word_; ++w)
            if (x.outValue[index(w)] != y.outValue[index(w)] || x.outCare[index(w)] != y.outCare[index(w)]) return false;
        return true;
    }

    bool identical(int a, int b) const {
        for (int j = 0; j < columns_; ++j)
            if (rows_[index(a)].next[index(j)] != rows_[index(b)].next[index(j)]) return false;
        return same_outputs(a, b);
    }

    // Every next state of r lies in the class of the head's next state (don't care only with
    // don't care), by the class numbers of the previous pass.
    bool compatible(int r, int head) const {
        for (int j = 0; j < columns_; ++j) {
            const std::int16_t a = rows_[index(r)].next[index(j)];
            const std::int16_t b = rows_[index(head)].next[index(j)];
            if (a < 0 || b < 0) {
                if (a != b) return false;
                continue;
            }
            if (rows_[index(a)].classIndex != rows_[index(b)].classIndex) return false;
        }
        return true;
    }

    void redirect(int from, int to) {
        into_[index(from)] = to;
        for (StateRow& each : rows_)
            for (int j = 0; j < columns_; ++j)
                if (each.next[index(j)] == from) each.next[index(j)] = static_cast<std::int16_t>(to);
    }

    std::vector<StateRow>& rows_;
    int columns_;
    int last_word_;
    std::vector<bool> alive_;
    std::vector<int> into_;     // the row each removed row was merged into; itself while alive
    std::vector<int> reduced_;  // filled when the rows are kept
    std::vector<Class> classes_;
};

}  // namespace

bool ReduceRows(std::vector<StateRow>& rows, const StateTableParams& params, StopFlag* stop,
                std::vector<int>* reducedIndex) {
    Reducer reducer(rows, params);
    reducer.merge_identical_rows();
    reducer.partition_by_outputs();
    if (stop && stop->take()) return false;
    reducer.refine();
    if (stop && stop->take()) return false;
    reducer.keep_one_row_per_class();
    if (reducedIndex) *reducedIndex = reducer.reduced_index();
    return true;
}

std::string MergedStatesText(const std::vector<std::string>& givenNames, const std::vector<int>& reducedIndex,
                             const std::vector<StateRow>& reduced) {
    std::string merged;
    for (std::size_t r = 0; r < givenNames.size() && r < reducedIndex.size(); ++r) {
        const std::size_t into = static_cast<std::size_t>(reducedIndex[r]);
        if (into >= reduced.size() || reduced[into].name == givenNames[r]) continue;
        merged += (merged.empty() ? "" : ", ") + givenNames[r] + " = " + reduced[into].name;
    }
    return merged;
}

std::string ReductionStatusText(const ReductionOutcome& outcome) {
    return outcome.merged.empty() ? "The table was already minimal." : "Merged states: " + outcome.merged;
}

std::string ReducedTableText(const CState& table) {
    std::string out;
    for (const StateRow& row : table.rows) {
        out += row.name;
        for (int j = 0; j < table.params.columnCount; ++j) {
            const std::int16_t next = row.next[static_cast<std::size_t>(j)];
            out += next < 0 ? std::string("\t-") : "\t" + table.rows[static_cast<std::size_t>(next)].name;
        }
        out += table.AppendOutputText(row);
        out += "\r\n";
    }
    return out;
}

CheckResult CheckForReduction(CState& table, Prompter& prompter) {
    CheckResult checked = table.CheckTable(nullptr, OutputLayout::Packed, check_command::Reduction, prompter);
    if (!checked) table.FreeRows();
    return checked;
}

namespace {

// The command after the check, with the rows reduced by `reduce` (false: nothing written).
template <typename Reduce>
ReductionOutcome FinishReduction(CState& table, char target, std::string_view sourceTitle, bool colourFree,
                                 Prompter& prompter, Reduce reduce) {
    ReductionOutcome outcome;
    const bool new_window = target == reduction_target::NewWindow;
    if (new_window && !colourFree) {
        prompter.show(std::string(state_msg::CloseWindowFirst));
        table.FreeRows();
        return outcome;
    }
    std::vector<std::string> givenNames;
    for (const StateRow& row : table.rows) givenNames.push_back(row.name);
    std::vector<int> reducedIndex;
    if (!reduce(table, reducedIndex)) {
        table.FreeRows();
        return outcome;
    }
    outcome.merged = MergedStatesText(givenNames, reducedIndex, table.rows);
    table.stateCount = static_cast<std::uint16_t>(table.rows.size());
    const std::string text = ReducedTableText(table);
    if (new_window) {
        NewTableWindow window = SetUpReducedTable(table, sourceTitle);
        window.table.text = text;
        window.table.selection = {text.size(), text.size()};
        outcome.newTable = std::move(window.table);
        outcome.newTitle = std::move(window.title);
    } else {
        if (table.assignmentShown) {
            HideAssignmentColumn(table);
            // The written table has no codes; a column still marked shown would make the next
            // check read the state names as codes.
            table.assignmentShown = false;
        }
        table.text = text;
        table.selection = {text.size(), text.size()};
        table.formatted = false;
    }
    table.FreeRows();
    outcome.done = true;
    return outcome;
}

}  // namespace

ReductionOutcome FinishStateReduction(CState& table, char target, std::string_view sourceTitle, bool colourFree,
                                      Prompter& prompter, StopFlag* stop) {
    return FinishReduction(table, target, sourceTitle, colourFree, prompter,
                           [&](CState& t, std::vector<int>& reducedIndex) { return ReduceRows(t.rows, t.params, stop, &reducedIndex); });
}

ReductionOutcome RunStateReduction(CState& table, char target, std::string_view sourceTitle, bool colourFree,
                                   Prompter& prompter, StopFlag* stop) {
    if (!CheckForReduction(table, prompter)) return {};
    return FinishStateReduction(table, target, sourceTitle, colourFree, prompter, stop);
}

ReductionOutcome FinishExactStateReduction(CState& table, char target, std::string_view sourceTitle, bool colourFree,
                                           Prompter& prompter, StopFlag* stop) {
    return FinishReduction(table, target, sourceTitle, colourFree, prompter, [&](CState& t, std::vector<int>& reducedIndex) {
        ExactReduction reduced = ReduceRowsExactly(t.rows, t.params, stop);
        if (!reduced.error.empty()) prompter.show(reduced.error);
        if (reduced.rows.empty()) return false;
        t.rows = std::move(reduced.rows);
        reducedIndex = std::move(reduced.reducedIndex);
        return true;
    });
}

ReductionOutcome RunExactStateReduction(CState& table, char target, std::string_view sourceTitle, bool colourFree,
                                        Prompter& prompter, StopFlag* stop, std::string* chart) {
    if (!CheckForReduction(table, prompter)) return {};
    if (chart) *chart = ImplicationChartText(BuildImplicationChart(table.rows, table.params), table.rows);
    return FinishExactStateReduction(table, target, sourceTitle, colourFree, prompter, stop);
}

}  // namespace vrx
