#pragma once
// State reduction: merges equivalent states by partition refinement, keeping the first-listed
// state of every group under its own name, and writes the reduced table into a new window
// ("_R") or over the current table.
//
// Don't-care entries are values of their own: a '-' next state is equivalent only to a '-'
// next state and an output value matches only the same text. Completely specified machines are
// therefore reduced exactly.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "input/check_result.h"
#include "sequential/state_table.h"

namespace vrx {

class Prompter;
class StopFlag;

// Dialog 124, "Display Reduced Table in:".
namespace reduction_target {
inline constexpr char NewWindow = '0';
inline constexpr char Overwrite = '1';
}  // namespace reduction_target

// Reduces checked rows (packed outputs) in place; the remaining rows keep their order and names
// and their next states are renumbered. False when a stop request ended it (rows then unusable).
// `reducedIndex` receives, for each given row, the index of the reduced row that stands for it.
bool ReduceRows(std::vector<StateRow>& rows, const StateTableParams& params, StopFlag* stop = nullptr,
                std::vector<int>* reducedIndex = nullptr);

// The merged states of a reduction, "B = A, E = C" in the given order: each given state whose
// reduced row carries another name. Empty when no state was merged.
std::string MergedStatesText(const std::vector<std::string>& givenNames, const std::vector<int>& reducedIndex,
                             const std::vector<StateRow>& reduced);

// The table text of the rows: one line per row, fields separated by tabs, each line ending in
// "\r\n".
std::string ReducedTableText(const CState& table);

// The first step of the command: the check with command 32796. The caller then shows dialog 124.
CheckResult CheckForReduction(CState& table, Prompter& prompter);

struct ReductionOutcome {
    bool done = false;
    std::optional<CState> newTable;  // with "New Edit Window"
    std::string newTitle;            // its title: the source title up to its first '.', then "_R"
    std::string merged;              // the merged states ("B = A, E = C"); empty when none were
};

// What the reduction did, for the status bar: "Merged states: B = A, E = C" or "The table was
// already minimal."
std::string ReductionStatusText(const ReductionOutcome& outcome);

// The rest of the command once dialog 124 was confirmed with the target. colourFree: a group colour is
// free for another window (needed only for a new window).
ReductionOutcome FinishStateReduction(CState& table, char target, std::string_view sourceTitle, bool colourFree,
                                      Prompter& prompter, StopFlag* stop = nullptr);

// The whole command with the dialog's choice given.
ReductionOutcome RunStateReduction(CState& table, char target, std::string_view sourceTitle, bool colourFree,
                                   Prompter& prompter, StopFlag* stop = nullptr);

// The rest of the command with the exact reduction of incompletely specified machines in
// place of the classic one (its refusal shown).
ReductionOutcome FinishExactStateReduction(CState& table, char target, std::string_view sourceTitle, bool colourFree,
                                           Prompter& prompter, StopFlag* stop = nullptr);

// The same command with the exact reduction of incompletely specified machines in place of
// the classic one (its refusal shown); with `chart`, the implication chart's text goes there.
ReductionOutcome RunExactStateReduction(CState& table, char target, std::string_view sourceTitle, bool colourFree,
                                        Prompter& prompter, StopFlag* stop, std::string* chart);

}  // namespace vrx
