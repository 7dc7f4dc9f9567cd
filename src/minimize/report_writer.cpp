/*
 * Composes the text of a simplification report in a buffer and appends it to the output text piece
 * by piece. Public write methods build their part through put and spaces and finish with flush, so
 * pieces land in call order. The name column is fixed at construction, while the variable names
 * and function labels can be swapped between functions and affect whatever is written next.
 * Polarity is decided here too: in product-of-sums form the same term data is printed with
 * inverted literals.
 */
#include "minimize/report_writer.h"

#include <algorithm>

#include "minimize/output_text.h"

namespace vrx {

namespace {

// The variable of name position i (0-based) is bit n - 1 - i.
std::uint32_t variable_bit(int position, int n) { return std::uint32_t{1} << (n - 1 - position); }

void trim_trailing_spaces(std::string& text)
{
    const std::size_t end = text.find_last_not_of(' ');
    text.erase(end == std::string::npos ? 0 : end + 1);
}

}  // namespace

// A term that term_cost rates zero adds neither inputs nor a gate, but it still counts as one
// input of the OR gate. Terms rated 2, 3 and 0 give 5 inputs and 2 gates, then 3 OR inputs and the
// OR gate, so 8 and 3. A single term needs no OR gate, and an empty list costs nothing.
SolutionCost solution_cost(const std::vector<LineTerm>& terms, int n)
{
    SolutionCost cost;
    for (const LineTerm& line_term : terms) {
        const std::uint16_t term = term_cost(line_term.term, n);
        cost.input += term;
        if (term != 0)
            ++cost.gate;
    }
    if (terms.size() >= 2) {
        cost.input += static_cast<long>(terms.size());
        ++cost.gate;
    }
    return cost;
}

std::string_view routine_report_name(Routine routine)
{
    switch (routine) {
    case Routine::PiChart:
        return "PI Chart";
    case Routine::PetrickAll:
        return "Petrick All";
    case Routine::Petrick5:
        return "Petrick 5";
    case Routine::EspressoMultiple:
        return "Espresso Multiple";
    case Routine::EspressoSingle:
        return "Espresso Single";
    }
    return {};
}

ReportWriter::ReportWriter(OutputText& out, ReportSetup setup) : out_(out), setup_(std::move(setup))
{
    // Read from setup_, because the parameter has been moved from. The two extra columns leave
    // room for the complement mark: with a longest name of 3 the width is 5, and a complemented
    // name still gets one space before '='.
    std::size_t longest = 0;
    for (const std::string& name : setup_.functions)
        longest = std::max(longest, name.size());
    width_ = static_cast<int>(longest) + 2;
}

void ReportWriter::write_header(bool separator, bool routine_line)
{
    if (separator && !out_.empty()) {
        out_.move_to_end();
        put('\r');
        // The string overload of put copies verbatim. Sent one character at a time, each asterisk
        // would gain a space.
        put(std::string(50, '*'));
        put('\r');
    }
    if (routine_line) {
        put("\r\n     Simplification Routine:  ");
        put(routine_report_name(setup_.options.routine));
        put("\r\n\r\n");
    }
    flush();
}

// Labels set for the current pass win over the document's names. An index outside both lists
// yields an empty name of length 0, so the left side is still aligned.
FunctionLabel ReportWriter::label(int function) const
{
    const auto index = static_cast<std::size_t>(function);
    if (function >= 0 && index < labels_.size())
        return labels_[index];
    std::string name = function >= 0 && index < setup_.functions.size() ? setup_.functions[index] : std::string();
    const int length = static_cast<int>(name.size());
    return {std::move(name), length};
}

void ReportWriter::write_function_name(int function)
{
    put(label(function).text);
    if (setup_.options.complemented)
        put('\'');
}

// Padding counts proper_length, not the length of the printed text, so a longer label such as
// "D(Q1)" pushes '=' to the right. The complement mark uses up one padding column.
void ReportWriter::write_left_side(int function)
{
    const FunctionLabel name = label(function);
    put(name.text);
    if (setup_.options.complemented) {
        put('\'');
        spaces(width_ - name.proper_length - 1);
    } else {
        spaces(width_ - name.proper_length);
    }
    put('=');
    put(' ');
    flush();
}

// For variables A, B, C with mask 101 and data 100, the binary form is "1-0", or "(0-1)" in
// product-of-sums; the alphanumeric forms are "A C'" and "(A'+ C )". Variables outside the mask
// show as '-' in binary and are left out otherwise.
std::string ReportWriter::term_text(const ChartTerm& term) const
{
    const int n = variable_count();
    std::string text;
    if (setup_.options.output_format == OutputFormat::PlaTable)
        return text;
    if (setup_.options.output_format == OutputFormat::Binary) {
        for (int i = 0; i < n; ++i) {
            // Names run from the highest bit down: with n = 4, name 0 tests bit 3 and name 3 tests
            // bit 0.
            const std::uint32_t bit = variable_bit(i, n);
            if ((term.mask & bit) == 0)
                text += '-';
            else
                text += ((term.data & bit) != 0) != product_of_sums() ? '1' : '0';
        }
        return product_of_sums() ? "(" + text + ")" : text;
    }
    if (!product_of_sums()) {
        for (int i = 0; i < n; ++i) {
            const std::uint32_t bit = variable_bit(i, n);
            if ((term.mask & bit) == 0)
                continue;
            text += setup_.variables[static_cast<std::size_t>(i)];
            text += (term.data & bit) != 0 ? ' ' : '\'';
        }
        // An uncomplemented last literal leaves its separator space behind; write_solution_line
        // adds its own space or mark after the term.
        trim_trailing_spaces(text);
        return text;
    }
    text += '(';
    bool first = true;
    for (int i = 0; i < n; ++i) {
        const std::uint32_t bit = variable_bit(i, n);
        if ((term.mask & bit) == 0)
            continue;
        if (!first)
            text += "+ ";
        first = false;
        text += setup_.variables[static_cast<std::size_t>(i)];
        text += (term.data & bit) != 0 ? '\'' : ' ';
    }
    text += ')';
    trim_trailing_spaces(text);
    return text;
}

void ReportWriter::write_solution_line(int function, const std::vector<LineTerm>& terms)
{
    write_left_side(function);
    bool first = true;
    for (const LineTerm& line_term : terms) {
        // Sum terms stand side by side as factors, so only sum-of-products gets a '+'. Since put
        // widens it to "+ ", the terms "A C'" and "B" come out as "A C' + B ".
        if (!first && !product_of_sums())
            put('+');
        first = false;
        put(term_text(line_term.term));
        if (setup_.options.essentials && line_term.essential)
            put('*');
        else
            put(' ');
    }
    if (setup_.kind == DocKind::KMap)
        put('.');
    put('\r');
    flush();
}

// covers_all refers to the covered kind. In product-of-sums the terms cover the zeros, so covering
// everything means the function is constant 0.
void ReportWriter::write_constant_line(int function, bool covers_all)
{
    write_left_side(function);
    if (product_of_sums())
        put(covers_all ? "(0)" : "(1)");
    else
        put(covers_all ? "1" : "0");
    if (setup_.kind == DocKind::KMap)
        put('.');
    put('\r');
    flush();
}

void ReportWriter::write_constant_primes(int function, bool covers_all)
{
    put("Prime Implicants for the Function ");
    write_function_name(function);
    put('\r');
    spaces(3);
    if (!covers_all)
        put("None");
    else
        put(product_of_sums() ? "(0)" : "1");
    put('\r');
    put('\r');
    flush();
}

void ReportWriter::write_prime_list(int function, const TermList& primes)
{
    put("Prime Implicants for the Function ");
    write_function_name(function);
    put('\r');
    for (const ChartTerm& prime : primes) {
        spaces(3);
        put(term_text(prime));
        put('\r');
        flush();
    }
    put(std::to_string(primes.size()));
    put(" Prime Implicants");
    put('\r');
    put('\r');
    flush();
}

void ReportWriter::write_cost_line(const SolutionCost& cost)
{
    const std::string input = std::to_string(cost.input);
    put('\r');
    put("     Input Cost = ");
    put(input);
    // Pads the number to seven columns so that the gate cost lines up; longer numbers get no
    // padding, because spaces ignores a negative count.
    spaces(7 - static_cast<int>(input.size()));
    put("     Gate Cost  = ");
    put(std::to_string(cost.gate));
    put('\r');
    flush();
}

void ReportWriter::write_totals(const CostTotals& totals)
{
    put('\r');
    put("      ***Total Input Cost = ");
    put(std::to_string(totals.input));
    put("***");
    put('\r');
    put("      ***Total Gate  Cost = ");
    put(std::to_string(totals.gate));
    put("***");
    put('\r');
    put('\r');
    flush();
}

void ReportWriter::end_line()
{
    put('\r');
    flush();
}

// Applies to single characters only; strings bypass it, which is why literal text containing line
// ends spells out "\r\n" itself.
void ReportWriter::put(char c)
{
    switch (c) {
    case '\r':
        buffer_ += "\r\n";
        break;
    case '*':
    case '+':
    case '=':
        buffer_ += c;
        buffer_ += ' ';
        break;
    default:
        buffer_ += c;
    }
}

// Zero and negative counts write nothing, so callers may subtract widths without checking. A
// single call adds at most 400 spaces.
void ReportWriter::spaces(int count)
{
    if (count > 0)
        buffer_.append(static_cast<std::size_t>(std::min(count, 400)), ' ');
}

// Moves to the end before appending, so report text is not inserted at some other position. An
// empty buffer leaves the output untouched.
void ReportWriter::flush()
{
    if (buffer_.empty())
        return;
    out_.move_to_end();
    out_.append(buffer_);
    buffer_.clear();
}

}  // namespace vrx
