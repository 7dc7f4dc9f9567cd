/*
 * Explains the tutor's verdicts and puts terms into words. Cells, loops and prime implicants are
 * all compared as terms, a cell being a term with every variable fixed, so one containment test
 * serves them all. The list from cells_to_cover is what distinguishing_cells and why_not_essential
 * expect as to_cover, and the lists of a MapMinimum supply the prime and essential terms. Results
 * are returned by value, and the map and the log are only read.
 */
#include "kmap/kmap_teaching.h"

#include <algorithm>
#include <bit>

namespace vrx {

namespace {

bool covers(const ChartTerm& term, int m, int variables)
{
    return term_contains(term, minterm(static_cast<std::uint32_t>(m), variables));
}

// Fewer literals mean a larger loop: on a 4-variable map one literal leaves 8 cells, two leave 4.
int literal_count(const ChartTerm& term) { return std::popcount(term.mask); }

}  // namespace

std::vector<int> cells_to_cover(const CKMap_Map& map, EquationForm form)
{
    const CellValue wanted = form == EquationForm::SumOfProducts ? CellValue::One : CellValue::Zero;
    std::vector<int> cells;
    // The cells come out in increasing order. Don't cares and Empty cells are left out, since a
    // solution need not cover them.
    for (int m = 0; m < static_cast<int>(map.cells().size()); ++m)
        if (map.cell(m).value == wanted)
            cells.push_back(m);
    return cells;
}

std::vector<int> distinguishing_cells(const ChartTerm& prime, const std::vector<ChartTerm>& primes,
                                      const std::vector<int>& to_cover, int variables)
{
    std::vector<int> cells;
    for (int m : to_cover) {
        if (!covers(prime, m, variables))
            continue;
        // The prime itself may be in the list and is skipped by comparison. If it covers cells 4
        // to 7 and another prime covers 6, 7, 14 and 15, the result is 4 and 5, provided those are
        // to be covered.
        const bool alone = std::none_of(primes.begin(), primes.end(), [&](const ChartTerm& other) {
            return !(other == prime) && covers(other, m, variables);
        });
        if (alone)
            cells.push_back(m);
    }
    return cells;
}

// Marks at most two cells: the first shared cell of the loop, then the first distinguishing cell
// of one essential prime implicant.
TutorMarks why_not_essential(const ChartTerm& loop, const MapMinimum& lists, const std::vector<int>& to_cover,
                             const std::vector<CKMapLoop>& drawn, int variables)
{
    TutorMarks marks;
    // A cell of the loop that some other prime implicant covers too.
    for (int m : to_cover) {
        if (!covers(loop, m, variables))
            continue;
        const bool shared = std::any_of(lists.primes.begin(), lists.primes.end(), [&](const ChartTerm& other) {
            return !(other == loop) && covers(other, m, variables);
        });
        if (shared) {
            marks.cells.push_back(m);
            break;
        }
    }
    // The cell that makes an essential prime implicant essential: one overlapping the loop
    // first, else one not drawn yet.
    const auto drawn_already = [&](const ChartTerm& term) {
        return std::any_of(drawn.begin(), drawn.end(), [&](const CKMapLoop& l) { return l.matches(term); });
    };
    const ChartTerm* pick = nullptr;
    // A pick that is already drawn gives way to the next overlapping one, while an undrawn pick
    // stays. So the first undrawn overlapping essential wins, and if all of them are drawn, the
    // last one does.
    for (const ChartTerm& essential : lists.essentials)
        if (term_intersects(essential, loop) && (!pick || drawn_already(*pick)))
            pick = &essential;
    if (!pick)
        for (const ChartTerm& essential : lists.essentials)
            if (!drawn_already(essential)) {
                pick = &essential;
                break;
            }
    if (pick) {
        const std::vector<int> alone = distinguishing_cells(*pick, lists.primes, to_cover, variables);
        // The second cell may be the one marked above, and it must not be listed twice.
        if (!alone.empty() && std::find(marks.cells.begin(), marks.cells.end(), alone.front()) == marks.cells.end())
            marks.cells.push_back(alone.front());
    }
    return marks;
}

TutorMarks why_not_prime(const ChartTerm& loop, const MapMinimum& lists)
{
    TutorMarks marks;
    const ChartTerm* largest = nullptr;
    // The strict comparison keeps the first of several equally large primes. When no prime
    // contains the loop, the marks stay empty.
    for (const ChartTerm& prime : lists.primes)
        if (term_contains(prime, loop) && (!largest || literal_count(prime) < literal_count(*largest)))
            largest = &prime;
    if (largest)
        marks.loops.push_back(*largest);
    return marks;
}

std::string term_text(const ChartTerm& term, EquationForm form, const NameList& variables)
{
    const bool sop = form == EquationForm::SumOfProducts;
    const int n = static_cast<int>(variables.size());
    std::vector<std::string> literals;
    for (int i = 0; i < n; ++i) {
        // The first name belongs to the highest bit: with 3 variables A, B and C they are 4, 2 and
        // 1. Mask 6 with data 2 reads A' B as a product and (A + B') as a sum.
        const std::uint32_t bit = std::uint32_t{1} << (n - 1 - i);
        if ((term.mask & bit) == 0)
            continue;
        // A sum excludes its cube: the literal is complemented where the cube's variable is 1.
        const bool complemented = ((term.data & bit) != 0) != sop;
        literals.push_back(variables[static_cast<std::size_t>(i)] + (complemented ? "'" : ""));
    }
    std::string text;
    for (const std::string& literal : literals)
        text += (text.empty() ? "" : sop ? " " : " + ") + literal;
    if (sop)
        return text.empty() ? "1" : text;
    return "(" + (text.empty() ? std::string("0") : text) + ")";
}

std::string solution_text(const std::vector<ChartTerm>& terms, EquationForm form, const std::string& function,
                          const NameList& variables)
{
    const bool sop = form == EquationForm::SumOfProducts;
    std::string right;
    // Sums bring their own parentheses and are set side by side; only products need a separator.
    // term_text never returns an empty string, so right stays empty only when there are no terms.
    for (const ChartTerm& term : terms)
        right += (right.empty() || !sop ? "" : " + ") + term_text(term, form, variables);
    if (right.empty())
        right = sop ? "0" : "(1)";
    return function + " = " + right + ".";
}

std::string tutor_summary_text(const TutorLog& log, long long seconds)
{
    std::string text = "Practice map solved.\n\nMistakes per step:\n";
    int total = 0;
    // The same index is used for the names, so kTutorStepNames needs an entry for every counter in
    // the log.
    for (std::size_t step = 0; step < log.mistakes.size(); ++step) {
        text += "  " + std::to_string(step + 1) + ". " + kTutorStepNames[step] + ": " +
                std::to_string(log.mistakes[step]) + "\n";
        total += log.mistakes[step];
    }
    text += "Mistakes in all: " + std::to_string(total) + "\n";
    text += "Hints used: " + std::to_string(log.hints) + "\n";
    if (log.solution_shown)
        text += "The solution was shown.\n";
    // A negative time counts as 0; 125 seconds become 2 min 5 s.
    const long long minutes = std::max(0LL, seconds) / 60;
    const long long rest = std::max(0LL, seconds) % 60;
    text += "Time: " + std::to_string(minutes) + " min " + std::to_string(rest) + " s";
    return text;
}

}  // namespace vrx
