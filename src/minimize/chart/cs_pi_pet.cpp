/*
 * Collects the terms of several functions, minimizes the functions one after another and writes
 * their report blocks. A run goes through prepare, then add_term calls that sort terms into
 * lists_, then minimize, which moves those lists into the per-function procedure and fills
 * results_, and last display_results, which writes and empties results_. Intake keeps separate
 * records for spotting repeated or contradictory terms, chosen by document kind and variable
 * count. A stop request or exhausted memory during minimizing drops lists and results together, so
 * no partial result reaches the report.
 */
#include "minimize/chart/cs_pi_pet.h"

#include <algorithm>
#include <new>

#include "base/prompter.h"
#include "base/stop_flag.h"
#include "minimize/chart/minimize_function.h"
#include "minimize/output_text.h"
#include "terms/completeness.h"
#include "terms/intake_checks.h"

namespace vrx {

namespace {

// Functions of at least this many variables are beyond the duplicate table.
constexpr int kUntrackedVariables = 16;

// Data fills the upper 32 bits and mask the lower 32, so two terms share a key exactly when both
// words agree: data 5 with mask 7 gives 0x0000000500000007.
std::uint64_t term_key(const ChartTerm& term) { return std::uint64_t{term.data} << 32 | term.mask; }

// An unlisted character answers nullopt and leaves the fallback to the caller;
// add_to_all_functions turns it into Zero.
std::optional<TermListKind> list_of_output(char output)
{
    switch (output) {
    case '1':
        return TermListKind::One;
    case '0':
        return TermListKind::Zero;
    case '-':
    case '2':
    case 'x':
    case 'X':
        return TermListKind::DontCare;
    default:
        return std::nullopt;
    }
}

}  // namespace

// Sizes the per-function containers that add_term and set_equation_constant index, so it has to
// run before either. Equation constants given earlier are lost here, while a choice made through
// set_term_texts stays.
bool CS_pi_pet::prepare()
{
    const auto m = static_cast<std::size_t>(functions());
    lists_.reset(functions());
    duplicates_.clear();
    entered_terms_.assign(m, {});
    large_minterms_.assign(m, {});
    equation_constants_.assign(m, std::nullopt);
    results_.clear();
    totals_ = {};
    return true;
}

bool CS_pi_pet::term_texts() const
{
    // An explicit choice wins over the default taken from the document kind and format.
    if (term_texts_)
        return *term_texts_;
    return document_kind() == DocKind::Equations || format() == '1' || format() == '4';
}

void CS_pi_pet::set_equation_constant(int function, bool one)
{
    // The vector is empty until prepare has run, so an earlier call is ignored, just like a
    // function number out of range.
    if (function >= 0 && function < static_cast<int>(equation_constants_.size()))
        equation_constants_[static_cast<std::size_t>(function)] = one;
}

bool CS_pi_pet::add_term(int function, TermListKind list, Prompter& prompter)
{
    // Tested before the cast to size_t below, which would turn -1 into a huge index.
    if (function < 0 || function >= lists_.functions())
        return false;
    current_function_ = function;
    current_list_ = list;
    const int n = variables();
    const auto f = static_cast<std::size_t>(function);

    ChartTerm term;
    IntakeCheck check = IntakeCheck::Accepted;
    if (term_texts()) {
        std::optional<ChartTerm> parsed = parse_term(fields.input_text, n);
        if (!parsed)
            return false;  // the document checked the text; a wrong length cannot be placed
        term = *parsed;
        // PLA terms skip the conflict check, so overlapping products in different lists are
        // accepted there.
        if (document_kind() != DocKind::PlaTable)
            check = check_conflict(lists_, function, list, term);
    } else {
        term = minterm(fields.input_value, n);
        // The key leaves out the list, so a row entered as 1 and then again as 0 for the same
        // function is refused as a duplicate, not as a conflict.
        if (document_kind() == DocKind::TruthTable) {
            if (!entered_terms_[f].insert(term_key(term)).second)
                check = IntakeCheck::Duplicate;
        } else if (n < kUntrackedVariables) {
            // One table serves all functions, which is why begin_function clears it: otherwise
            // minterm 3 of one function would block minterm 3 of the next.
            check = check_duplicate_minterm(duplicates_, fields.input_value, n);
        } else {
            // No duplicate check here, but a minterm in two lists would give a wrong result.
            auto [entry, added] = large_minterms_[f].emplace(fields.input_value, list);
            // emplace leaves an existing entry alone, so entry->second is the list the minterm was
            // first given to. A repeat in that same list is accepted.
            if (!added && entry->second != list)
                check = IntakeCheck::Conflict;
        }
    }
    if (check != IntakeCheck::Accepted) {
        prompter.show(std::string(intake_message(check)));
        return false;
    }
    lists_.list(function, list).enter(term);
    return true;
}

bool CS_pi_pet::add_to_all_functions(Prompter& prompter)
{
    const int m = functions();
    // Function 0 takes the first character of the output text or the highest of the m output bits.
    // With m = 3 and output value 6 (binary 110), functions 0 and 1 get the term in their One list
    // and function 2 in its Zero list. A text shorter than m reads as '0' for the remaining
    // functions.
    for (int k = 0; k < m; ++k) {
        TermListKind list = TermListKind::Zero;
        if (fields.outputs_as_text) {
            const auto position = static_cast<std::size_t>(k);
            const char output = position < fields.output_text.size() ? fields.output_text[position] : '0';
            list = list_of_output(output).value_or(TermListKind::Zero);
        } else if ((fields.output_value >> (m - 1 - k) & 1u) != 0) {
            list = TermListKind::One;
        }
        if (!add_term(k, list, prompter))
            return false;
    }
    return true;
}

bool CS_pi_pet::function_complete(int function) const
{
    if (function < 0 || function >= lists_.functions())
        return true;
    // An empty list leaves a place for the unlisted minterms, so coverage matters just when all
    // three lists hold terms.
    for (TermListKind kind : {TermListKind::One, TermListKind::Zero, TermListKind::DontCare})
        if (lists_.list(function, kind).empty())
            return true;
    return lists_cover_all_minterms(lists_, function, variables());
}

bool CS_pi_pet::minimize(StopFlag& stop, Prompter& prompter)
{
    bool done = true;
    try {
        results_.assign(static_cast<std::size_t>(functions()), {});
        // Every function is prepared before any Petrick search, so a function over the
        // 256-implicant limit ends the run at once instead of after the searches before it.
        std::vector<PendingPetrick> pending(static_cast<std::size_t>(functions()));
        for (int f = 0; f < functions() && done; ++f) {
            const auto index = static_cast<std::size_t>(f);
            FunctionProblem problem;
            // The terms move out of lists_ instead of being copied, so another run needs a new
            // intake.
            problem.ones = std::move(lists_.list(f, TermListKind::One));
            problem.zeros = std::move(lists_.list(f, TermListKind::Zero));
            problem.dont_cares = std::move(lists_.list(f, TermListKind::DontCare));
            problem.variables = variables();
            problem.kind = document_kind();
            problem.term_texts = term_texts();
            problem.rest = truth_table_rest();
            problem.form = options().form;
            problem.complemented = options().complemented;
            problem.routine = options().routine;
            // When this is set, prepare_function answers from it without reading the lists.
            problem.equation_constant = equation_constants_[index];
            done = prepare_function(problem, results_[index], pending[index], stop, prompter) == FunctionStatus::Done;
        }
        // A function already solved while preparing has no chart in its pending entry and passes
        // through unchanged.
        for (std::size_t index = 0; index < pending.size() && done; ++index)
            done = finish_function(results_[index], pending[index], stop) == FunctionStatus::Done;
    } catch (const std::bad_alloc&) {
        // Running out of memory takes the same exit as a stop or a failed function.
        done = false;
    }
    if (!done) {
        // Also drops the results of functions that were already finished, so display_results would
        // find nothing to write.
        release();
        prompter.show(std::string(kSimplificationFailed));
    }
    return done;
}

bool CS_pi_pet::counts_for_totals() const
{
    // The kinds that do not count are spelled out without a default, so a compiler can warn when
    // DocKind gains a value.
    switch (document_kind()) {
    case DocKind::Terms:
    case DocKind::Equations:
    case DocKind::TruthTable:
    case DocKind::StateTable:
        return true;
    case DocKind::PlaTable:
    case DocKind::KMap:
    case DocKind::StateGraph:
    case DocKind::SmChart:
    case DocKind::Input:
    case DocKind::Output:
    case DocKind::Text:
    case DocKind::Jedec:
        break;
    }
    return false;
}

bool CS_pi_pet::records_equations() const
{
    // The PAL fitter takes at most 10 outputs and 22 signals. State Table passes record their
    // D flip-flop and output equations through their own steps.
    const int outputs = functions() + state_variables();
    // With 10 outputs there is room for 12 variables (10 + 12 = 22); a thirteenth turns recording
    // off.
    return options().form == EquationForm::SumOfProducts && document_kind() != DocKind::StateTable &&
           outputs <= 10 && outputs + variables() <= 22;
}

void CS_pi_pet::record_for_pal(ReportWriter& writer, int function, const std::vector<LineTerm>& solution) const
{
    if (!records_equations())
        return;
    EquationRecord record;
    for (const LineTerm& line_term : solution)
        record.terms.append(line_term.term);
    record.term_count = static_cast<int>(solution.size());
    record.function = function;
    const auto& names = writer.setup().functions;
    const auto& inputs = writer.setup().variables;
    const auto index = static_cast<std::size_t>(function);
    // The index test comes first because a function may have no entry in the names.
    record.name_is_input =
        index < names.size() && std::find(inputs.begin(), inputs.end(), names[index]) != inputs.end();
    writer.out().record_equation(function, std::move(record));
}

CS_pi_pet::Display CS_pi_pet::display_function(ReportWriter& writer, int function, StopFlag& stop)
{
    const FunctionResult& result = results_[static_cast<std::size_t>(function)];
    const SimplifyOptions& opts = options();
    const int n = variables();
    const bool totals = counts_for_totals();

    // Constants are written with a default cost and add nothing to totals_.
    if (result.constant()) {
        if (opts.all_primes)
            writer.write_constant_primes(function, result.constant_one);
        writer.write_constant_line(function, result.constant_one);
        if (opts.costs)
            writer.write_cost_line({});
        writer.end_line();
        // Constant 1 is recorded as a single term, constant 0 as an empty list with a term count
        // of 0.
        std::vector<LineTerm> constant;
        if (result.constant_one)
            constant.push_back({ChartTerm{full_mask(n), 0, 0, 0}, false});
        record_for_pal(writer, function, constant);
        return Display::Written;
    }

    if (opts.all_primes)
        writer.write_prime_list(function, result.primes);

    std::vector<LineTerm> essentials;
    for (const ChartTerm& term : result.solution)
        essentials.push_back({term, term.index == 1});

    // Without products the chosen implicants are the whole answer, so one line is enough.
    if (!is_petrick(opts.routine) || result.products.empty()) {
        writer.write_solution_line(function, essentials);
        if (opts.costs) {
            const SolutionCost cost = solution_cost(essentials, n);
            writer.write_cost_line(cost);
            if (totals)
                totals_.add(cost);
        }
        writer.end_line();
        record_for_pal(writer, function, essentials);
        return Display::Written;
    }

    int shown = 0;
    // Each product completes the essentials to a full solution, and its members index
    // result.implicants. The products are alternatives for one function, so just the first enters
    // the totals and the PAL record: with 7 products, Petrick5 writes 5 lines but counts and
    // records one.
    for (const PiSet& product : result.products) {
        if (opts.routine == Routine::Petrick5 && shown == 5)
            break;
        // A stop here cuts a block short, so it is told apart from a stop between functions and
        // display_results shows a message for it.
        if (stop.take())
            return Display::Stopped;
        std::vector<LineTerm> line = essentials;
        for (int number : product_members(product))
            line.push_back({result.implicants[static_cast<std::size_t>(number)], false});
        writer.write_solution_line(function, line);
        if (opts.costs) {
            const SolutionCost cost = solution_cost(line, n);
            writer.write_cost_line(cost);
            if (totals && shown == 0)
                totals_.add(cost);
        }
        writer.end_line();
        if (shown == 0)
            record_for_pal(writer, function, line);
        ++shown;
    }
    return Display::Written;
}

bool CS_pi_pet::display_results(ReportWriter& writer, StopFlag& stop, Prompter& prompter)
{
    // Cleared before the first function is written, so records of an earlier report do not mix
    // with the new ones.
    if (records_equations())
        writer.out().clear_records();
    try {
        for (int f = 0; f < static_cast<int>(results_.size()); ++f) {
            if (stop.take())
                return false;  // between functions the report just ends
            if (display_function(writer, f, stop) == Display::Stopped) {
                prompter.show(std::string(kDisplayFailed));
                return false;
            }
            // Frees the primes and products early. The slot stays but is empty, so anything needed
            // from results() has to be read before the display.
            results_[static_cast<std::size_t>(f)] = FunctionResult{};
        }
    } catch (const std::bad_alloc&) {
        prompter.show(std::string(kDisplayFailed));
        return false;
    }
    // Reached once all functions are written. Unlike records_equations, this does not test the
    // output and signal limits.
    if (options().form == EquationForm::SumOfProducts && document_kind() != DocKind::StateTable)
        writer.out().record_counts({functions(), variables() - state_variables(), state_variables()});
    return true;
}

// The inner sets and maps are emptied but the outer vectors keep their entry per function, so
// add_term can still index them. totals_ and equation_constants_ stay until prepare resets them.
void CS_pi_pet::release()
{
    lists_.reset(functions());
    duplicates_.clear();
    for (auto& set : entered_terms_)
        set.clear();
    for (auto& map : large_minterms_)
        map.clear();
    results_.clear();
}

}  // namespace vrx
