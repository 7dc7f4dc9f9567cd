#include "grade/function_table.h"

#include "app/document_check.h"
#include "grade/grade_row.h"
#include "grade/message_recorder.h"
#include "input/input_lib.h"
#include "minimize/chart/cs_pi_pet.h"
#include "minimize/chart/minimize_function.h"
#include "terms/bits.h"

namespace vrx::grade {

namespace {

// Calls f(v) for every minterm v of the term over n variables.
template <typename F>
void for_each_minterm(const ChartTerm& term, int n, F&& f) {
    const std::uint32_t free = ~term.mask & full_mask(n);
    const std::uint32_t base = term.data & term.mask;
    for (std::uint32_t sub = free;; sub = (sub - 1) & free) {
        f(base | sub);
        if (sub == 0) break;
    }
}

void mark(std::vector<Value>& values, const TermList& list, Value value, int n) {
    for (const ChartTerm& term : list) for_each_minterm(term, n, [&](std::uint32_t v) { values[v] = value; });
}

// What the combinations no term lists are worth, as the simplifiers complete the lists: a
// table's remaining-rows value; otherwise 1 without 1-terms, open when 1- and 0-terms are
// given without don't cares, and 0 else.
Value unlisted_value(const VlxDocument& doc, const TermList& ones, const TermList& zeros, const TermList& dontCares) {
    if (doc.kind() == DocKind::TruthTable || doc.kind() == DocKind::PlaTable) {
        const char rest = table_settings(doc).rest;
        return rest == remaining_rows::OneTerms ? Value::One : rest == remaining_rows::DontCares ? Value::Open : Value::Zero;
    }
    if (ones.empty()) return Value::One;
    if (!zeros.empty() && dontCares.empty()) return Value::Open;
    return Value::Zero;
}

long written_cost(const TermList& terms, int n) {
    std::vector<LineTerm> line;
    for (const ChartTerm& term : terms) line.push_back(LineTerm{term, false});
    return solution_cost(line, n).input;
}

std::optional<LeastCost> least_cost(const WrittenFunction& function, int n, EquationForm form, StopFlag& stop) {
    const bool petrick = n <= kMaxPetrickVariables;
    for (Routine routine : {petrick ? Routine::PetrickAll : Routine::PiChart, Routine::PiChart}) {
        FunctionProblem problem;
        problem.variables = n;
        problem.kind = DocKind::Terms;
        problem.form = form;
        problem.routine = routine;
        for (std::uint32_t v = 0; v < function.values.size(); ++v) {
            const Value value = function.values[v];
            (value == Value::One ? problem.ones : value == Value::Zero ? problem.zeros : problem.dont_cares)
                .enter(minterm(v, n));
        }
        FunctionResult result;
        MessageRecorder quiet;
        const FunctionStatus status = minimize_function(problem, result, stop, quiet);
        if (status == FunctionStatus::Stopped) return std::nullopt;
        if (status == FunctionStatus::Done)
            return LeastCost{result.constant() ? 0 : written_cost(result.solution, n), routine != Routine::PiChart};
    }
    return std::nullopt;
}

std::string value_text(Value value) { return value == Value::One ? "1" : value == Value::Zero ? "0" : "open"; }

}  // namespace

FunctionReading read_functions(const VlxDocument& doc) {
    const int n = doc.params.variables;
    const int m = doc.params.functions;
    if (n > kMaxGradedVariables)
        return {std::nullopt, "more than " + std::to_string(kMaxGradedVariables) + " input variables", true};

    CS_pi_pet simplifier(SimplifyOptions{});
    simplifier.set_document_kind(doc.kind());
    MessageRecorder recorder;
    const DocumentCheck checked = check_document(doc, &simplifier, recorder, TableMode::Simplification);
    if (!checked)
        return {std::nullopt, "Check Syntax: " + (recorder.first.empty() ? std::string("refused") : one_line(recorder.first))};

    const CNames names = document_names(doc);
    FunctionTable table;
    table.variables = n;
    table.variableNames = names.names(names_list::Variables);
    table.functionNames = names.names(names_list::Functions);
    table.variableNames.resize(static_cast<std::size_t>(n));
    table.functionNames.resize(static_cast<std::size_t>(m));
    for (int f = 0; f < m; ++f) {
        const auto fj = static_cast<std::size_t>(f);
        const TermList& ones = simplifier.lists().list(f, TermListKind::One);
        const TermList& zeros = simplifier.lists().list(f, TermListKind::Zero);
        const TermList& dontCares = simplifier.lists().list(f, TermListKind::DontCare);
        const EquationMarks marks = fj < checked.equation_marks.size() ? checked.equation_marks[fj] : EquationMarks{};
        const bool equations = doc.kind() == DocKind::Equations;
        const bool given = equations ? marks.defined
                                     : doc.kind() != DocKind::Terms || !ones.empty() || !zeros.empty() || !dontCares.empty();
        if (!given) return {std::nullopt, "function " + table.functionNames[fj] + " is not given"};

        WrittenFunction function;
        function.form = equations ? (doc.params.format == equation_form::ProductOfSums ? EquationForm::ProductOfSums
                                                                                       : EquationForm::SumOfProducts)
                                  : (ones.empty() && !zeros.empty() ? EquationForm::ProductOfSums : EquationForm::SumOfProducts);
        const std::size_t size = std::size_t{1} << n;
        if (marks.constant_one || marks.constant_zero) {
            function.values.assign(size, marks.constant_one ? Value::One : Value::Zero);
        } else {
            function.values.assign(size, unlisted_value(doc, ones, zeros, dontCares));
            // Where a table's rows overlap, a row's 1 wins, as the outputs of a PLA are ORed.
            mark(function.values, zeros, Value::Zero, n);
            mark(function.values, dontCares, Value::Open, n);
            mark(function.values, ones, Value::One, n);
            function.cost = written_cost(function.form == EquationForm::SumOfProducts ? ones : zeros, n);
        }
        table.functions.push_back(std::move(function));
    }
    return {std::move(table), {}};
}

std::optional<LeastCost> MinimumCosts::least(std::size_t function, EquationForm form, StopFlag& stop) const {
    std::lock_guard lock(mutex_);
    std::optional<LeastCost>& kept = costs_[function][form == EquationForm::SumOfProducts ? 0 : 1];
    if (!kept) kept = least_cost(table_.functions[function], table_.variables, form, stop);
    return kept;
}

std::optional<std::string> first_difference(const FunctionTable& solution, const FunctionTable& submission) {
    const int n = solution.variables;
    const std::uint32_t combinations = std::uint32_t{1} << n;
    for (std::uint32_t v = 0; v < combinations; ++v) {
        for (std::size_t f = 0; f < solution.functions.size(); ++f) {
            const Value expected = solution.functions[f].values[v];
            const Value given = submission.functions[f].values[v];
            if (expected == Value::Open || given == expected) continue;
            std::string inputs;
            for (const std::string& name : solution.variableNames) inputs += (inputs.empty() ? "" : " ") + name;
            return "at " + inputs + " = " + value_to_text(v, format_code::Binary, n) + ": " + solution.functionNames[f] +
                   " is " + value_text(expected) + ", the submission gives " + value_text(given);
        }
    }
    return std::nullopt;
}

}  // namespace vrx::grade
