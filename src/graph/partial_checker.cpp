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

std::optional<std::string> GradeConvertedGraph(CState& converted, std::string_view graphPath, OpenedSolution& solution,
                                               Prompter& prompter, StopFlag* stop) {
    constexpr int command = check_command::PartialGraphChecker;
    CState& answer = solution.table;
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
    if (S * T > kMaxCheckerPairs || S > kMaxCheckerRows || T > kMaxCheckerRows) {
        release();
        prompter.show(std::string(S * T > kMaxCheckerPairs ? checker_msg::PairProduct : checker_msg::RowCount));
        return std::nullopt;
    }
    if (!answer.CheckTable(nullptr, OutputLayout::ByColumn, check_command::Solution, prompter, stop) ||
        (converted.params.headingMode != heading_mode::Default && !MatchHeadings(converted, answer, command, prompter))) {
        release();
        return std::nullopt;
    }

    std::optional<std::string> report;
    try {
        const EmptyOutputColumns empty = unlabelled_columns(converted);
        PairTable pairs = BuildPairs(converted, answer, command, prompter, &empty);
        if (FindFailure(pairs, stop))
            report = WriteCheckReport(command, {std::string(graphPath), solution.path}, answer, pairs);
    } catch (const std::bad_alloc&) {
        report.reset();
    }
    release();
    if (!report) prompter.show(std::string(checker_msg::RunError));
    return report;
}

std::optional<std::string> CheckPartialGraph(const GraphMachine& graph, const GraphTableSettings& settings,
                                             std::string_view graphPath, OpenedSolution& solution, Prompter& prompter,
                                             ConversionView& view, StopFlag* stop) {
    if (graph.states.size() > static_cast<std::size_t>(kMaxCheckedGraphStates)) {
        prompter.show(std::string(kGraphTooLargeToCheck));
        return std::nullopt;
    }
    std::optional<GraphColumns> columns = BuildColumns(graph, ColumnMode::Cubes, prompter);
    if (!columns) return std::nullopt;
    std::optional<GraphRows> rows = BuildRows(graph, *columns, '#', prompter, view);
    if (!rows) return std::nullopt;
    NewTableWindow converted = ConvertedTable(graph, *columns, *rows, settings);
    return GradeConvertedGraph(converted.table, graphPath, solution, prompter, stop);
}

std::optional<std::string> RunPartialGraphChecker(StateGraph& graph, GraphParams& params, std::string_view graphPath,
                                                  OpenedSolution& solution, Prompter& prompter, ConversionView& view,
                                                  StopFlag* stop) {
    std::optional<GraphMachine> machine = CheckedGraph(graph, params, prompter, view);
    if (!machine) return std::nullopt;
    if (machine->states.size() > static_cast<std::size_t>(kMaxCheckedGraphStates)) {
        prompter.show(std::string(kGraphTooLargeToCheck));
        return std::nullopt;
    }
    const GraphTableSettings settings = CheckingSettings(params, graphPath, static_cast<int>(machine->states.size()));
    return CheckPartialGraph(*machine, settings, graphPath, solution, prompter, view, stop);
}

}  // namespace vrx
