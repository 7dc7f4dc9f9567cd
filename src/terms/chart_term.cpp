#include "terms/chart_term.h"

#include "terms/bits.h"
#include "terms/term_text.h"

namespace vrx {

ChartTerm minterm(std::uint32_t v, int n)
{
    const std::uint32_t all = full_mask(n);
    return ChartTerm{v & all, all};
}

std::optional<ChartTerm> term_consensus(const ChartTerm& a, const ChartTerm& b)
{
    const std::uint32_t conflict = (a.data ^ b.data) & a.mask & b.mask;
    if (popcount(conflict) != 1)
        return std::nullopt;
    ChartTerm result;
    result.mask = (a.mask | b.mask) & ~conflict;
    result.data = (a.data & b.data) | conflict;
    return result;
}

std::optional<ChartTerm> parse_term(std::string_view text, int n)
{
    const auto part = read_input_part(text, n);
    if (!part)
        return std::nullopt;
    return ChartTerm{part->data, part->mask};
}

std::string term_text(const ChartTerm& term, int n) { return input_part_text(term.data, term.mask, n); }

int literal_count(const ChartTerm& term, int n) { return popcount(term.mask & full_mask(n)); }

std::uint16_t term_cost(const ChartTerm& term, int n)
{
    const int literals = literal_count(term, n);
    return static_cast<std::uint16_t>(literals >= 2 ? literals : 0);
}

}  // namespace vrx
