#include "sequential/state_table_passes.h"

#include <algorithm>

#include "base/prompter.h"
#include "base/stop_flag.h"
#include "minimize/chart/cs_pi_pet.h"
#include "minimize/output_text.h"
#include "minimize/report_writer.h"
#include "sequential/flip_flops.h"
#include "sequential/state_table.h"

namespace vrx {

namespace {

std::vector<StateTablePass> passes_of(const CState& table, FlipFlopType type) {
    std::vector<StateTablePass> passes;
    for (PassRange range : FlipFlopPassRanges(type, table.stateVarCount))
        passes.push_back(FlipFlopPass(table, type, range));
    if (table.params.outputCount > 0) passes.push_back(OutputPass(table));
    return passes;
}

// The first solution of a function as the report shows it: the chosen implicants, and for
// Petrick the first minimal product after the essential ones.
std::vector<ChartTerm> first_solution(const FunctionResult& result, int variables) {
    if (result.constant_one) return {ChartTerm{full_mask(variables), 0, 0, 0}};
    std::vector<ChartTerm> terms(result.solution.begin(), result.solution.end());
    if (!result.products.empty())
        for (int number : product_members(result.products.front()))
            terms.push_back(result.implicants[static_cast<std::size_t>(number)]);
    return terms;
}

// Sum-of-Products D flip-flop runs record their equations for the PAL fitter: flip-flop f in
// slot f, output m in slot m + k, as long as the device can take them.
class PalRecorder {
public:
    PalRecorder(const CState& table, FlipFlopType type, const SimplifyOptions& options, OutputText& out)
        : out_(out), k_(table.stateVarCount), n_(table.params.inputCount), m_(table.params.outputCount) {
        const NameList& inputs = table.names.names(names_list::Variables);
        inputs_.assign(inputs.begin(), inputs.begin() + std::min<std::ptrdiff_t>(n_, static_cast<std::ptrdiff_t>(inputs.size())));
        active_ = type == FlipFlopType::D && options.form == EquationForm::SumOfProducts && m_ + k_ <= 10 &&
                  m_ + k_ + n_ <= 22;
        if (active_) out_.clear_records();
    }

    void record(const StateTablePass& pass, const std::vector<FunctionResult>& results) {
        if (!active_) return;
        const int offset = pass.kind == StateTablePass::Kind::Output ? k_ : 0;
        for (std::size_t f = 0; f < results.size() && f < pass.functions.size(); ++f) {
            EquationRecord record;
            for (const ChartTerm& term : first_solution(results[f], pass.variables)) record.terms.append(term);
            record.term_count = static_cast<int>(record.terms.size());
            record.function = static_cast<int>(f) + offset;
            record.name_is_input =
                std::find(inputs_.begin(), inputs_.end(), pass.functions[f].label) != inputs_.end();
            out_.record_equation(record.function, std::move(record));
        }
    }

    void finish() {
        if (active_) out_.record_counts({m_, n_, k_});
    }

private:
    OutputText& out_;
    int k_;
    int n_;
    int m_;
    NameList inputs_;
    bool active_ = false;
};

std::vector<FunctionLabel> labels_of(const StateTablePass& pass) {
    std::vector<FunctionLabel> labels;
    for (const PassFunction& function : pass.functions) labels.push_back({function.label, function.properLength});
    return labels;
}

}  // namespace

SimplifyOutcome simplify_state_table(CState& table, const SimplifyOptions& options, OutputText& out,
                                     Prompter& prompter, StopFlag& stop) {
    if (is_espresso(options.routine)) return SimplifyOutcome::Unsupported;
    struct RowsReleased {
        CState& table;
        ~RowsReleased() { table.FreeRows(); }
    } release{table};

    StateTableSink sink;
    if (!table.CheckTable(&sink, OutputLayout::Packed, check_command::Plain, prompter, &stop))
        return SimplifyOutcome::Refused;
    if (!PassFitsInTerms(table)) {
        prompter.show(std::string(kTooManyPassVariables));
        return SimplifyOutcome::Refused;
    }

    const FlipFlopType type = flip_flop_type(table.flipFlopType);
    const std::vector<StateTablePass> passes = passes_of(table, type);
    CS_pi_pet simplifier(options);
    if (passes.empty() || !FeedPass(passes.front(), simplifier, prompter)) return SimplifyOutcome::Refused;
    // The first pass has the inputs and state variables of the whole problem.
    if (!confirm_problem_size(simplifier, prompter)) return SimplifyOutcome::Declined;

    ReportSetup setup;
    setup.kind = DocKind::StateTable;
    setup.options = options;
    const NameList& outputs = table.names.names(names_list::Functions);
    setup.functions.assign(outputs.begin(),
                           outputs.begin() + std::min<std::ptrdiff_t>(table.params.outputCount,
                                                                      static_cast<std::ptrdiff_t>(outputs.size())));
    ReportWriter writer(out, std::move(setup));
    PalRecorder pal(table, type, options, out);
    CostTotals totals;

    for (std::size_t p = 0; p < passes.size(); ++p) {
        const StateTablePass& pass = passes[p];
        if (p > 0 && !FeedPass(pass, simplifier, prompter)) return SimplifyOutcome::Refused;
        if (!simplifier.run(stop, prompter)) return SimplifyOutcome::RunFailed;
        // The separator and the routine line belong to the first flip-flop pass only.
        if (p == 0) writer.write_header(true, simplifier.print_routine_line);
        writer.set_variables(pass.variableNames);
        writer.set_function_labels(pass.kind == StateTablePass::Kind::FlipFlop ? labels_of(pass)
                                                                               : std::vector<FunctionLabel>{});
        pal.record(pass, simplifier.results());
        if (!simplifier.display_results(writer, stop, prompter)) return SimplifyOutcome::DisplayFailed;
        totals.input += simplifier.totals().input;
        totals.gate += simplifier.totals().gate;
        simplifier.release();
    }
    if (options.costs) writer.write_totals(totals);
    pal.finish();
    return SimplifyOutcome::Written;
}

}  // namespace vrx
