#pragma once
// The StateTable Checker: grades a test table against a solution table. Both machines start in
// their first rows; the test is correct when, for every input sequence, it produces every output
// value the solution specifies and reaches a specified next state wherever the solution does.
// A search over pairs (solution state, test state) finds an input sequence that shows a
// difference. The Partial Graph Checker (command 32784) uses the same steps.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sequential/state_table.h"

namespace vrx {

class Prompter;
class StopFlag;

inline constexpr int kMaxCheckerColumns = 8;
inline constexpr int kMaxCheckerRows = 32;
inline constexpr int kMaxCheckerPairs = 1024;

namespace checker_msg {
inline constexpr std::string_view TooManyColumns = "Maximum Number of Columns is 8 for the Checker routine";
inline constexpr std::string_view MachineTypes = "Machine Types are different";
inline constexpr std::string_view OutputCounts = "Number of Outputs are different";
inline constexpr std::string_view RoutineColumns = "Maximum number of columns for this routine is 8";
inline constexpr std::string_view ColumnCounts = "Number of Columns are different";
inline constexpr std::string_view InputCounts = "number of Variables are different";
inline constexpr std::string_view PairProduct = "The product of the number of rows must be less than 1024";
inline constexpr std::string_view RowCount = "The number of rows must be less than 32";
inline constexpr std::string_view IncompatibleHeading = "Incompatible heading";
inline constexpr std::string_view RunError = "Error during State Table Checker";
}  // namespace checker_msg

// One pair (solution state s, test state t) at index s * T + t.
struct CheckPair {
    CheckPair() { successor.fill(-1); }
    bool undecided = false;
    bool testDontCare = false;  // decided because the test has a don't care where the solution names a state
    // Undecided: per column the successor pair, or -1 (no requirement). Decided: [0] the
    // distinguishing column (-1: none), [1] the successor pair the difference continues in (-1:
    // the difference shows at once).
    std::array<std::int16_t, kMaxCheckerColumns> successor;

    int column() const { return successor[0]; }
    int next() const { return successor[1]; }
};

struct PairTable {
    std::vector<CheckPair> pairs;
    int testStates = 0;  // T
    bool initialOutputsMatch = true;  // Moore: the first rows' outputs are compatible
    bool correct() const { return !pairs.empty() && pairs.front().undecided; }
};

// Both tables have been checked with outputs by column. Failures show their message.
// The parameters of the two tables agree; the answer says whether both use default headings.
std::optional<bool> CompareParameters(int command, const CState& test, const CState& solution, Prompter& prompter);
// Matches the solution's columns to the test's by heading and rearranges the solution's rows.
bool MatchHeadings(const CState& test, CState& solution, int command, Prompter& prompter);

// 32784: per test row, bit c set when column c of the row has no output characters at all.
using EmptyOutputColumns = std::vector<std::uint32_t>;
PairTable BuildPairs(const CState& test, const CState& solution, int command, Prompter& prompter,
                     const EmptyOutputColumns* emptyColumns = nullptr);
// The fixed point over the pair table; false when a stop request ended it.
bool FindFailure(PairTable& table, StopFlag* stop = nullptr);

// The columns of the failure sequence as the report writes them (from pair 0 on).
std::vector<int> FailureColumns(const PairTable& table, bool moore);

struct CheckReportTitles {
    std::string test;      // path name of the test document (empty when never saved)
    std::string solution;  // path name of the solution document
};
std::string WriteCheckReport(int command, const CheckReportTitles& titles, const CState& solution,
                             const PairTable& table);

// OpenSolutionFile: the Open dialog, then the chosen file opened as a solution (a protected
// table without its password). None on Cancel or a failed open (its message shown).
struct OpenedSolution {
    CState table;
    std::string path;
};
class SolutionSource {
public:
    virtual ~SolutionSource() = default;
    virtual std::optional<OpenedSolution> OpenSolutionFile(Prompter& prompter) = 0;
};

// The verdict line of a report on a correct state table.
inline constexpr std::string_view kCorrectTableVerdict = "     ***** Correct State Table *****";

// True when the checker's report (of the StateTable Checker) finds the test table correct.
bool ReportsCorrectTable(std::string_view report);

// The failure sequence as the report writes it after "=": the solution's column headings,
// each followed by two blanks.
std::string FailureSequence(const CState& solution, const PairTable& table);

// What the checker found: the decided pair table and the solution as it was compared (its
// columns matched to the test's).
struct TableComparison {
    PairTable pairs;
    CState solution;
    std::string solutionPath;
};

// The StateTable Checker's steps up to its verdict: the test table's check, the solution
// opened and checked, both compared. None when a check or refusal ended it (its message shown).
std::optional<TableComparison> CompareWithSolution(CState& test, SolutionSource& solutions, Prompter& prompter,
                                                   StopFlag* stop = nullptr);

// The StateTable Checker command (32783) on the test table: the report for the new output
// window, or none when a check or refusal ended it (its message shown, if any).
std::optional<std::string> RunChecker(CState& test, std::string_view testPath, SolutionSource& solutions,
                                      Prompter& prompter, StopFlag* stop = nullptr);

}  // namespace vrx
