#pragma once
// The checks a PI chart / Petrick simplifier makes before it enters a new term into a
// function's list. Each answers which message applies; showing it is the caller's job.

#include <cstdint>
#include <string_view>

#include "terms/chart_term.h"
#include "terms/duplicate_table.h"
#include "terms/i_array.h"
#include "terms/term_list_kind.h"

namespace vrx {

enum class IntakeCheck : std::uint8_t { Accepted, Duplicate, Conflict };

// "Duplicate term", the conflict text, or an empty view for Accepted.
std::string_view intake_message(IntakeCheck check);

// Enters minterm v into the table; Duplicate when it was entered before. Only functions of
// up to 15 variables are checked: with 16 or more every minterm is accepted.
IntakeCheck check_duplicate_minterm(DuplicateTable& table, std::uint32_t v, int n);

// Conflict when the term shares a minterm with a term of the function's two other lists (a
// one-term against the zero-terms and don't-cares, and so on).
IntakeCheck check_conflict(const iArray& lists, int function, TermListKind kind, const ChartTerm& term);

// Duplicate when a term equal in data and mask is in any of the function's three lists.
IntakeCheck check_equal_term(const iArray& lists, int function, const ChartTerm& term);

}  // namespace vrx
