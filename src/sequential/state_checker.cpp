/*
 * Decides whether a test state table behaves like a solution table and, if not, finds an input
 * sequence that shows the difference. CompareWithSolution checks both tables, aligns their
 * columns, and has BuildPairs mark the state pairs that differ at once. FindFailure then spreads
 * these decisions back to the pairs that lead to them, until the pair of first rows is decided or
 * nothing changes. Decided pairs are linked into a chain, which FailureColumns follows and
 * WriteCheckReport prints. The rows must have been read with outputs by column before pairs are
 * built.
 */
#include "sequential/state_checker.h"

#include <new>

#include "base/prompter.h"
#include "base/stop_flag.h"
#include "terms/bits.h"

namespace vrx {

namespace {

// Shows the message and yields false, so a refusal fits in one return statement.
bool fail(Prompter& prompter, std::string_view message) {
    prompter.show(std::string(message));
    return false;
}

// The same for functions returning an optional: nullopt_t converts to whichever optional the
// caller returns.
std::nullopt_t refuse(Prompter& prompter, std::string_view message) {
    prompter.show(std::string(message));
    return std::nullopt;
}

// Every bit the solution specifies is specified by the test, with the same value.
bool compatible_value(const StateRow& s, const StateRow& t, int column) {
    const auto c = static_cast<std::size_t>(column);
    const std::uint32_t care = s.outCare[c];
    // The test is one-sided. For solution "1-", a test value "10" or "11" passes, while "-0" fails
    // the first half because it leaves a required bit open, and "00" fails the second half. Extra
    // bits the test specifies do not matter.
    return (care & ~t.outCare[c]) == 0 && (care & (s.outValue[c] ^ t.outValue[c])) == 0;
}

// Without a list, or for a row beyond its end, a column counts as not empty.
bool empty_column(const EmptyOutputColumns* empty, std::size_t testRow, int column) {
    return empty && testRow < empty->size() && TestBit((*empty)[testRow], column);
}

// Changes the meaning of the successor array from one pair per column to column and next pair. The
// old successors are lost, so callers must have read all they need from them first.
void decide(CheckPair& pair, int column, int next) {
    pair.undecided = false;
    pair.successor.fill(-1);
    pair.successor[0] = static_cast<std::int16_t>(column);
    pair.successor[1] = static_cast<std::int16_t>(next);
}

// A heading term with its unspecified positions read as 1, so equal terms compare equal.
std::uint32_t normal_value(std::uint32_t value, std::uint32_t care) { return value | ~care; }

}  // namespace

// An empty result means refused, with the message shown. False is a success that still requires
// MatchHeadings; true means the columns already correspond by position.
std::optional<bool> CompareParameters(int command, const CState& test, const CState& solution, Prompter& prompter) {
    const StateTableParams& t = test.params;
    const StateTableParams& s = solution.params;
    const bool partial = command == check_command::PartialGraphChecker;
    if (t.machineType != s.machineType) return refuse(prompter, checker_msg::MachineTypes);
    if (t.outputCount != s.outputCount) return refuse(prompter, checker_msg::OutputCounts);
    if (t.columnCount > kMaxCheckerColumns) return refuse(prompter, checker_msg::RoutineColumns);
    // A partial graph may have fewer columns than the solution; MatchHeadings later drops the
    // surplus.
    if (!(t.columnCount == s.columnCount || (partial && t.columnCount < s.columnCount)))
        return refuse(prompter, checker_msg::ColumnCounts);
    if (t.inputCount != s.inputCount) return refuse(prompter, checker_msg::InputCounts);
    return t.headingMode == heading_mode::Default && s.headingMode == heading_mode::Default;
}

// Finds a source column in the solution for each test column, then moves next states and outputs
// along. The solution is changed only after all columns have matched, so a failure leaves it as it
// was.
bool MatchHeadings(const CState& test, CState& solution, int command, Prompter& prompter) {
    const int columns = test.params.columnCount;
    std::vector<int> source(static_cast<std::size_t>(columns), -1);
    bool moved = false;
    for (int t = 0; t < columns; ++t) {
        const auto tj = static_cast<std::size_t>(t);
        const std::uint32_t care = test.headingMasks[tj];
        const std::uint32_t value = normal_value(test.headingValues[tj], care);
        for (int s = 0; s < solution.params.columnCount; ++s) {
            const auto sj = static_cast<std::size_t>(s);
            // The specified positions must be the same, so heading "1-" does not match "10". Value
            // bits at unspecified positions are evened out by normal_value: under mask 01, values
            // 01 and 11 are equal.
            if (solution.headingMasks[sj] == care && normal_value(solution.headingValues[sj], care) == value) {
                source[tj] = s;
                break;
            }
        }
        if (source[tj] < 0) return fail(prompter, checker_msg::IncompatibleHeading);
        moved = moved || source[tj] != t;
    }
    // The Partial Graph Checker drops the solution columns no test column matched.
    moved = moved || (command == check_command::PartialGraphChecker && solution.params.columnCount != columns);

    if (moved) {
        const bool mealy = !solution.params.moore();
        for (StateRow& row : solution.rows) {
            // Columns may swap places, so the row is rebuilt from a copy; in place, the first move
            // would overwrite what the second needs.
            const StateRow old = row;
            for (int t = 0; t < kMaxColumns; ++t) {
                const auto tj = static_cast<std::size_t>(t);
                if (t >= columns) {
                    // Columns beyond the test's count are cleared, so no dropped solution column
                    // leaves a requirement behind.
                    row.next[tj] = kDontCareState;
                    // Moore outputs belong to the state and stay where they are.
                    if (mealy) row.outValue[tj] = row.outCare[tj] = 0;
                    continue;
                }
                const auto sj = static_cast<std::size_t>(source[tj]);
                row.next[tj] = old.next[sj];
                if (mealy) {
                    row.outValue[tj] = old.outValue[sj];
                    row.outCare[tj] = old.outCare[sj];
                }
            }
        }
    }
    solution.headingValues = test.headingValues;
    solution.headingMasks = test.headingMasks;
    // BuildPairs takes its column count from the solution, so this cuts the comparison to the
    // test's columns.
    solution.params.columnCount = test.params.columnCount;
    return true;
}

// Gives each pair its starting state: decided when its outputs clash or the test has a don't care
// where a state is required, otherwise undecided with the successor pair for each column. Both
// tables need resolved next states.
PairTable BuildPairs(const CState& test, const CState& solution, int command, Prompter& prompter,
                     const EmptyOutputColumns* emptyColumns) {
    PairTable table;
    const int S = static_cast<int>(solution.rows.size());
    const int T = static_cast<int>(test.rows.size());
    table.testStates = T;
    table.pairs.assign(static_cast<std::size_t>(S * T), CheckPair{});
    table.initialOutputsMatch = true;
    // With no pairs, correct() is false.
    if (S == 0 || T == 0) return table;

    const bool moore = solution.params.moore();
    const bool partial = command == check_command::PartialGraphChecker;
    const int columns = std::min<int>(solution.params.columnCount, kMaxCheckerColumns);
    // Moore rows have one output value for the state, Mealy rows one per column, and without
    // outputs there is nothing to compare.
    const int outputColumns = solution.params.outputCount == 0 ? 0 : moore ? 1 : columns;

    // This difference shows before any input is applied, so no search is needed. The pairs stay
    // decided by default, which makes correct() false and FindFailure return at once.
    if (moore && solution.params.outputCount > 0 && !compatible_value(solution.rows[0], test.rows[0], 0)) {
        table.initialOutputsMatch = false;
        return table;
    }

    for (int s = 0; s < S; ++s) {
        const StateRow& srow = solution.rows[static_cast<std::size_t>(s)];
        for (int t = 0; t < T; ++t) {
            const auto tr = static_cast<std::size_t>(t);
            const StateRow& trow = test.rows[tr];
            CheckPair& pair = table.pairs[static_cast<std::size_t>(s * T + t)];
            int firstBad = -1;
            for (int c = 0; c < outputColumns && firstBad < 0; ++c) {
                if (partial && empty_column(emptyColumns, tr, c)) continue;
                if (!compatible_value(srow, trow, c)) firstBad = c;
            }
            if (firstBad < 0) {
                pair.undecided = true;
                for (int c = 0; c < columns; ++c) {
                    const auto cj = static_cast<std::size_t>(c);
                    const int sn = srow.next[cj];
                    const int tn = trow.next[cj];
                    // The solution names no state here, so whatever the test does is accepted.
                    if (sn < 0) {
                        pair.successor[cj] = -1;
                    } else if (tn == kDontCareState) {
                        // The pair is now decided and its array holds column and next pair, so the
                        // loop must not write further successors.
                        decide(pair, c, -1);
                        pair.testDontCare = true;
                        break;
                    } else if (tn == kMarkedState) {
                        pair.successor[cj] = -1;
                    } else {
                        // Same numbering as the pair table: with T = 4, solution state 2 and test
                        // state 3 give pair 11.
                        pair.successor[cj] = static_cast<std::int16_t>(sn * T + tn);
                    }
                }
            } else if (moore) {
                // Column 0 is only a placeholder: the state's own output is wrong, whatever input
                // follows. FailureColumns leaves it out when such a pair ends a longer chain.
                decide(pair, 0, -1);
            } else {
                // The first incompatible column whose test value holds any character.
                int column = -1;
                for (int c = firstBad; c < outputColumns && column < 0; ++c)
                    if (!compatible_value(srow, trow, c) && !empty_column(emptyColumns, tr, c)) column = c;
                // The column can be -1 when the only clashes lie in columns without output
                // characters; the pair still counts as a failure.
                decide(pair, column, -1);
                if (column < 0) prompter.beep();
            }
        }
    }
    return table;
}

// A pair fails if some input leads to a failed pair, so failures spread from successors to
// predecessors. If pair 5 shows its difference at column 2 and pair 0 reaches it by column 1, pair
// 0 becomes column 1, next 5. Pairs still undecided when nothing changes are equivalent as far as
// the solution requires.
bool FindFailure(PairTable& table, StopFlag* stop) {
    std::vector<CheckPair>& pairs = table.pairs;
    if (pairs.empty() || !pairs.front().undecided) return true;
    auto decided = [&pairs](int index) { return index >= 0 && !pairs[static_cast<std::size_t>(index)].undecided; };

    // Each further pass needs at least one newly decided pair, and decisions are never undone, so
    // the loop ends.
    for (bool changed = true; changed;) {
        if (stop && stop->take()) return false;
        changed = false;
        for (CheckPair& pair : pairs) {
            if (!pair.undecided) continue;
            int column = -1;
            for (int c = 0; c < kMaxCheckerColumns && column < 0; ++c)
                if (decided(pair.successor[static_cast<std::size_t>(c)])) column = c;
            if (column >= 0) {
                int next = pair.successor[static_cast<std::size_t>(column)];
                // The first column found leads to a longer chain. A direct one shortens the
                // sequence; if several later columns qualify, the last is taken.
                if (pairs[static_cast<std::size_t>(next)].next() != -1) {
                    // Prefer a later column whose successor shows its difference at once.
                    for (int c = column + 1; c < kMaxCheckerColumns; ++c) {
                        const int candidate = pair.successor[static_cast<std::size_t>(c)];
                        if (decided(candidate) && pairs[static_cast<std::size_t>(candidate)].next() == -1) {
                            column = c;
                            next = candidate;
                        }
                    }
                }
                // Comes after both searches because it overwrites the successors they read.
                decide(pair, column, next);
                changed = true;
            }
            // Only the pair of first rows matters for the verdict, so other pairs may remain
            // undecided here.
            if (!pairs.front().undecided) return true;
        }
    }
    return true;
}

// Follows the chain from pair 0 and collects the input columns in order. The result is empty for a
// correct table, for clashing first outputs and for an empty pair table.
std::vector<int> FailureColumns(const PairTable& table, bool moore) {
    std::vector<int> columns;
    if (table.correct() || !table.initialOutputsMatch || table.pairs.empty()) return columns;
    int current = 0;
    // The bound ends the walk even if the links ever formed a circle.
    for (std::size_t step = 0; step <= table.pairs.size(); ++step) {
        const CheckPair& pair = table.pairs[static_cast<std::size_t>(current)];
        const bool last = pair.next() < 0;
        // In a Moore table the difference is visible on arriving in the last pair, so its column
        // is no input to apply. A don't care in the test is the exception: there the last column
        // is the input that leads nowhere defined.
        const bool written = pair.testDontCare || !moore || !last || step == 0;
        if (written && pair.column() >= 0) columns.push_back(pair.column());
        if (last) break;
        current = pair.next();
    }
    return columns;
}

bool ReportsCorrectTable(std::string_view report) {
    // Depends on WriteCheckReport writing the same constant. The graph verdict is worded
    // differently and does not contain it.
    return report.find(kCorrectTableVerdict) != std::string_view::npos;
}

std::string WriteCheckReport(int command, const CheckReportTitles& titles, const CState& solution,
                             const PairTable& table) {
    const bool graph = command == check_command::PartialGraphChecker;
    std::string out;
    out += graph ? "     Test State Graph Title:        " : "     Test State Table Title:      ";
    out += titles.test + "\r\n";
    out += "     Solution State Table Title:  " + titles.solution + "\r\n\r\n";
    if (table.correct()) {
        out += graph ? " ** Partial state graph is consistent with the correct solution **"
                     : kCorrectTableVerdict;
        return out + "\r\n\r\n";
    }
    out += graph ? "     ***** Incorrect State Graph *****      " : "     ***** Incorrect State Table *****     ";
    out += "\r\n\r\n";
    // No input sequence exists for this case, so the report ends before that section.
    if (!table.initialOutputsMatch) return out + "  Incompatible output value(s) in the first row or state\r\n\r\n";

    out += "  A short input sequence for failure is:\r\n\r\n";
    const NameList& inputs = solution.names.names(names_list::Variables);
    for (int i = 0; i < solution.params.inputCount; ++i) {
        const auto index = static_cast<std::size_t>(i);
        // Variables without an entry in the name list are called X1, X2 and so on by position.
        out += "  " + (index < inputs.size() ? inputs[index] : "X" + std::to_string(i + 1));
    }
    out += "  =  " + FailureSequence(solution, table);
    return out + "\r\n\r\n";
}

std::string FailureSequence(const CState& solution, const PairTable& table) {
    std::string sequence;
    for (int column : FailureColumns(table, solution.params.moore())) sequence += solution.HeadingText(column) + "  ";
    return sequence;
}

// The test is checked before the solution is asked for, so its errors appear before a file has to
// be chosen. Once that check has started, every way out releases the test's rows.
std::optional<TableComparison> CompareWithSolution(CState& test, SolutionSource& solutions, Prompter& prompter,
                                                   StopFlag* stop) {
    constexpr int command = check_command::Checker;
    if (test.params.columnCount > kMaxCheckerColumns) return refuse(prompter, checker_msg::TooManyColumns);
    auto release = [&test](CState* solution) {
        test.FreeRows();
        if (solution) solution->FreeRows();
    };
    if (!test.CheckTable(nullptr, OutputLayout::ByColumn, command, prompter, stop)) {
        release(nullptr);
        return std::nullopt;
    }

    std::optional<OpenedSolution> opened = solutions.OpenSolutionFile(prompter);
    if (!opened) {
        release(nullptr);
        return std::nullopt;
    }
    CState& solution = opened->table;
    const std::optional<bool> bothDefault = CompareParameters(command, test, solution, prompter);
    // Tests whether there is an answer at all; the answer itself is used further down, where false
    // calls for heading matching.
    if (!bothDefault) {
        release(nullptr);
        return std::nullopt;
    }

    const int S = solution.stateCount;
    const int T = test.stateCount;
    // The limits keep pair indices small enough for the 16-bit successor entries. When both are
    // exceeded, the product is the one reported.
    if (S * T > kMaxCheckerPairs || S > kMaxCheckerRows || T > kMaxCheckerRows) {
        release(nullptr);
        return refuse(prompter, S * T > kMaxCheckerPairs ? checker_msg::PairProduct : checker_msg::RowCount);
    }

    // The order matters: MatchHeadings rearranges rows that exist only after the solution's own
    // check.
    if (!solution.CheckTable(nullptr, OutputLayout::ByColumn, check_command::Solution, prompter, stop) ||
        (!*bothDefault && !MatchHeadings(test, solution, command, prompter))) {
        release(&solution);
        return std::nullopt;
    }

    std::optional<TableComparison> comparison;
    try {
        PairTable pairs = BuildPairs(test, solution, command, prompter);
        // A stop request leaves the comparison empty, just as running out of memory does, and both
        // end in the same message below.
        if (FindFailure(pairs, stop)) comparison = TableComparison{std::move(pairs), {}, opened->path};
    } catch (const std::bad_alloc&) {
        comparison.reset();
    }
    release(&solution);
    if (!comparison) {
        prompter.show(std::string(checker_msg::RunError));
        return std::nullopt;
    }
    // Moved only after its rows are released: the report needs the solution's names, parameters
    // and headings, not its rows.
    comparison->solution = std::move(solution);
    return comparison;
}

// Adds only the report to CompareWithSolution; an empty result is passed on because its messages
// have been shown there.
std::optional<std::string> RunChecker(CState& test, std::string_view testPath, SolutionSource& solutions,
                                      Prompter& prompter, StopFlag* stop) {
    std::optional<TableComparison> compared = CompareWithSolution(test, solutions, prompter, stop);
    if (!compared) return std::nullopt;
    return WriteCheckReport(check_command::Checker, {std::string(testPath), compared->solutionPath}, compared->solution,
                            compared->pairs);
}

}  // namespace vrx
