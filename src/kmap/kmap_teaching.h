#pragma once
// What the tutor shows beyond its verdicts: the cells and loops that say why a loop was wrong,
// the next right move for a hint, a minimum solution on request, and the summary of a run
// (mistakes per step, hints, time).

#include <array>
#include <string>
#include <vector>

#include "input/names.h"
#include "kmap/ckmap_map.h"
#include "kmap/kmap_minimize.h"

namespace vrx {

// Cells and loops the map window marks until the student's next action.
struct TutorMarks {
    std::vector<int> cells;        // minterms to mark
    std::vector<ChartTerm> loops;  // loops to outline
    bool empty() const { return cells.empty() && loops.empty(); }
    friend bool operator==(const TutorMarks&, const TutorMarks&) = default;
};

// The cells a solution must cover: the 1's in Sum-of-Products form, the 0's in Product-of-Sums.
std::vector<int> cells_to_cover(const CKMap_Map& map, EquationForm form);

// The cells among `to_cover` that the prime implicant alone covers (none of the other primes).
std::vector<int> distinguishing_cells(const ChartTerm& prime, const std::vector<ChartTerm>& primes,
                                      const std::vector<int>& to_cover, int variables);

// Why a prime implicant is not essential: a cell of it that another prime implicant covers as
// well, and the distinguishing cell of an essential prime implicant that overlaps it (else of
// any essential one not drawn yet).
TutorMarks why_not_essential(const ChartTerm& loop, const MapMinimum& lists, const std::vector<int>& to_cover,
                             const std::vector<CKMapLoop>& drawn, int variables);

// Why a loop is not a prime implicant: the largest prime implicant that contains it.
TutorMarks why_not_prime(const ChartTerm& loop, const MapMinimum& lists);

// A product (Sum-of-Products) or sum (Product-of-Sums) over the names: "A' B C", "(A + B' + C)";
// the universal term is "1" or "(0)".
std::string term_text(const ChartTerm& term, EquationForm form, const NameList& variables);
// "F = B' D' + A C." or "F = (A + B)(C')."; a solution without terms is the constant.
std::string solution_text(const std::vector<ChartTerm>& terms, EquationForm form, const std::string& function,
                          const NameList& variables);

// The steps of the tutor whose mistakes are counted, in order.
inline constexpr std::array<const char*, 5> kTutorStepNames{
    "Enter the map", "Loop essential prime implicants", "Type essential terms", "Loop remaining terms",
    "Type remaining terms"};

// What a run of the tutor took.
struct TutorLog {
    std::array<int, 5> mistakes{};  // messages per step, steps 1 to 5
    int hints = 0;
    bool solution_shown = false;
    friend bool operator==(const TutorLog&, const TutorLog&) = default;
};

// The summary shown when a practice map is solved: mistakes per step, hints, whether the
// solution was shown, and the time taken.
std::string tutor_summary_text(const TutorLog& log, long long seconds);

}  // namespace vrx
