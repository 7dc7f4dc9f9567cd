#pragma once
// Writes the text of a simplification report into an output text: the run header, equation
// left sides, terms in Alphanumeric or Binary form, solution lines, constant functions, prime
// implicant lists and cost lines. Line ends are CR LF.
//
// Terms are the implicants of the covered kind: in Product-of-Sums they cover the zero-terms
// and are written as sum terms with every literal inverted.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "minimize/simplify_options.h"
#include "terms/chart_term.h"
#include "terms/term_list.h"

namespace vrx {

class OutputText;

using ReportNames = std::vector<std::string>;

struct ReportSetup {
    DocKind kind = DocKind::Terms;
    SimplifyOptions options;
    ReportNames variables;  // the variables of the terms, in bit order (first = highest bit)
    ReportNames functions;  // the document's function names
};

// A function's name as the left side shows it. Flip-flop input functions show "D(Q1)" but
// align on the state variable's name alone.
struct FunctionLabel {
    std::string text;
    int proper_length = 0;
};

// One term of a solution line and whether it carries the essential mark (when marks are on).
struct LineTerm {
    ChartTerm term;
    bool essential = false;
};

// Input and gate cost of one solution.
struct SolutionCost {
    long input = 0;
    long gate = 0;
    friend bool operator==(const SolutionCost&, const SolutionCost&) = default;
};

struct CostTotals {
    long input = 0;
    long gate = 0;
    void add(const SolutionCost& cost)
    {
        input += cost.input;
        gate += cost.gate;
    }
};

// The cost of a solution over n variables: literals of the multi-literal terms plus one OR
// input per term (when there are two or more); one AND gate per multi-literal term plus the
// OR gate.
SolutionCost solution_cost(const std::vector<LineTerm>& terms, int n);

// The routine's name on the report's routine line.
std::string_view routine_report_name(Routine routine);

class ReportWriter {
public:
    ReportWriter(OutputText& out, ReportSetup setup);

    OutputText& out() { return out_; }
    const ReportSetup& setup() const { return setup_; }

    // The run header: a rule of 50 asterisks when the window already holds text (and
    // `separator`), then the routine line when `routine_line`.
    void write_header(bool separator = true, bool routine_line = true);

    // The names of the terms' variables for the following functions (State Table passes).
    void set_variables(ReportNames variables) { setup_.variables = std::move(variables); }
    // Labels that replace the function names for the following functions (flip-flop passes).
    void set_function_labels(std::vector<FunctionLabel> labels) { labels_ = std::move(labels); }

    // The equation's left side: name, mark of the complement, alignment, "=".
    void write_left_side(int function);
    // The term in the chosen form (empty in PLA Table form).
    std::string term_text(const ChartTerm& term) const;
    // A whole equation line: left side, the terms, '.' for Karnaugh maps, CR LF. Marks are
    // written only when "Identify Essential Prime Implicants" is on.
    void write_solution_line(int function, const std::vector<LineTerm>& terms);
    // The equation line of a constant function (covered set everything: `covers_all`).
    void write_constant_line(int function, bool covers_all);
    // The "Prime Implicants for the Function" block of a constant function.
    void write_constant_primes(int function, bool covers_all);
    // The "Prime Implicants for the Function" block with every implicant of the list.
    void write_prime_list(int function, const TermList& primes);
    void write_cost_line(const SolutionCost& cost);
    void write_totals(const CostTotals& totals);
    // CR LF.
    void end_line();

    int name_width() const { return width_; }

private:
    FunctionLabel label(int function) const;
    void write_function_name(int function);
    int variable_count() const { return static_cast<int>(setup_.variables.size()); }
    bool product_of_sums() const { return setup_.options.form == EquationForm::ProductOfSums; }

    // The character rule of the writer: CR becomes CR LF; '*', '+', '=' bring a space.
    void put(char c);
    void put(std::string_view text) { buffer_ += text; }
    void spaces(int count);
    void flush();

    OutputText& out_;
    ReportSetup setup_;
    std::vector<FunctionLabel> labels_;
    int width_ = 2;
    std::string buffer_;
};

}  // namespace vrx
