/*
 * Grades a possibly incomplete state graph by turning it into a state table and pairing that table
 * with an opened solution. Control runs inward: the report function calls the graph comparison,
 * which checks and converts the graph and hands the result to the table comparison. An empty
 * optional from a stage ends the run, and the callers pass it straight on. The table comparison
 * calls FreeRows on both tables before it returns, so a caller should not count on the solution's
 * rows afterwards.
 */
#include "graph/partial_checker.h"

#include <new>

#include "base/prompter.h"
#include "graph/to_state_table.h"
#include "sequential/table_setup.h"

namespace vrx {

namespace {

// Columns of a converted row that no label covers hold '#' outputs, read as neither value nor
// care; such a column says nothing about the outputs and is not compared.
EmptyOutputColumns unlabelled_columns(const CState& table) {
    // One mask per row. With outValue 0, 1, 0 and outCare 1, 1, 0 only column 2 has neither and is
    // marked. Moore tables and tables without outputs skip the inner loop, so their masks stay 0.
    EmptyOutputColumns empty;
    const bool mealy = !table.params.moore() && table.params.outputCount > 0;
    for (const StateRow& row : table.rows) {
        std::uint32_t bits = 0;
        for (int c = 0; mealy && c < table.params.columnCount; ++c) {
            const auto j = static_cast<std::size_t>(c);
            if (row.outValue[j] == 0 && row.outCare[j] == 0) SetBit(bits, c);
        }
        empty.push_back(bits);
    }
    return empty;
}

}  // namespace

std::optional<PairTable> CompareConvertedGraph(CState& converted, OpenedSolution& solution, Prompter& prompter,
                                               StopFlag* stop) {
    constexpr int command = check_command::PartialGraphChecker;
    CState& answer = solution.table;
    // Each return below, refusal or success, gives up both tables together; a new early return has
    // to call this too.
    auto release = [&] {
        converted.FreeRows();
        answer.FreeRows();
    };
    if (!converted.CheckTable(nullptr, OutputLayout::ByColumn, command, prompter, stop)) {
        release();
        return std::nullopt;
    }
    if (!CompareParameters(command, converted, answer, prompter)) {
        release();
        return std::nullopt;
    }
    const int S = answer.stateCount;
    const int T = converted.stateCount;
    // Tested before any pair is built. When the product and a row count are both too large, the
    // message names the product.
    if (S * T > kMaxCheckerPairs || S > kMaxCheckerRows || T > kMaxCheckerRows) {
        release();
        prompter.show(std::string(S * T > kMaxCheckerPairs ? checker_msg::PairProduct : checker_msg::RowCount));
        return std::nullopt;
    }
    // The order counts: headings are matched only against a solution that passed its own check,
    // and only when the graph's heading mode is not the default.
    if (!answer.CheckTable(nullptr, OutputLayout::ByColumn, check_command::Solution, prompter, stop) ||
        (converted.params.headingMode != heading_mode::Default && !MatchHeadings(converted, answer, command, prompter))) {
        release();
        return std::nullopt;
    }

    // Filled only when FindFailure answers true. A false answer and exhausted memory both leave it
    // empty and end in the same RunError message.
    std::optional<PairTable> decided;
    try {
        const EmptyOutputColumns empty = unlabelled_columns(converted);
        PairTable pairs = BuildPairs(converted, answer, command, prompter, &empty);
        if (FindFailure(pairs, stop)) decided = std::move(pairs);
    } catch (const std::bad_alloc&) {
        decided.reset();
    }
    release();
    if (!decided) prompter.show(std::string(checker_msg::RunError));
    return decided;
}

std::optional<PairTable> ComparePartialGraph(StateGraph& graph, GraphParams& params, std::string_view graphPath,
                                             OpenedSolution& solution, Prompter& prompter, ConversionView& view,
                                             StopFlag* stop) {
    std::optional<GraphMachine> machine = CheckedGraph(graph, params, prompter, view);
    if (!machine) return std::nullopt;
    // Refusing here spares an oversized graph the building of columns and rows.
    if (machine->states.size() > static_cast<std::size_t>(kMaxCheckedGraphStates)) {
        prompter.show(std::string(kGraphTooLargeToCheck));
        return std::nullopt;
    }
    const GraphTableSettings settings = CheckingSettings(params, graphPath, static_cast<int>(machine->states.size()));
    std::optional<GraphColumns> columns = BuildColumns(*machine, ColumnMode::Cubes, prompter);
    if (!columns) return std::nullopt;
    std::optional<GraphRows> rows = BuildRows(*machine, *columns, '#', prompter, view);
    if (!rows) return std::nullopt;
    NewTableWindow converted = ConvertedTable(*machine, *columns, *rows, settings);
    return CompareConvertedGraph(converted.table, solution, prompter, stop);
}

std::optional<std::string> RunPartialGraphChecker(StateGraph& graph, GraphParams& params, std::string_view graphPath,
                                                  OpenedSolution& solution, Prompter& prompter, ConversionView& view,
                                                  StopFlag* stop) {
    std::optional<PairTable> pairs = ComparePartialGraph(graph, params, graphPath, solution, prompter, view, stop);
    if (!pairs) return std::nullopt;
    // CompareConvertedGraph has already called FreeRows on solution.table, so the row results come
    // from the pair table.
    return WriteCheckReport(check_command::PartialGraphChecker, {std::string(graphPath), solution.path},
                            solution.table, *pairs);
}

}  // namespace vrx
