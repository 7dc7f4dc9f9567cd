#pragma once
// A product term of the PI chart and Petrick routines.
//
// Variable i of n is bit n - i: the first variable is the highest used bit. Per position,
// (data, mask) = (1,1) literal 1, (0,1) literal 0, (1,0) don't care, (0,0) void. Bits n..31
// are 0 in both words. A term with mask 0 is the universal term.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vrx {

struct ChartTerm {
    std::uint32_t data = 0;
    std::uint32_t mask = 0;
    std::uint16_t index = 0;  // the prime implicant's number, or the essential mark
    std::uint16_t cost = 0;   // gate-input cost, see term_cost

    // Two terms are the same product when data and mask agree; index and cost are bookkeeping.
    friend bool operator==(const ChartTerm& a, const ChartTerm& b) { return a.data == b.data && a.mask == b.mask; }
};

// A fully specified term for minterm number v.
ChartTerm minterm(std::uint32_t v, int n);

// Every minterm of b is in a.
constexpr bool term_contains(const ChartTerm& a, const ChartTerm& b)
{
    return (a.mask & ~b.mask) == 0 && ((a.data ^ b.data) & a.mask) == 0;
}

// The terms share at least one minterm.
constexpr bool term_intersects(const ChartTerm& a, const ChartTerm& b)
{
    return ((a.data ^ b.data) & a.mask & b.mask) == 0;
}

// The consensus of two terms that conflict in exactly one variable; none otherwise.
std::optional<ChartTerm> term_consensus(const ChartTerm& a, const ChartTerm& b);

// Reads a term text of n positions (see terms/term_text.h); no value when the text does not
// hold exactly n positions.
std::optional<ChartTerm> parse_term(std::string_view text, int n);
std::string term_text(const ChartTerm& term, int n);

// Number of literals among the n variables.
int literal_count(const ChartTerm& term, int n);
// Literals when there are two or more, else 0: a single literal needs no AND gate.
std::uint16_t term_cost(const ChartTerm& term, int n);

}  // namespace vrx
