/*
 * Turns the given terms of one function into a minimal cover, working on either its ones or its
 * zeros. The lists are first completed by the rules of the document kind, then split into a
 * consensus list, from which the prime implicants come, and a target list of minterms that must be
 * covered. Constant functions leave early, and the chart routine finishes while preparing. For
 * Petrick's method the chart is parked in PendingPetrick, and finish_function runs the search on
 * it later.
 */
#include "minimize/chart/minimize_function.h"

#include <cstdint>

#include "base/stop_flag.h"
#include "minimize/chart/minterm_set.h"
#include "minimize/chart/pi_chart.h"
#include "minimize/chart/prime_implicants.h"
#include "terms/bits.h"

namespace vrx {

namespace {

// Polling falls on each 65536th minterm, so a function of 15 or fewer variables is filled without
// a poll.
constexpr std::uint64_t kStopPollInterval = 1 << 16;

TermList& list_of(FunctionProblem& problem, TermListKind kind)
{
    switch (kind) {
    case TermListKind::One:
        return problem.ones;
    case TermListKind::Zero:
        return problem.zeros;
    case TermListKind::DontCare:
        break;
    }
    return problem.dont_cares;
}

// Meant for One and Zero, the two values covered_kind answers; DontCare would give One.
TermListKind opposite(TermListKind kind) { return kind == TermListKind::One ? TermListKind::Zero : TermListKind::One; }

// Calls f(v) for every minterm v of the term.
template <typename F>
void for_each_minterm(const ChartTerm& term, int n, F&& f)
{
    const std::uint32_t free = ~term.mask & full_mask(n);
    const std::uint32_t base = term.data & term.mask;
    // Walks the subsets of the free bits downward. With n = 4, mask 1010 and data 1000 the free
    // bits are 0101, sub runs 0101, 0100, 0001, 0000 and f gets 13, 12, 9, 8. The exit test stands
    // after the call because 0 must be visited too, and a further step would wrap round to `free`
    // and never end.
    for (std::uint32_t sub = free;; sub = (sub - 1) & free) {
        f(base | sub);
        if (sub == 0)
            break;
    }
}

void mark_list(MintermSet& marks, const TermList& list, int n)
{
    for (const ChartTerm& term : list)
        for_each_minterm(term, n, [&marks](std::uint32_t v) { marks.insert(v); });
}

enum class FillAt { Front, End };

// Adds every minterm that is in none of the problem's lists to `target`, in increasing order
// of number: entered at the front (so the list holds them in decreasing order) or appended.
bool fill_unlisted(FunctionProblem& problem, TermList& target, FillAt at, StopFlag& stop)
{
    const int n = problem.variables;
    // All three lists are marked before anything is added, so `target` may itself be one of them.
    MintermSet marks(n);
    mark_list(marks, problem.ones, n);
    mark_list(marks, problem.zeros, n);
    mark_list(marks, problem.dont_cares, n);
    // 64 bits wide, so that the end value and the counter still fit when n is 32.
    const std::uint64_t end = std::uint64_t{1} << n;
    for (std::uint64_t v = 0; v < end; ++v) {
        if ((v + 1) % kStopPollInterval == 0 && stop.take())
            return false;
        const auto number = static_cast<std::uint32_t>(v);
        if (marks.contains(number))
            continue;
        if (at == FillAt::Front)
            target.enter(minterm(number, n));
        else
            target.append(minterm(number, n));
    }
    return true;
}

TermListKind implied_kind(char rest)
{
    switch (rest) {
    case '1':
        return TermListKind::One;
    case '2':
        return TermListKind::DontCare;
    default:
        return TermListKind::Zero;
    }
}

// Decides where unlisted minterms go. Those of the opposite kind need no entry, since
// complete_lists builds its result from the covered and don't-care lists alone.
bool complete_by_kind(FunctionProblem& problem, StopFlag& stop)
{
    const TermListKind k = covered_kind(problem.form, problem.complemented);
    TermList& covered = list_of(problem, k);
    TermList& other = list_of(problem, opposite(k));
    switch (problem.kind) {
    case DocKind::TruthTable:
    case DocKind::PlaTable: {
        const TermListKind implied = implied_kind(problem.rest);
        if (implied == opposite(k))
            return true;
        return fill_unlisted(problem, list_of(problem, implied), FillAt::End, stop);
    }
    case DocKind::StateTable:
        // Combinations a state table does not list become don't-cares, free to enlarge implicants.
        return fill_unlisted(problem, problem.dont_cares, FillAt::Front, stop);
    case DocKind::Terms:
    case DocKind::Equations:
    case DocKind::KMap:
    case DocKind::StateGraph:
    case DocKind::SmChart:
    case DocKind::Input:
    case DocKind::Output:
    case DocKind::Text:
    case DocKind::Jedec:
        break;
    }
    // With just the other side given, the rest is what must be covered: for n = 2, zeros 0 and 3
    // make the ones 1 and 2.
    if (covered.empty())
        return fill_unlisted(problem, covered, FillAt::Front, stop);
    // With both sides given and no don't-cares, whatever neither side lists becomes a don't-care.
    if (problem.dont_cares.empty() && !other.empty())
        return fill_unlisted(problem, problem.dont_cares, FillAt::Front, stop);
    return true;
}

// Puts every minterm of the term that is not yet a target at the front of the targets: a
// recursion over the don't-care positions from bit 0 upward, value 1 before value 0.
void expand_term(const ChartTerm& term, std::uint32_t free, std::uint32_t value, TermList& targets, MintermSet& seen,
                 int n)
{
    if (free == 0) {
        // Overlapping products share minterms; `seen` keeps each target single.
        if (seen.insert(value))
            targets.enter(minterm(value, n));
        return;
    }
    // Isolates the lowest set bit, 1100 giving 0100. As each minterm goes to the front, the final
    // order is the reverse of the visits: two free bits are visited as 3, 1, 2, 0 and listed as 0,
    // 2, 1, 3.
    const std::uint32_t lowest = free & (~free + 1);
    expand_term(term, free & ~lowest, value | lowest, targets, seen, n);
    expand_term(term, free & ~lowest, value, targets, seen, n);
}

}  // namespace

TermListKind covered_kind(EquationForm form, bool complemented)
{
    // The inequality acts as an exclusive or, so changing both the form and the complement flag
    // leads back to the same kind.
    return (form == EquationForm::SumOfProducts) != complemented ? TermListKind::One : TermListKind::Zero;
}

std::optional<ChartLists> complete_lists(FunctionProblem& problem, StopFlag& stop)
{
    if (!complete_by_kind(problem, stop))
        return std::nullopt;

    const int n = problem.variables;
    const TermListKind k = covered_kind(problem.form, problem.complemented);
    TermList& covered = list_of(problem, k);

    ChartLists lists;
    for (const ChartTerm& term : covered)
        lists.consensus.append(term);
    // Don't-cares join the consensus list, where they can widen implicants, but stay out of the
    // targets, so nothing has to cover them.
    for (const ChartTerm& term : problem.dont_cares)
        lists.consensus.append(term);

    if (!problem.term_texts) {
        // Terms given as numbers are single minterms already and need no expansion.
        lists.targets = covered;
    } else {
        MintermSet seen(n);
        for (const ChartTerm& term : covered) {
            expand_term(term, ~term.mask & full_mask(n), term.data & term.mask, lists.targets, seen, n);
            if (stop.take())
                return std::nullopt;
        }
    }
    // Has to wait until the lists are completed, because fill_unlisted reads this list to find the
    // unlisted minterms.
    list_of(problem, opposite(k)).clear();
    return lists;
}

FunctionStatus prepare_function(FunctionProblem& problem, FunctionResult& result, PendingPetrick& pending,
                                StopFlag& stop, Prompter& prompter)
{
    result = FunctionResult{};
    pending = PendingPetrick{};
    const TermListKind k = covered_kind(problem.form, problem.complemented);
    if (problem.equation_constant) {
        // constant_one speaks of the covered kind, not of the function's value: the constant 0 run
        // on its zeros covers everything and sets constant_one.
        const bool covers_all = *problem.equation_constant == (k == TermListKind::One);
        result.constant_one = covers_all;
        result.constant_zero = !covers_all;
        return FunctionStatus::Done;
    }

    std::optional<ChartLists> lists = complete_lists(problem, stop);
    if (!lists)
        return FunctionStatus::Stopped;
    // The covered list is empty here, so the primes kept for the report are the don't-cares as
    // listed.
    if (lists->targets.empty()) {
        result.constant_zero = true;
        result.primes = std::move(lists->consensus);
        return FunctionStatus::Done;
    }

    TermList primes = std::move(lists->consensus);
    if (!generate_prime_implicants(primes, stop))
        return FunctionStatus::Stopped;
    // A term with mask 0 has no literals and covers every minterm. When it is prime no other term
    // can be, so looking at the first entry is enough.
    if (!primes.empty() && primes.begin()->mask == 0) {
        result.constant_one = true;
        result.primes = std::move(primes);
        return FunctionStatus::Done;
    }

    // Done before the list is stored and charted, so the report and the chart see the same costs.
    recompute_costs(primes, problem.variables);
    result.primes = primes;

    PiChart chart(primes, lists->targets);
    // This routine completes its solution here and leaves pending.chart empty, which makes
    // finish_function return at once.
    if (problem.routine == Routine::PiChart) {
        if (!choose_irredundant_cover(chart, stop))
            return FunctionStatus::Stopped;
        result.solution = chart.take_solution();
        return FunctionStatus::Done;
    }

    // Essentials are taken before Petrick's method is set up, so the search deals with what they
    // leave uncovered.
    chart.essential_pass(1);
    const std::size_t wanted = problem.routine == Routine::Petrick5 ? kPetrick5Products : kAllPetrickProducts;
    if (petrick_prepare(chart, pending.petrick, prompter, wanted) == PetrickStatus::TooManyImplicants)
        return FunctionStatus::Failed;
    // A chart present in `pending` is the sign that a search is still due.
    pending.chart.emplace(std::move(chart));
    return FunctionStatus::Done;
}

FunctionStatus finish_function(FunctionResult& result, PendingPetrick& pending, StopFlag& stop)
{
    if (!pending.chart)
        return FunctionStatus::Done;
    if (petrick_solve(*pending.chart, pending.petrick, stop) == PetrickStatus::Stopped)
        return FunctionStatus::Stopped;
    result.solution = pending.chart->take_solution();
    // The count is read before the next line moves the implicants away.
    result.implicant_count = static_cast<int>(pending.petrick.implicants.size());
    result.implicants = std::move(pending.petrick.implicants);
    result.products = std::move(pending.petrick.products);
    // Frees the chart and marks the function as finished, so a repeated call would leave the
    // result alone.
    pending = PendingPetrick{};
    return FunctionStatus::Done;
}

FunctionStatus minimize_function(FunctionProblem& problem, FunctionResult& result, StopFlag& stop, Prompter& prompter)
{
    PendingPetrick pending;
    const FunctionStatus prepared = prepare_function(problem, result, pending, stop, prompter);
    // A status other than Done is passed on and no search is started.
    return prepared == FunctionStatus::Done ? finish_function(result, pending, stop) : prepared;
}

}  // namespace vrx
