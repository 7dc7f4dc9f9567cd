#include "terms/intake_checks.h"

#include <algorithm>
#include <array>

namespace vrx {

namespace {

constexpr std::array all_kinds{TermListKind::One, TermListKind::Zero, TermListKind::DontCare};

// Duplicate checking stops one variable short of what the table could hold.
constexpr int max_checked_variables = 15;

}  // namespace

std::string_view intake_message(IntakeCheck check)
{
    switch (check) {
    case IntakeCheck::Duplicate:
        return "Duplicate term";
    case IntakeCheck::Conflict:
        return "This input term has at least one minterm in common with another input term which has a "
               "conflicting output";
    case IntakeCheck::Accepted:
        break;
    }
    return {};
}

IntakeCheck check_duplicate_minterm(DuplicateTable& table, std::uint32_t v, int n)
{
    if (n > max_checked_variables)
        return IntakeCheck::Accepted;
    return table.mark(v, n) ? IntakeCheck::Accepted : IntakeCheck::Duplicate;
}

IntakeCheck check_conflict(const iArray& lists, int function, TermListKind kind, const ChartTerm& term)
{
    for (TermListKind other : all_kinds) {
        if (other == kind)
            continue;
        const TermList& list = lists.list(function, other);
        if (std::any_of(list.begin(), list.end(), [&](const ChartTerm& t) { return term_intersects(t, term); }))
            return IntakeCheck::Conflict;
    }
    return IntakeCheck::Accepted;
}

IntakeCheck check_equal_term(const iArray& lists, int function, const ChartTerm& term)
{
    for (TermListKind kind : all_kinds) {
        const TermList& list = lists.list(function, kind);
        if (std::find(list.begin(), list.end(), term) != list.end())
            return IntakeCheck::Duplicate;
    }
    return IntakeCheck::Accepted;
}

}  // namespace vrx
