#pragma once
// Espresso II: heuristic two-level minimization of multiple-output Sum-of-Products covers.
//
//   espresso_II(F, D): split F to one output per cube, R := complement of F ∪ D per output,
//   then EXPAND, ESSENTIALS (first pass only), IRREDUNDANT, REDUCE and LAST_GASP until the
//   cost (cubes, literals, output bits) stops falling; the essentials go back into F,
//   MAKE_SPARSE finishes the multiple-output routine, and a checker compares the result with
//   the input.

#include <vector>

#include "terms/cover.h"

namespace vrx {

class Prompter;
class StopFlag;

inline constexpr char kEspressoFailed[] = "ERROR in espresso_II, out of memory.\n\tOr\nUser Abort.";
inline constexpr char kCheckerFailed[] = "ERROR in checker, out of memory.\n\tOr\nUser Abort.";
inline constexpr char kOutOfMemory[] = "Out of memory.";

enum class EspressoRoutine { MultipleOutput, SingleOutput };

// Whether the checker runs after the minimization. vrx-cli skips it: it compares the result
// with its source on the care set instead, which does not mistake an on-set row that
// overlaps the don't-care set for an error.
enum class EspressoChecker { Run, Skip };

// Minimizes F (on-set) with don't-care set D in place: on success F holds the result and D
// is as it was given. False after a stop request or an allocation failure, whose message was
// shown; F is then unusable. The checker's messages, if any, are shown too, but the result
// is kept.
bool espresso_II(Cover& f, Cover& d, EspressoRoutine routine, StopFlag& stop, Prompter& prompter,
                 EspressoChecker checker = EspressoChecker::Run);

// The single-output routine: espresso_II for each function k in order on the cubes of F and
// D having bit k (outputs word 1, one output, in cover order). results[k] is function k's
// cover.
bool espresso_single_output(const Cover& f, const Cover& d, std::vector<Cover>& results, StopFlag& stop,
                            Prompter& prompter, EspressoChecker checker = EspressoChecker::Run);

// The per-function results of the single-output routine as one multiple-output cover: a cube
// of function k whose input part equals a cube already collected gets bit k added to it;
// any other is appended with bit k alone.
Cover merge_single_output_results(const std::vector<Cover>& results, int n, int m);

// The checker: every cube of the input is covered by the result, and every cube of the
// result by the input and D. Shows a message for each cube that fails, then the summary.
// `stop` is polled between cubes (Stopped, after kCheckerFailed was shown).
enum class CheckOutcome { Valid, Invalid, Stopped };
CheckOutcome check_espresso_result(const Cover& input, const Cover& d, const Cover& result, StopFlag& stop,
                                   Prompter& prompter);

}  // namespace vrx
